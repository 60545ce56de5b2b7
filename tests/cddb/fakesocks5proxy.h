/*
 * Each accepted socket gets its own Client state. Incoming bytes are appended to that client's
 * buffer, and advance consumes one complete message at a time, so handshake messages may arrive
 * split or joined. A client moves from greeting to login to request. The request opens an outgoing
 * socket, and from then on bytes are copied in both directions. Everything runs through signals
 * without locks, so the event loop must turn for anything to happen, and the recorded lists belong
 * to that same thread.
 */
#pragma once
// A SOCKS5 proxy for the tests, on 127.0.0.1: asks for user name and
// password (RFC 1929), then relays one CONNECT per client.
#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

class FakeSocks5Proxy {
public:
    FakeSocks5Proxy(QString user, QString password) : user_(std::move(user)), password_(std::move(password)) {}

    // Port 0 lets the system pick a free port, so the caller has to use the returned number.
    quint16 start()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                accept(s);
        });
        return server_.serverPort();
    }
    // "user:password" of every login tried, and "host:port" of every CONNECT.
    QStringList logins;
    QStringList targets;

private:
    enum class Step { Greeting, Login, Request, Relay };
    struct Client {
        Step step = Step::Greeting;
        QByteArray buffer;
        QTcpSocket* target = nullptr;
    };

    void accept(QTcpSocket* s)
    {
        // The readyRead lambda shares ownership of this state, so it lives as long as the client
        // socket's connection to that lambda.
        auto c = std::make_shared<Client>();
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, c] {
            c->buffer += s->readAll();
            // One readyRead may deliver several messages. Without the loop, bytes already buffered
            // would wait for a signal that may not come.
            while (advance(s, *c)) {
            }
        });
    }

    // One step of the handshake when its bytes are there; false to wait.
    bool advance(QTcpSocket* s, Client& c)
    {
        QByteArray& b = c.buffer;
        switch (c.step) {
        case Step::Greeting:
            // Byte 1 counts the methods that follow. The uchar cast keeps counts above 127 from
            // turning negative where char is signed.
            if (b.size() < 2 || b.size() < 2 + uchar(b.at(1)))
                return false;
            // Only user and password is offered: a client without them gets refused.
            s->write(b.mid(2, uchar(b.at(1))).contains('\x02') ? QByteArray("\x05\x02", 2) : QByteArray("\x05\xff", 2));
            b.remove(0, 2 + uchar(b.at(1)));
            c.step = Step::Login;
            return true;
        case Step::Login: {
            if (b.size() < 2)
                return false;
            const int ulen = uchar(b.at(1));
            // The first test protects the read of the password length in the second. For "ab" and
            // "xyz" that length sits at index 4, and the message takes 3 + 2 + 3 = 8 bytes.
            if (b.size() < 3 + ulen || b.size() < 3 + ulen + uchar(b.at(2 + ulen)))
                return false;
            const int plen = uchar(b.at(2 + ulen));
            const QString user = QString::fromUtf8(b.mid(2, ulen));
            const QString password = QString::fromUtf8(b.mid(3 + ulen, plen));
            b.remove(0, 3 + ulen + plen);
            // Recorded before the check, so refused logins are listed too.
            logins << user + u':' + password;
            const bool ok = user == user_ && password == password_;
            s->write(ok ? QByteArray("\x01\x00", 2) : QByteArray("\x01\x01", 2));
            if (!ok) {
                s->disconnectFromHost();
                return false;
            }
            c.step = Step::Request;
            return true;
        }
        case Step::Request:
            return request(s, c);
        case Step::Relay:
            if (c.target && !b.isEmpty())
                c.target->write(b);
            b.clear();
            return false;
        }
        return false;
    }

    bool request(QTcpSocket* s, Client& c)
    {
        QByteArray& b = c.buffer;
        // Five bytes make both the address type at index 3 and the name length at index 4
        // readable.
        if (b.size() < 5)
            return false;
        QString host;
        qsizetype at = 4;
        if (b.at(3) == 1) {
            if (b.size() < 10)
                return false;
            host = QStringLiteral("%1.%2.%3.%4").arg(uchar(b.at(4))).arg(uchar(b.at(5))).arg(uchar(b.at(6))).arg(uchar(b.at(7)));
            at = 8;
        } else if (b.at(3) == 3) {
            const int len = uchar(b.at(4));
            if (b.size() < 5 + len + 2)
                return false;
            host = QString::fromUtf8(b.mid(5, len));
            // Either branch leaves this at the port's first byte. For the nine-letter "localhost"
            // that is 14, in a request of 16 bytes.
            at = 5 + len;
        } else {
            s->disconnectFromHost();
            return false;
        }
        // High byte first: 0x1F 0x90 gives 8080.
        const quint16 port = quint16(uchar(b.at(at)) << 8 | uchar(b.at(at + 1)));
        b.remove(0, at + 2);
        targets << host + u':' + QString::number(port);
        c.step = Step::Relay;
        // Being a child of the client socket, the target is destroyed together with it.
        c.target = new QTcpSocket(s);
        QTcpSocket* t = c.target;
        // The success reply waits until the target is connected. The explicit length 10 is needed
        // because the literal contains zero bytes.
        QObject::connect(t, &QTcpSocket::connected, s, [s] { s->write(QByteArray("\x05\x00\x00\x01\0\0\0\0\0\0", 10)); });
        QObject::connect(t, &QTcpSocket::readyRead, s, [s, t] { s->write(t->readAll()); });
        QObject::connect(t, &QTcpSocket::disconnected, s, [s] { s->disconnectFromHost(); });
        t->connectToHost(host, port);
        return false;
    }

    QTcpServer server_;
    QString user_;
    QString password_;
};
