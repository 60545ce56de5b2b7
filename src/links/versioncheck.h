#pragma once
// One check for a newer version: an HTTP/0.9 request to the update server,
// judged by the first piece of the answer. One connection at a time: a new
// check discards the connection of the one before, without a word.
#include "links/versionanswer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace links {

struct VersionResult {
    enum Outcome { Newer, UpToDate, NoConnection };
    Outcome outcome = NoConnection;
    QString answer; // as the server sent it (decoded), empty without an answer
    int number = 0;
};

class VersionCheck : public QObject {
    Q_OBJECT
public:
    // The first piece of an answer is cut here: the answer is outside input.
    static constexpr qint64 kMaxAnswer = 4096;
    static constexpr int kDefaultTimeoutMs = 15000;

    explicit VersionCheck(quint16 ownBuild, QObject* parent = nullptr);
    ~VersionCheck() override;

    void setTimeout(int ms) { timer_.setInterval(ms); }
    // Starts a check; returns at once, the result comes with finished().
    void start(const UpdateServer& server);
    bool isUnderWay() const { return underWay_; }

signals:
    void finished(const links::VersionResult& result);

private:
    void discard();
    void onConnected();
    void onReadyRead();
    void fail();
    void finish(const VersionResult& result);

    quint16 ownBuild_;
    QPointer<QTcpSocket> socket_;
    QTimer timer_;
    bool underWay_ = false;
};

} // namespace links
