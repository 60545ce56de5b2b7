#pragma once
// One running copy per user and settings folder: a lock file held for the
// whole run and a local server named after the program. A later start hands
// its first argument to the running copy and ends.
//
// Hand-over message: dwData (4 bytes, 0), cbData (4 bytes, the argument's
// byte count), then the argument's bytes (UTF-8), all little-endian; the
// running copy answers with the 4-byte value 1.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace platform {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        First,      // this process is the running copy now
        HandedOver, // the running copy took the argument: end quietly
        Failed,     // the running copy could not be reached: errorText()
    };

    // folder identifies the settings folder the copy works with.
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Settles which copy runs; argument is handed over when another runs.
    // waitMs bounds how long a starting copy is waited for.
    Outcome start(const QString& argument, int waitMs = 5000);
    QString errorText() const { return error_; }
    // The name of the local server (a path in the user's runtime folder).
    QString serverName() const { return serverName_; }

    // Sends argument to the copy listening on serverName; the answer, or -1.
    static int send(const QString& serverName, const QString& argument, int waitMs, QString* error);

signals:
    // A later start handed over its argument (dwData and text as received).
    void handedOver(const QString& text, quint32 dwData);

private:
    void listen();
    void receive();

    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QString error_;
};

} // namespace platform
