#pragma once
// An update server on 127.0.0.1 for the version-check tests: records what
// each connection sent and answers as the test says.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A port on 127.0.0.1 that refuses every connection for the object's
// lifetime: bound (so no one else can take it) and never listening, so a
// connect meets a reset at once rather than whoever took a port given back.
class RefusingPort {
public:
    RefusingPort()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
            && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~RefusingPort()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    // 0 when no port could be had.
    quint16 port() const { return port_; }

private:
    int fd_ = -1;
    quint16 port_ = 0;
};

class AnswerServer : public QObject {
public:
    enum Mode { AnswerAfterRequest, Silent, CloseAtOnce };

    explicit AnswerServer(Mode mode = AnswerAfterRequest, QByteArray answer = {})
        : mode_(mode), answer_(std::move(answer))
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connections << s;
                received << QByteArray();
                const qsizetype index = connections.size() - 1;
                if (mode_ == CloseAtOnce)
                    s->disconnectFromHost();
                connect(s, &QTcpSocket::readyRead, this, [this, s, index] {
                    received[index] += s->readAll();
                    if (mode_ == AnswerAfterRequest && received[index].endsWith("\r\n")) {
                        s->write(answer_);
                        s->disconnectFromHost();
                    }
                });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    // How many connections sent a request.
    int requests() const
    {
        int n = 0;
        for (const QByteArray& r : received)
            n += r.isEmpty() ? 0 : 1;
        return n;
    }

    // Whether every connection taken has been closed by the peer (or here).
    bool allClosed() const
    {
        for (const QPointer<QTcpSocket>& s : connections)
            if (s && s->state() != QAbstractSocket::UnconnectedState)
                return false;
        return true;
    }

    QList<QPointer<QTcpSocket>> connections;
    QList<QByteArray> received;

private:
    QTcpServer server_;
    Mode mode_;
    QByteArray answer_;
};
