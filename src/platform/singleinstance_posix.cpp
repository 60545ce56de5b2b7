/*
 * Keeps one process per user and settings folder as the running copy and passes it the arguments
 * of later starts. start() either takes the lock and listens, or calls send() until the other copy
 * answers or the time is up. In the listening process, receive() waits until a message is
 * complete, answers it and emits handedOver; this happens in the event loop, so nothing is
 * answered until that runs.
 */
#include "platform/singleinstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>

namespace platform {
namespace {

// Checked as soon as the length is known, so that a wrong length cannot make the socket gather
// data without end.
constexpr qint32 kMaxArgumentBytes = 1 << 20;

QString runtimeFolder()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The folder becomes part of the lock and socket names, so two starts find each other only
    // when both arrive at the same one.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::tempPath();
    return dir;
}

QByteArray message(const QString& argument)
{
    const QByteArray text = argument.toUtf8();
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << quint32(0) << quint32(text.size());
    // Appended raw, since QDataStream would write a length of its own before a byte array. "ab"
    // gives ten bytes: four of zero, four holding 2, then the text.
    out.append(text);
    return out;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent) : QObject(parent)
{
    // Per user (uid, runtime folder) and per settings folder.
    const QByteArray key = QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1)
                               .toHex()
                               .left(16);
    // The hash turns a folder path of any length into 16 characters that fit in a file name;
    // socket paths have a low length limit.
    const QString base = QStringLiteral("%1/mp3quillbeck-%2-%3").arg(runtimeFolder()).arg(getuid()).arg(QString::fromLatin1(key));
    serverName_ = base + QStringLiteral(".socket");
    lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // A running copy may run for days: only a dead owner makes the lock stale.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    // The server closes before the lock is released: closing removes the socket file, which after
    // the unlock could already belong to the next copy.
    if (server_)
        server_->close();
    lock_->unlock();
}

SingleInstance::Outcome SingleInstance::start(const QString& argument, int waitMs)
{
    if (lock_->tryLock(0)) {
        listen();
        return Outcome::First;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        // No lock possible at all (unwritable folder): run alone rather than not at all.
        listen();
        return Outcome::First;
    }
    // Another copy holds the lock; it may still be starting, so its server
    // gets the wait time to appear.
    const QDeadlineTimer deadline(waitMs);
    QString error;
    int answer = -1;
    do {
        // Each try gets the time that is left, but at least 100 ms, so that a last try near the
        // deadline still has a chance.
        answer = send(serverName_, argument, int(std::max<qint64>(deadline.remainingTime(), 100)), &error);
        if (answer >= 0)
            break;
        if (lock_->tryLock(0)) { // the other copy ended meanwhile
            listen();
            return Outcome::First;
        }
        // Connecting to a socket that does not exist yet fails at once, without using the wait
        // time; the pause keeps the loop from spinning.
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    if (answer < 0) {
        error_ = error;
        return Outcome::Failed;
    }
    if (answer > 0)
        return Outcome::HandedOver;
    listen();
    return Outcome::First;
}

int SingleInstance::send(const QString& serverName, const QString& argument, int waitMs, QString* error)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(waitMs)) {
        if (error)
            *error = socket.errorString();
        return -1;
    }
    socket.write(message(argument));
    socket.flush();
    QByteArray answer;
    const QDeadlineTimer deadline(waitMs);
    // The four bytes may arrive in pieces, so each pass asks only for those still lacking. A wait
    // that fails, as when the other side closes, ends the loop early.
    while (answer.size() < 4 && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
            break;
        answer += socket.read(4 - answer.size());
    }
    if (answer.size() < 4) {
        if (error)
            *error = socket.errorString();
        return -1;
    }
    QDataStream s(answer);
    s.setByteOrder(QDataStream::LittleEndian);
    qint32 value = 0;
    s >> value;
    return value;
}

void SingleInstance::listen()
{
    // A copy that crashed leaves its socket file behind, and listening on a name that exists would
    // fail.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    // Lets only the same user connect; the option takes effect in listen(), so it is set before.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName_)) {
        error_ = server_->errorString();
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::receive);
}

void SingleInstance::receive()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // A connection frees itself once it is closed; otherwise it would stay until the server is
        // destroyed.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Peeking leaves the bytes in the socket, so every readyRead sees the message from its
            // start. A 5-byte argument needs 13 bytes: if 10 have come, the handler returns and
            // the next signal looks at all of them again.
            const QByteArray data = socket->peek(socket->bytesAvailable());
            if (data.size() < 8)
                return;
            QDataStream s(data);
            s.setByteOrder(QDataStream::LittleEndian);
            quint32 dwData = 0, cbData = 0;
            s >> dwData >> cbData;
            if (cbData > quint32(kMaxArgumentBytes)) {
                socket->abort();
                return;
            }
            if (data.size() < qsizetype(8 + cbData))
                return;
            // Only now is the message taken out, so that a later readyRead does not deliver it
            // again.
            socket->read(8 + cbData);
            const QString text = QString::fromUtf8(data.mid(8, cbData));
            QByteArray answer;
            QDataStream a(&answer, QIODevice::WriteOnly);
            a.setByteOrder(QDataStream::LittleEndian);
            a << qint32(1);
            // The answer goes out before the signal, so the waiting process need not wait for
            // whatever the receivers of handedOver do.
            socket->write(answer);
            socket->flush();
            emit handedOver(text, dwData);
        });
    }
}

} // namespace platform
