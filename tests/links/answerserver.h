#pragma once
// An update server on 127.0.0.1 for the version-check tests: records what
// each connection sent and answers as the test says.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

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
