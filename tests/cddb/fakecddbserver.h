#pragma once
// A CD-database server for the tests, on 127.0.0.1: speaks CDDBP (greeting,
// hello, commands, quit) or the HTTP interface, answers each command by the
// first rule whose prefix it starts with, and can send its answers in small
// pieces, hang, or misbehave. Runs on the test's thread, or on a thread of
// its own when a child process (the CLI) talks to it while the test waits.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>

class FakeCddbServer {
public:
    enum class Mode { Cddbp, Http };
    struct Rule {
        QString prefix;  // of the command ("cddb query", "cddb read rock 0f018002")
        QByteArray reply;
        int pieceSize = 0; // > 0: sent in pieces of that size, one per event-loop turn
        bool closeAfter = false; // close instead of waiting for "quit" (CDDBP)
        // Instead of a reply: called with the socket (hostile servers).
        std::function<void(QTcpSocket*)> custom;
    };

    explicit FakeCddbServer(Mode mode = Mode::Cddbp) : mode_(mode) {}
    ~FakeCddbServer()
    {
        if (thread_) {
            QMetaObject::invokeMethod(worker_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
            thread_->quit();
            thread_->wait();
            delete worker_;
        } else {
            delete server_;
        }
    }

    void on(const QString& prefix, const QByteArray& reply, int pieceSize = 0)
    {
        rules_ << Rule{prefix, reply, pieceSize, false, {}};
    }
    void onCustom(const QString& prefix, std::function<void(QTcpSocket*)> f)
    {
        Rule r;
        r.prefix = prefix;
        r.custom = std::move(f);
        rules_ << r;
    }
    QByteArray banner = "201 test.local CDDBP server v1.5PL0 ready at Tue Dec 15 12:00:00 2026\r\n";
    QByteArray helloAnswer = "200 Hello and welcome user@host running Mp3_Quillbeck 0.1.0.\r\n";

    // Listens on a free port; with ownThread on a thread of its own.
    quint16 start(bool ownThread = false)
    {
        if (!ownThread) {
            listen();
            return server_->serverPort();
        }
        thread_ = std::make_unique<QThread>();
        thread_->start();
        worker_ = new QObject;
        worker_->moveToThread(thread_.get());
        QMetaObject::invokeMethod(worker_, [this] { listen(); }, Qt::BlockingQueuedConnection);
        return port_;
    }

    // Command lines received (CDDBP) or the decoded "cmd" of each request (HTTP).
    QStringList commands() const
    {
        QMutexLocker lock(&mutex_);
        return commands_;
    }
    // Raw HTTP requests (request line and headers).
    QStringList requests() const
    {
        QMutexLocker lock(&mutex_);
        return requests_;
    }
    int connections() const
    {
        QMutexLocker lock(&mutex_);
        return connections_;
    }

private:
    void listen()
    {
        server_ = new QTcpServer;
        server_->listen(QHostAddress::LocalHost, 0);
        port_ = server_->serverPort();
        QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
            while (QTcpSocket* s = server_->nextPendingConnection())
                accept(s);
        });
    }

    void accept(QTcpSocket* s)
    {
        {
            QMutexLocker lock(&mutex_);
            ++connections_;
        }
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        if (mode_ == Mode::Cddbp)
            s->write(banner);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            *buffer += s->readAll();
            if (mode_ == Mode::Http) {
                // One request per connection: the answer ends by closing it.
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end >= 0 && !s->property("answered").toBool()) {
                    s->setProperty("answered", true);
                    answerHttp(s, buffer->left(end));
                }
                return;
            }
            for (qsizetype nl; (nl = buffer->indexOf('\n')) >= 0;) {
                const QString line = QString::fromUtf8(buffer->left(nl)).trimmed();
                buffer->remove(0, nl + 1);
                answerLine(s, line);
            }
        });
    }

    const Rule* ruleFor(const QString& command) const
    {
        for (const Rule& r : rules_)
            if (command.startsWith(r.prefix))
                return &r;
        return nullptr;
    }

    void answerLine(QTcpSocket* s, const QString& line)
    {
        {
            QMutexLocker lock(&mutex_);
            commands_ << line;
        }
        if (line.startsWith(QLatin1String("cddb hello"))) {
            s->write(helloAnswer);
        } else if (line == QLatin1String("quit")) {
            s->write("230 test.local Closing connection.  Goodbye.\r\n");
            s->disconnectFromHost();
        } else if (const Rule* r = ruleFor(line)) {
            send(s, *r);
        } else {
            s->write("500 Unrecognized command.\r\n");
        }
    }

    void answerHttp(QTcpSocket* s, const QByteArray& head)
    {
        const QString request = QString::fromUtf8(head);
        const QString target = request.section(u' ', 1, 1);
        const QUrlQuery query(QUrl(target).query());
        const QString cmd = query.queryItemValue(QStringLiteral("cmd"), QUrl::FullyDecoded).replace(u'+', u' ');
        {
            QMutexLocker lock(&mutex_);
            requests_ << request;
            commands_ << cmd;
        }
        const Rule* r = ruleFor(cmd);
        if (r && r->custom) {
            s->write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            r->custom(s);
            return;
        }
        Rule closing = r ? *r : Rule{QString(), "500 Unrecognized command.\r\n", 0, false, {}};
        closing.closeAfter = true;
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(closing.reply.size()) + "\r\n\r\n");
        send(s, closing);
    }

    // Pieces go out one per event-loop turn, so the client meets them apart.
    static void send(QTcpSocket* s, const Rule& r)
    {
        if (r.custom) {
            r.custom(s);
            return;
        }
        if (r.pieceSize <= 0) {
            s->write(r.reply);
            if (r.closeAfter)
                s->disconnectFromHost();
            return;
        }
        auto rest = std::make_shared<QByteArray>(r.reply);
        auto timer = new QTimer(s);
        timer->setInterval(2);
        const bool close = r.closeAfter;
        const int size = r.pieceSize;
        QObject::connect(timer, &QTimer::timeout, s, [s, rest, timer, close, size] {
            s->write(rest->left(size));
            s->flush();
            rest->remove(0, size);
            if (rest->isEmpty()) {
                timer->stop();
                if (close)
                    s->disconnectFromHost();
            }
        });
        timer->start();
    }

    Mode mode_;
    QList<Rule> rules_;
    QTcpServer* server_ = nullptr;
    quint16 port_ = 0;
    std::unique_ptr<QThread> thread_;
    QObject* worker_ = nullptr; // lives on thread_
    mutable QMutex mutex_;
    QStringList commands_;
    QStringList requests_;
    int connections_ = 0;
};
