#pragma once
// One command to one CD-database server, over CDDBP (hello, command, quit on
// a TCP connection) or the HTTP interface (one GET). Non-blocking: events
// arrive on the calling thread. Every step has a time-out, and an answer is
// read only up to fixed bounds, so a server that sends endless or binary
// data, or nothing, ends the request with an error.
#include "cddb/cddblog.h"
#include "cddb/cddbprotocol.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpSocket;

struct CddbServer {
    QString host;
    quint16 port = 8880; // CDDBP; HTTP uses CddbSettings::httpPort
};

struct CddbSettings {
    bool http = false;
    CddbHello hello;
    quint16 httpPort = 80;
    bool useProxy = false; // HTTP only: through a SOCKS5 proxy
    QString proxyHost;
    quint16 proxyPort = 1080;
    QString proxyUser;
    QString proxyPassword;
    int timeoutMs = 30000;                    // longest silence on any step
    // Longest any step may take in all: a server sending one byte now and
    // then never lets the silence time run out.
    int stepDeadlineMs = 30000;
    qint64 maxReplyBytes = 4 * 1024 * 1024;   // a real entry is a few kB
    qsizetype maxLineBytes = 64 * 1024;
};

struct CddbReply {
    enum class Status { Ok, ServerError, Failed };
    Status status = Status::Failed;
    int code = -1;
    QString firstLine;  // the answer's status line
    QStringList body;   // lines of a multi-line answer, without the closing "."
    QString error;      // what the user is told unless Ok
};

using CddbStatusFn = std::function<void(const QString&)>;

class CddbRequest : public QObject {
    Q_OBJECT
public:
    CddbRequest(CddbSettings settings, CddbServer server, QString command, const CddbLog& log,
                CddbStatusFn status = {}, QObject* parent = nullptr);
    ~CddbRequest() override;
    void start();
    bool isDone() const { return done_; }
    const CddbReply& reply() const { return reply_; }

signals:
    void finished();

private:
    enum class Phase { Banner, Hello, Answer, Body };

    void startCddbp();
    void startHttp();
    void onSocketData();
    void onHttpData();
    void onHttpFinished();
    bool takeBytes(const QByteArray& bytes);
    void handleLine(const QString& line);
    void finishAnswer();
    void refuse(const QString& line, int code);
    void fail(const QString& error, CddbReply::Status status = CddbReply::Status::Failed);
    void finish();
    void status(const QString& text) const;
    QString connectionText() const;

    CddbSettings settings_;
    CddbServer server_;
    QString command_;
    const CddbLog& log_;
    CddbStatusFn status_;
    QTcpSocket* socket_ = nullptr;
    QNetworkAccessManager* manager_ = nullptr;
    QPointer<QNetworkReply> httpReply_;
    QTimer timer_;
    QTimer stepTimer_; // the step's deadline, never restarted by data
    QByteArray pending_; // received bytes not yet a whole line
    qint64 received_ = 0;
    Phase phase_ = Phase::Banner;
    bool done_ = false;
    CddbReply reply_;
};

// Runs one request in a local event loop (the window keeps painting) and
// returns its reply.
CddbReply runCddbRequest(const CddbSettings& settings, const CddbServer& server, const QString& command,
                         const CddbLog& log, const CddbStatusFn& status = {});
