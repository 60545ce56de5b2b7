// The credential store on this platform: QtKeychain, waited for in a local
// event loop with a time limit so a missing store never blocks the program.
// Built as a module of its own and loaded only when a password is asked for:
// QtKeychain brings D-Bus and a dozen libraries with it, which every start of
// the command-line program would otherwise load for nothing.
#include "platform/credentialstore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("mp3quillbeck");
const QString kEntry = QStringLiteral("cddb-proxy-password");
constexpr int kTimeoutMs = 5000;

CredentialStore::Status statusOf(QKeychain::Error e)
{
    switch (e) {
    case QKeychain::NoError:
        return CredentialStore::Status::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::Status::NotFound;
    default:
        return CredentialStore::Status::Unavailable;
    }
}

CredentialStore::Status runJob(QKeychain::Job& job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] { finished = true; loop.quit(); });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job.start();
    timer.start(kTimeoutMs);
    if (!finished)
        loop.exec();
    return finished ? statusOf(job.error()) : CredentialStore::Status::Unavailable;
}

class KeychainStore final : public CredentialStore {
public:
    Status readPassword(QString* password) override
    {
        if (unavailable_)
            return Status::Unavailable;
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(kEntry);
        const Status s = remember(runJob(job));
        if (s == Status::Ok)
            *password = job.textData();
        return s;
    }
    Status writePassword(const QString& password) override
    {
        if (unavailable_)
            return Status::Unavailable;
        QKeychain::WritePasswordJob job(kService);
        job.setKey(kEntry);
        job.setTextData(password);
        return remember(runJob(job));
    }
    Status deletePassword() override
    {
        if (unavailable_)
            return Status::Unavailable;
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(kEntry);
        return remember(runJob(job));
    }

private:
    // Once the store has failed to answer, asking again would only wait again.
    Status remember(Status s)
    {
        if (s == Status::Unavailable)
            unavailable_ = true;
        return s;
    }
    bool unavailable_ = false;
};

} // namespace

extern "C" Q_DECL_EXPORT CredentialStore* quillbeckKeychainStore()
{
    static KeychainStore store;
    return &store;
}
