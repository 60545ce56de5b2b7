#pragma once
// Permission checks as an ordinary user for the guard's lifetime: root reads
// and writes through every permission, and the tests run as root in CI.
// Paths handed over first belong to that user, so their owner bits are the
// ones the checks meet. Without root the test already is an ordinary user.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <unistd.h>

class AsOrdinaryUser {
public:
    static constexpr uid_t kUser = 65534; // nobody

    explicit AsOrdinaryUser(const QStringList& handOver = {})
    {
        if (geteuid() != 0)
            return;
        for (const QString& path : handOver)
            if (lchown(QFile::encodeName(path).constData(), kUser, kUser) != 0)
                return;
        ok_ = seteuid(kUser) == 0;
        dropped_ = ok_;
    }
    ~AsOrdinaryUser()
    {
        if (dropped_)
            (void)seteuid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // Whether permissions now hold for this process.
    bool ok() const { return ok_; }

private:
    bool ok_ = geteuid() != 0;
    bool dropped_ = false;
};
