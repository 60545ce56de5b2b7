/*
 * Carries one command to a server and collects its answer, over a plain socket or one HTTP GET.
 * Both ways feed their bytes to takeBytes, which cuts them into lines for handleLine, and phase_
 * decides what a line means. CDDBP passes through greeting, hello and answer; HTTP starts at the
 * answer. Every ending, good or bad, runs through finish, which sets done_ and emits finished, and
 * the handlers check done_ so that late events change nothing. runCddbRequest wraps all this in a
 * local event loop for callers that want to wait.
 */
#include "cddb/cddbclient.h"

#include "config/cp1252.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QUrl>

namespace {

// Text lines only: control bytes other than tab mean the peer is no CDDB
// server (or a broken one), and its answer is not worth keeping.
bool isTextLine(const QByteArray& line)
{
    for (char ch : line) {
        // As a signed char, a byte from 0x80 up would be negative and fail the test below, which
        // would reject all accented text.
        const auto c = uchar(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7f)
            return false;
    }
    return true;
}

// Servers answer in UTF-8 nowadays; older entries come in Latin-1 or the
// Windows code page.
QString decodeLine(const QByteArray& line)
{
    // Stateless makes a sequence cut off at the end of the line an error instead of holding it
    // back for more input. The choice is made per line: a lone byte 0xE9 is invalid UTF-8, so that
    // line is read as cp1252 and gives "é".
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(line);
    return utf8.hasError() ? cp1252::decode(line) : text;
}

} // namespace

// The log is held by reference and must outlive the request; settings, server and command are the
// request's own.
CddbRequest::CddbRequest(CddbSettings settings, CddbServer server, QString command, const CddbLog& log,
                         CddbStatusFn status, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), server_(std::move(server)), command_(std::move(command)),
      log_(log), status_(std::move(status))
{
    timer_.setSingleShot(true);
    // Two clocks run side by side: timer_ starts again with each piece of data, stepTimer_ only
    // when a new step begins. Whichever runs out first ends the request.
    stepTimer_.setSingleShot(true);
    connect(&stepTimer_, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("%1 did not finish its answer within %2 seconds")
                 .arg(connectionText())
                 .arg(settings_.stepDeadlineMs / 1000.0));
    });
    connect(&timer_, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("%1 did not answer within %2 seconds")
                 .arg(connectionText())
                 .arg(settings_.timeoutMs / 1000.0));
    });
}

CddbRequest::~CddbRequest()
{
    if (httpReply_)
        httpReply_->abort();
}

QString CddbRequest::connectionText() const
{
    return settings_.http ? server_.host : server_.host + u':' + QString::number(server_.port);
}

void CddbRequest::status(const QString& text) const
{
    if (status_)
        status_(text);
}

void CddbRequest::start()
{
    timer_.start(settings_.timeoutMs);
    stepTimer_.start(settings_.stepDeadlineMs);
    if (settings_.http)
        startHttp();
    else
        startCddbp();
}

void CddbRequest::startCddbp()
{
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, [this] {
        status(QStringLiteral("Connected to ") + connectionText());
        // The hello goes out at once; the greeting and its answer come back together.
        const QString hello = helloLine(settings_.hello);
        // Nothing waits for the greeting here. The two replies are told apart by order alone: the
        // first line is judged in phase Banner, the second in phase Hello.
        socket_->write(hello.toUtf8());
        log_.sent(hello);
    });
    connect(socket_, &QTcpSocket::bytesWritten, this,
            [this] { status(QStringLiteral("Sending data to ") + connectionText()); });
    connect(socket_, &QTcpSocket::readyRead, this, &CddbRequest::onSocketData);
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        if (!done_)
            fail(QStringLiteral("%1 closed the connection before its answer was complete").arg(connectionText()));
    });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A close by the peer is left to the disconnected handler above, because the first fail
        // wins and its message would otherwise be lost.
        if (!done_ && e != QAbstractSocket::RemoteHostClosedError)
            fail(connectionText() + QStringLiteral(": ") + socket_->errorString());
    });
    status(QStringLiteral("Connecting to ") + connectionText());
    log_.event(QStringLiteral("Connected to ") + connectionText());
    socket_->connectToHost(server_.host, server_.port);
}

void CddbRequest::startHttp()
{
    phase_ = Phase::Answer; // no greeting, no hello: the answer comes at once
    manager_ = new QNetworkAccessManager(this);
    if (settings_.useProxy)
        manager_->setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, settings_.proxyHost, settings_.proxyPort,
                                         settings_.proxyUser, settings_.proxyPassword));
    else
        manager_->setProxy(QNetworkProxy::NoProxy);
    const QString path = httpPath(command_, settings_.hello);
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(server_.host);
    url.setPort(settings_.httpPort);
    url.setPath(kCddbHttpScript);
    // Only the part after the question mark is used, as the script path is set above. StrictMode
    // takes the percent-encoding as given instead of repairing it.
    url.setQuery(path.mid(path.indexOf(u'?') + 1), QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // A redirect is not followed, so the request stays with the host the user chose.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    log_.event(QStringLiteral("Connected to http://") + server_.host + path);
    status(QStringLiteral("Connecting to ") + connectionText());
    httpReply_ = manager_->get(request);
    connect(httpReply_, &QNetworkReply::readyRead, this, &CddbRequest::onHttpData);
    connect(httpReply_, &QNetworkReply::finished, this, &CddbRequest::onHttpFinished);
}

void CddbRequest::onSocketData()
{
    status(QStringLiteral("Reading data from ") + connectionText());
    while (!done_ && socket_->bytesAvailable() > 0) {
        // Read in pieces, so the size bound in takeBytes is checked as the data comes in; done_ is
        // tested again because any piece can end the request.
        const QByteArray chunk = socket_->read(64 * 1024);
        if (!takeBytes(chunk))
            return;
    }
}

void CddbRequest::onHttpData()
{
    status(QStringLiteral("Reading data from ") + connectionText());
    while (!done_ && httpReply_ && httpReply_->bytesAvailable() > 0) {
        if (!takeBytes(httpReply_->read(64 * 1024)))
            return;
    }
}

void CddbRequest::onHttpFinished()
{
    if (done_ || !httpReply_)
        return;
    // Data still buffered is taken before the error is looked at, so an answer that is already
    // complete counts even if the transfer ended badly.
    onHttpData();
    if (done_)
        return;
    if (httpReply_->error() != QNetworkReply::NoError) {
        fail(connectionText() + QStringLiteral(": ") + httpReply_->errorString());
        return;
    }
    // The last line may lack its line end.
    if (!pending_.isEmpty() && takeBytes(QByteArrayLiteral("\n")) && done_)
        return;
    // Reached when the transfer ended without an error but the closing "." or the status line
    // never came.
    fail(QStringLiteral("%1 ended its answer before it was complete").arg(connectionText()));
}

// Splits received bytes into lines, within the bounds; false once the
// request has ended.
bool CddbRequest::takeBytes(const QByteArray& bytes)
{
    // Any data proves the peer is alive and restarts the silence time, but not the step's
    // deadline.
    timer_.start(settings_.timeoutMs);
    // Summed over the whole request and never reset between steps, so greeting and hello answer
    // count towards the bound too.
    received_ += bytes.size();
    if (received_ > settings_.maxReplyBytes) {
        fail(QStringLiteral("%1 sent more than %2 bytes; the answer was dropped")
                 .arg(connectionText())
                 .arg(settings_.maxReplyBytes));
        return false;
    }
    log_.received(QString::fromUtf8(bytes));
    pending_ += bytes;
    qsizetype from = 0;
    // Lines are found by moving an index, and the buffer is trimmed once afterwards. From "200
    // ok\r\n201 re" the line "200 ok" is handled and "201 re" waits for more bytes. handleLine may
    // end the request, which empties pending_, so done_ is tested before each search.
    for (qsizetype nl; !done_ && (nl = pending_.indexOf('\n', from)) >= 0; from = nl + 1) {
        QByteArray line = pending_.mid(from, nl - from);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!isTextLine(line)) {
            fail(QStringLiteral("%1 sent binary data instead of text").arg(connectionText()));
            return false;
        }
        handleLine(decodeLine(line));
    }
    if (done_)
        return false;
    pending_.remove(0, from);
    // What is left has no line end yet. Without this bound a peer that sends none could fill the
    // buffer up to maxReplyBytes.
    if (pending_.size() > settings_.maxLineBytes) {
        fail(QStringLiteral("%1 sent a line longer than %2 bytes").arg(connectionText()).arg(settings_.maxLineBytes));
        return false;
    }
    return true;
}

void CddbRequest::handleLine(const QString& line)
{
    const int code = replyCode(line);
    switch (phase_) {
    case Phase::Banner:
        if (code == 200 || code == 201) {
            phase_ = Phase::Hello;
            // Greeting, hello and answer each get the full deadline, counted from the end of the
            // step before.
            stepTimer_.start(settings_.stepDeadlineMs);
            return;
        }
        refuse(line, code);
        return;
    case Phase::Hello:
        // 402: a server that took the hello already.
        if (code == 200 || code == 402) {
            phase_ = Phase::Answer;
            stepTimer_.start(settings_.stepDeadlineMs);
            const QString command = command_ + QStringLiteral("\r\n");
            // The command is sent only now, once the hello has been accepted.
            socket_->write(command.toUtf8());
            log_.sent(command);
            return;
        }
        refuse(line, code);
        return;
    case Phase::Answer:
        reply_.code = code;
        reply_.firstLine = line;
        if (code < 0) {
            fail(QStringLiteral("%1 answered with no status: %2").arg(connectionText(), line.left(80)));
            return;
        }
        // The body shares the deadline of its status line: the step timer is not restarted here,
        // so a long entry must arrive whole within that one span.
        if (isMultiLineCode(code))
            phase_ = Phase::Body;
        else
            finishAnswer();
        return;
    case Phase::Body:
        // A lone dot closes the body and is not stored.
        if (line == u'.')
            finishAnswer();
        else
            reply_.body << line;
        return;
    }
}

// A greeting or hello answer that lets no command through.
void CddbRequest::refuse(const QString& line, int code)
{
    reply_.code = code;
    reply_.firstLine = line;
    if (code < 0) {
        // A line without a status code counts as Failed, while a proper refusal below is a
        // ServerError; finish closes the connection differently for the two.
        fail(QStringLiteral("%1 is no CDDB server: %2").arg(connectionText(), line.left(80)));
        return;
    }
    const QString message = serverErrorMessage(line);
    fail(message.isEmpty() ? line : message, CddbReply::Status::ServerError);
}

void CddbRequest::finishAnswer()
{
    // Any 2xx code is Ok, including 202 for no match, so callers must still look at the code.
    if (reply_.code >= 200 && reply_.code < 300) {
        reply_.status = CddbReply::Status::Ok;
    } else {
        reply_.status = CddbReply::Status::ServerError;
        const QString message = serverErrorMessage(reply_.firstLine);
        reply_.error = message.isEmpty() ? reply_.firstLine : message;
    }
    // Over HTTP there is no socket, and so no quit.
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState) {
        const QString quit = QStringLiteral("quit\r\n");
        socket_->write(quit.toUtf8());
        log_.sent(quit);
    }
    finish();
}

void CddbRequest::fail(const QString& error, CddbReply::Status status)
{
    // The first ending wins; a later error cannot overwrite a finished reply.
    if (done_)
        return;
    reply_.status = status;
    reply_.error = error;
    // A half-received entry must not be taken for a whole one.
    reply_.body.clear();
    finish();
}

void CddbRequest::finish()
{
    // Set before anything is closed, because closing can itself raise signals that lead back here.
    done_ = true;
    timer_.stop();
    stepTimer_.stop();
    pending_.clear();
    if (socket_) {
        // Cut before the flush, which could otherwise report "Sending data" after the request has
        // ended.
        socket_->disconnect(this);
        // After a whole answer the quit goes out politely; a peer that
        // failed may still be sending, and the rest is not read.
        socket_->flush();
        if (reply_.status == CddbReply::Status::Failed)
            socket_->abort();
        else
            socket_->disconnectFromHost();
        log_.event(QStringLiteral("Disconnected from ") + connectionText());
    }
    if (httpReply_) {
        httpReply_->disconnect(this);
        httpReply_->abort();
    }
    status(QStringLiteral("Disconnected."));
    // Emitted last, when reply() is final and both timers are stopped.
    emit finished();
}

CddbReply runCddbRequest(const CddbSettings& settings, const CddbServer& server, const QString& command,
                         const CddbLog& log, const CddbStatusFn& status)
{
    CddbRequest request(settings, server, command, log, status);
    QEventLoop loop;
    QObject::connect(&request, &CddbRequest::finished, &loop, &QEventLoop::quit);
    request.start();
    // A request that ended inside start has already emitted finished. The loop was not running
    // then, so its quit had no effect, and exec would wait for a signal that never comes again.
    if (!request.isDone())
        loop.exec();
    return request.reply();
}
