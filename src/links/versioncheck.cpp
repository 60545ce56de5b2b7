#include "links/versioncheck.h"

#include "config/textfile.h"

#include <QTcpSocket>

namespace links {

namespace {
const QByteArray kRequest = QByteArrayLiteral("GET /quillbeck/getversion.txt\r\n");
}

VersionCheck::VersionCheck(quint16 ownBuild, QObject* parent) : QObject(parent), ownBuild_(ownBuild)
{
    // A server that takes the request and never answers must not keep the
    // check under way for ever.
    timer_.setSingleShot(true);
    timer_.setInterval(kDefaultTimeoutMs);
    connect(&timer_, &QTimer::timeout, this, &VersionCheck::fail);
}

VersionCheck::~VersionCheck()
{
    discard();
}

void VersionCheck::discard()
{
    if (!socket_)
        return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
}

void VersionCheck::start(const UpdateServer& server)
{
    discard();
    underWay_ = true;
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, &VersionCheck::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &VersionCheck::onReadyRead);
    connect(socket_, &QTcpSocket::errorOccurred, this, &VersionCheck::fail);
    timer_.start();
    socket_->connectToHost(server.host, server.port);
}

void VersionCheck::onConnected()
{
    socket_->write(kRequest);
}

void VersionCheck::onReadyRead()
{
    // The first piece decides; what follows is never read.
    const QString answer = textfile::decode(socket_->read(kMaxAnswer));
    VersionResult result;
    result.answer = answer;
    result.number = versionNumberOf(answer);
    result.outcome = ownBuild_ < result.number ? VersionResult::Newer : VersionResult::UpToDate;
    discard();
    finish(result);
}

void VersionCheck::fail()
{
    if (!underWay_)
        return;
    // The connection stays (closed) until the next check discards it.
    if (socket_) {
        socket_->disconnect(this);
        socket_->abort();
    }
    finish(VersionResult{});
}

void VersionCheck::finish(const VersionResult& result)
{
    timer_.stop();
    underWay_ = false;
    emit finished(result);
}

} // namespace links
