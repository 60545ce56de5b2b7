// The CDDB client against servers the tests start on 127.0.0.1: exact wire
// formats over CDDBP and HTTP, answers in pieces, the retry on the second
// server, and servers that misbehave.
#include "cddb/cddblookup.h"
#include "cddb/fakecddbserver.h"
#include "cddb/fakesocks5proxy.h"
#include "testutil.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs cddbQuery and cddbRead against small servers inside the test process and checks both what
// the caller gets back and what the server was sent. A test first lays down the server's answers,
// then starts it and passes the port to configFor, which builds the lookup settings; twoTracks
// supplies the disc to ask for. Where a read follows a query, it goes to the server that the query
// result names. This constant is the entry text that the read tests expect back unchanged, with
// its CRLF line ends.
const QByteArray kEntry = "# xmcd CD database file\r\n#\r\n# Track frame offsets:\r\n#\t150\r\n#\t15150\r\n"
                          "DISCID=0f018002\r\nDTITLE=Artist / Album\r\nDYEAR=1999\r\nDGENRE=Rock\r\n"
                          "TTITLE0=First Song\r\nTTITLE1=Second Song\r\nEXTD=\r\nEXTT0=\r\nEXTT1=\r\nPLAYORDER=\r\n";

// The id is written down, not worked out from the offsets. The query sends these fields in this
// order, so the disc appears on the wire as "0f018002 2 150 15150 384".
DiscInfo twoTracks()
{
    DiscInfo d;
    d.id = QStringLiteral("0f018002");
    d.trackCount = 2;
    d.offsets = {150, 15150};
    d.closingSeconds = 384;
    return d;
}

// With only one port given, the second entry points at port 1, where no fake server has been
// started. In HTTP mode the second port is not used at all.
CddbLookupConfig configFor(quint16 first, quint16 second = 1, bool http = false)
{
    CddbLookupConfig c;
    c.settings.http = http;
    // The address is split at the "@": the hello line carries "me" and "host.de" as two words,
    // followed by the program name and this version.
    c.settings.hello = helloFromEmail(QStringLiteral("me@host.de"), QStringLiteral("0.1.0"));
    c.settings.timeoutMs = 5000;
    if (http) {
        // HTTP servers differ by host, so both run on one port: 127.0.0.1 and localhost.
        c.settings.httpPort = first;
        // The entry's own port stays 0 in HTTP mode; the server is reached through httpPort, which
        // both entries share.
        c.first = {QStringLiteral("127.0.0.1"), 0};
        c.second = {QStringLiteral("localhost"), 0};
    } else {
        c.first = {QStringLiteral("127.0.0.1"), first};
        c.second = {QStringLiteral("127.0.0.1"), second};
    }
    return c;
}

TEST(CddbClient, CddbpQueryExactMatchSpeaksTheWireFormat)
{
    FakeCddbServer server;
    // Status 200 carries its single match on the status line itself, so no list and no closing dot
    // follow.
    server.on(QStringLiteral("cddb query"), "200 rock 0f018002 Artist / Album\r\n");
    const CddbLog noLog;
    QStringList statuses;
    const CddbQueryResult r = cddbQuery(configFor(server.start()), twoTracks(), noLog,
                                        [&](const QString& s) { statuses << s; });
    ASSERT_EQ(r.kind, CddbQueryResult::Kind::Matches) << r.message.toStdString();
    ASSERT_EQ(r.matches.size(), 1);
    EXPECT_EQ(r.matches.first().line(), QStringLiteral("rock 0f018002 Artist / Album"));
    EXPECT_FALSE(r.onSecondServer);
    // The server reads "quit" after the client has gone on; a loopback
    // exchange under the sanitizers on a busy machine can take seconds, and
    // only a hang may fail this wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.commands().size() == 3; }, 60000))
        << server.commands().join(u'|').toStdString();
    // Joining the commands checks their order as well as their text: hello before the query, and
    // "quit" at the end.
    EXPECT_EQ(server.commands().join(u'|').toStdString(),
              "cddb hello me host.de Mp3_Quillbeck 0.1.0|cddb query 0f018002 2 150 15150 384|quit");
    // The port is known only once the server runs, so the expected text takes it from the result.
    EXPECT_TRUE(statuses.contains(QStringLiteral("Connecting to 127.0.0.1:%1").arg(r.server.port)));
    EXPECT_EQ(statuses.last(), QStringLiteral("Disconnected."));
}

TEST(CddbClient, InexactListAndEntryArriveInSmallPieces)
{
    FakeCddbServer server;
    // The last argument, 7 here and 13 for the entry below, makes the server send its answer in
    // small pieces. Line ends and the closing dot can then be split between two reads, and the
    // client has to join them again.
    server.on(QStringLiteral("cddb query"),
              "211 Found inexact matches, list follows (until terminating `.')\r\n"
              "rock 0f018002 Artist / Album\r\nmisc 0f018003 Other / Record\r\nno-match-line\r\n.\r\n",
              7);
    server.on(QStringLiteral("cddb read rock 0f018002"),
              "210 rock 0f018002 CD database entry follows (until terminating `.')\r\n" + kEntry + ".\r\n", 13);
    const CddbLog noLog;
    const CddbLookupConfig config = configFor(server.start());
    const CddbQueryResult r = cddbQuery(config, twoTracks(), noLog);
    ASSERT_EQ(r.kind, CddbQueryResult::Kind::Matches) << r.message.toStdString();
    // Three lines stand between the status line and the dot, but "no-match-line" has no category,
    // id and title, so it is dropped and two matches remain.
    ASSERT_EQ(r.matches.size(), 2);
    EXPECT_EQ(r.matches.at(1).title, QStringLiteral("Other / Record"));
    const CddbEntryResult e = cddbRead(config.settings, r.server, QStringLiteral("rock"), QStringLiteral("0f018002"), noLog);
    ASSERT_TRUE(e.ok) << e.message.toStdString();
    // The status line and the closing dot belong to the protocol and are gone from the entry;
    // everything between them comes back byte for byte.
    EXPECT_EQ(e.entry.toUtf8(), kEntry);
}

TEST(CddbClient, SecondServerIsTriedOnceWhenTheFirstFindsNothing)
{
    FakeCddbServer first, second;
    first.on(QStringLiteral("cddb query"), "202 No match for disc ID 0f018002.\r\n");
    second.on(QStringLiteral("cddb query"), "200 jazz 0f018002 Found / There\r\n");
    const CddbLog noLog;
    const quint16 p1 = first.start();
    CddbLookupConfig config = configFor(p1, second.start());
    QStringList statuses;
    CddbQueryResult r = cddbQuery(config, twoTracks(), noLog, [&](const QString& s) { statuses << s; });
    ASSERT_EQ(r.kind, CddbQueryResult::Kind::Matches);
    EXPECT_TRUE(r.onSecondServer);
    // The result names the server that found the match, so that a later read asks the one that
    // knows the entry.
    EXPECT_EQ(r.server.port, config.second.port);
    EXPECT_TRUE(statuses.contains(QStringLiteral("Trying server #2 @ 127.0.0.1")));

    // Neither knows it: exactly two queries, then the no-match message.
    FakeCddbServer none;
    none.on(QStringLiteral("cddb query"), "202 No match for disc ID 0f018002.\r\n");
    // The first server is used again on its old port, so its list of commands goes on growing
    // across the lookups in this test.
    config = configFor(p1, none.start());
    r = cddbQuery(config, twoTracks(), noLog);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::NoMatch);
    EXPECT_EQ(r.message, QStringLiteral("No match for disk ID."));
    // Two queries here are one from the lookup above and one from this one; the new second server
    // has seen just its own.
    EXPECT_EQ(first.commands().filter(QStringLiteral("cddb query")).size(), 2);
    EXPECT_EQ(none.commands().filter(QStringLiteral("cddb query")).size(), 1);

    // Without the retry the first answer stands.
    config.trySecond = false;
    r = cddbQuery(config, twoTracks(), noLog);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::NoMatch);
    // Still one after the third lookup, which shows that the second server was not asked again.
    EXPECT_EQ(none.commands().filter(QStringLiteral("cddb query")).size(), 1);
}

TEST(CddbClient, ServerErrorsGiveTheirMessages)
{
    // The same code can lead to different messages: 501 is told apart by its text, and an unknown
    // 501 text is passed on without the number. The 403 line, in contrast, is passed on whole,
    // number included.
    struct Case {
        QByteArray answer;
        const char* message;
    } cases[] = {
        {"500 Command syntax error: incorrect arg count for handshake.\r\n", "Syntax error reported by server!"},
        {"530 Server error, server timeout.\r\n", "Timeout on connecting server!"},
        {"501 Invalid disc ID.\r\n", "Invalid disc ID"},
        {"501 Illegal protocol level.\r\n", "Illegal Protokol level, please contact author!!"},
        {"403 Database entry is corrupt.\r\n", "403 Database entry is corrupt."},
        {"417 Database access limit exceeded.\r\n", "Database access limit reached. Try another server."},
    };
    const CddbLog noLog;
    for (const Case& c : cases) {
        // Each case gets a new server, so no answer from an earlier case can be used again. The
        // second entry has no fake server behind it, and the message must still be the one that
        // belongs to the first server's answer.
        FakeCddbServer server;
        server.on(QStringLiteral("cddb query"), c.answer);
        const CddbQueryResult r = cddbQuery(configFor(server.start()), twoTracks(), noLog);
        EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error) << c.message;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    }
    FakeCddbServer server;
    // A read reports failure through ok and message instead of a kind, and 401 has a message of
    // its own.
    server.on(QStringLiteral("cddb read"), "401 rock 0f018002 No such CD entry in database.\r\n");
    const quint16 port = server.start();
    const CddbEntryResult e = cddbRead(configFor(port).settings, {QStringLiteral("127.0.0.1"), port},
                                       QStringLiteral("rock"), QStringLiteral("0f018002"), noLog);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.message, QStringLiteral("No such CD entry in database!"));
}

TEST(CddbClient, RefusedGreetingAndHello)
{
    const CddbLog noLog;
    FakeCddbServer refusing;
    // The banner is what the server sends on connecting, before any command, so this lookup is
    // turned away before the hello.
    refusing.banner = "432 No connections allowed: permission denied.\r\n";
    CddbQueryResult r = cddbQuery(configFor(refusing.start()), twoTracks(), noLog);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error);
    EXPECT_EQ(r.message, QStringLiteral("432 No connections allowed: permission denied."));

    FakeCddbServer handshake;
    handshake.helloAnswer = "431 Handshake not successful, closing connection.\r\n";
    r = cddbQuery(configFor(handshake.start()), twoTracks(), noLog);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error);
    EXPECT_TRUE(r.message.startsWith(QLatin1String("431")));
    // After a refused hello the client must stop; a query sent all the same would show up in this
    // list.
    EXPECT_TRUE(handshake.commands().filter(QStringLiteral("cddb query")).isEmpty());
}

TEST(CddbClient, HttpSendsThePathAndHeaders)
{
    FakeCddbServer server(FakeCddbServer::Mode::Http);
    // Over HTTP the body has the same form as a CDDBP answer, with status line, list and closing
    // dot, so the same matches are expected from it.
    server.on(QStringLiteral("cddb query"),
              "211 Found inexact matches, list follows (until terminating `.')\r\nrock 0f018002 Artist / Album\r\n.\r\n");
    server.on(QStringLiteral("cddb read rock 0f018002"),
              "210 rock 0f018002 CD database entry follows (until terminating `.')\r\n" + kEntry + ".\r\n", 11);
    const CddbLog noLog;
    const CddbLookupConfig config = configFor(server.start(), 0, true);
    const CddbQueryResult r = cddbQuery(config, twoTracks(), noLog);
    ASSERT_EQ(r.kind, CddbQueryResult::Kind::Matches) << r.message.toStdString();
    EXPECT_EQ(r.matches.size(), 1);
    const CddbEntryResult e = cddbRead(config.settings, r.server, QStringLiteral("rock"), QStringLiteral("0f018002"), noLog);
    ASSERT_TRUE(e.ok) << e.message.toStdString();
    EXPECT_EQ(e.entry.toUtf8(), kEntry);
    const QStringList requests = server.requests();
    // One request for the query and one for the read. There is no separate hello or quit, because
    // each request carries the hello as a parameter.
    ASSERT_EQ(requests.size(), 2);
    // Spaces in the command become "+" in the address, so "2 150 15150 384" is sent as
    // "2+150+15150+384". The text is compared from the start of the request, which also fixes the
    // order of the parameters.
    EXPECT_TRUE(requests.first().startsWith(
        QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+query+0f018002+2+150+15150+384"
                       "&hello=me+host.de+Mp3_Quillbeck+0.1.0&proto=1 HTTP/1.1\r\n")))
        << requests.first().toStdString();
    EXPECT_TRUE(requests.first().contains(QStringLiteral("\r\nAccept: text/html, */*")));
    EXPECT_TRUE(requests.first().contains(QStringLiteral("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)")));
}

TEST(CddbClient, HttpReadGoesToTheServerThatFoundTheMatch)
{
    // One server stands for both entries, since they share a port. It gives the same no-match
    // answer twice, and only the Host header shows which entry a request was meant for.
    FakeCddbServer server(FakeCddbServer::Mode::Http);
    server.on(QStringLiteral("cddb query"), "202 No match for disc ID 0f018002.\r\n");
    const CddbLog noLog;
    const CddbLookupConfig config = configFor(server.start(), 0, true);
    const CddbQueryResult r = cddbQuery(config, twoTracks(), noLog);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::NoMatch);
    const QStringList requests = server.requests();
    // The retry must come second and go to the other host name; the two checks below depend on
    // that order.
    ASSERT_EQ(requests.size(), 2) << requests.join(QStringLiteral("\n----\n")).toStdString();
    EXPECT_TRUE(requests.at(0).contains(QStringLiteral("\r\nHost: 127.0.0.1:")));
    EXPECT_TRUE(requests.at(1).contains(QStringLiteral("\r\nHost: localhost:")));
}

// --- servers that misbehave -------------------------------------------------

// Writes size bytes of 'x' without a line end, a megabyte at a time as the
// peer takes them; counts what went out.
void floodWithOneLine(QTcpSocket* s, qint64 size, std::shared_ptr<qint64> sent)
{
    // Adds a block only while less than 2 MB wait to be sent, so the buffer stays below 3 MB even
    // if the peer stops reading. The counter is shared because the test reads it after the lookup,
    // when the socket may be gone.
    auto more = [s, size, sent] {
        while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 2 * 1024 * 1024 && *sent < size) {
            s->write(QByteArray(1024 * 1024, 'x'));
            *sent += 1024 * 1024;
        }
    };
    // Passing the socket as context ties the connection to its life, so the lambda is not called
    // on a deleted socket.
    QObject::connect(s, &QTcpSocket::bytesWritten, s, more);
    // The first call has to be made by hand: bytesWritten comes only after something has been
    // written.
    more();
}

TEST(CddbClient, HostileServersEndInErrorsWithBoundedReads)
{
    const CddbLog noLog;
    // Each case prepares its server through a function, because some need only a changed banner or
    // answer while others take over the socket. The binary answer gives its length, 16, since it
    // holds a zero byte at which a plain string would end.
    struct Case {
        const char* name;
        std::function<void(FakeCddbServer&)> setUp;
        const char* errorPart;
        // Long enough never to end a server that answers, however busy the
        // machine: the server's behaviour decides the error.
        int silenceMs = 60000;
    } cases[] = {
        {"garbage greeting", [](FakeCddbServer& s) { s.banner = "SSH-2.0-OpenSSH_9.2\r\n"; }, "is no CDDB server"},
        {"binary answer",
         [](FakeCddbServer& s) { s.on(QStringLiteral("cddb query"), QByteArray("200 rock \0\x01\x02 x\r\n", 16)); },
         "binary data"},
        // Never answers, so only the silence time can end the exchange.
        {"silence", [](FakeCddbServer& s) { s.onCustom(QStringLiteral("cddb query"), [](QTcpSocket*) {}); },
         "did not answer within 2 seconds", 2000},
        {"closed mid-entry",
         [](FakeCddbServer& s) {
             // The text breaks off in the middle of a match line and has no closing dot.
             // disconnectFromHost still sends what was written, so the client sees a partial
             // answer and then the end of the connection.
             s.onCustom(QStringLiteral("cddb query"), [](QTcpSocket* sock) {
                 sock->write("211 Found inexact matches, list follows (until terminating `.')\r\nrock 0f018002 A");
                 sock->disconnectFromHost();
             });
         },
         "closed the connection before its answer was complete"},
        {"no status", [](FakeCddbServer& s) { s.on(QStringLiteral("cddb query"), "<html>hi</html>\r\n"); },
         "answered with no status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCddbServer server;
        // Must run before the server starts, so that its first connection already meets the chosen
        // behaviour.
        c.setUp(server);
        CddbLookupConfig config = configFor(server.start());
        // The error text repeats this time in seconds: 2000 ms for the silent server is reported
        // as "within 2 seconds".
        config.settings.timeoutMs = c.silenceMs;
        const CddbQueryResult r = cddbQuery(config, twoTracks(), noLog);
        EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error);
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.errorPart))) << r.message.toStdString();
    }
}

TEST(CddbClient, AHundredMegabyteLineIsCutOff)
{
    const CddbLog noLog;
    // Both protocols are run, since each has to stop at an overlong line by itself.
    for (bool http : {false, true}) {
        SCOPED_TRACE(http ? "http" : "cddbp");
        // A new counter for each round, so the bytes of the first protocol do not count towards
        // the second.
        auto sent = std::make_shared<qint64>(0);
        FakeCddbServer server(http ? FakeCddbServer::Mode::Http : FakeCddbServer::Mode::Cddbp);
        server.onCustom(QStringLiteral("cddb query"),
                        [sent](QTcpSocket* s) { floodWithOneLine(s, 100 * 1024 * 1024, sent); });
        const CddbQueryResult r = cddbQuery(configFor(server.start(), 0, http), twoTracks(), noLog);
        EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error);
        // This is the bound on a single line; the bound on the whole answer has another message,
        // checked in the next test.
        EXPECT_TRUE(r.message.contains(QLatin1String("longer than"))) << r.message.toStdString();
        // The client stopped reading long before the end of the line.
        EXPECT_LT(*sent, 100 * 1024 * 1024);
    }
}

TEST(CddbClient, EndlessLinesHitTheAnswerBound)
{
    const CddbLog noLog;
    FakeCddbServer server;
    QByteArray many = "211 Found inexact matches, list follows (until terminating `.')\r\n";
    // Each line has only 30 bytes and is valid, so the limit on line length does not apply. About
    // 10,000 of them make 300 KB, and no closing dot follows.
    while (many.size() < 300 * 1024)
        many += "rock 0f018002 Artist / Album\r\n";
    server.on(QStringLiteral("cddb query"), many);
    CddbLookupConfig config = configFor(server.start());
    // 100 * 1024 is 102400, the number that the error message must give.
    config.settings.maxReplyBytes = 100 * 1024;
    const CddbQueryResult r = cddbQuery(config, twoTracks(), noLog);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error);
    EXPECT_TRUE(r.message.contains(QLatin1String("more than 102400 bytes"))) << r.message.toStdString();
}

TEST(CddbClient, NobodyListening)
{
    quint16 port = 0;
    {
        // Port 0 lets the system choose a free port. The inner block closes the probe again, so
        // the number is known but nobody listens there any more.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    const CddbLog noLog;
    // Both entries get the closed port, so a try on the second server cannot succeed either.
    const CddbQueryResult r = cddbQuery(configFor(port, port), twoTracks(), noLog);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error);
    // Only the presence of a message is checked, as its wording may come from the system and
    // differ between machines.
    EXPECT_FALSE(r.message.isEmpty());
}

TEST(CddbClient, DebugLogRecordsTheDialogue)
{
    QTemporaryDir dir;
    const CddbLog log(dir.path() + QStringLiteral("/mp3quillbeck_cddb.log"));
    FakeCddbServer server;
    server.on(QStringLiteral("cddb query"), "200 rock 0f018002 Artist / Album\r\n");
    const quint16 port = server.start();
    // The result is not looked at; this test is about what the lookup leaves in the log file.
    cddbQuery(configFor(port), twoTracks(), log);
    const QString text = QString::fromUtf8(testutil::readAll(dir.path() + QStringLiteral("/mp3quillbeck_cddb.log")));
    // Commands are logged with an empty line after them. The hello also ends in a space before the
    // line end, which a comparison of the whole log would have to allow for.
    EXPECT_TRUE(text.contains(QStringLiteral("cddb hello me host.de Mp3_Quillbeck 0.1.0 \r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("cddb query 0f018002 2 150 15150 384\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("200 rock 0f018002 Artist / Album")));
    EXPECT_TRUE(text.contains(QStringLiteral(" Connected to 127.0.0.1:%1\r\n").arg(port)));
    // The closing line shows that the log covers the whole connection and not just the exchange of
    // commands.
    EXPECT_TRUE(text.contains(QStringLiteral(" Disconnected from 127.0.0.1:%1\r\n").arg(port)));
}

} // namespace

namespace {

TEST(CddbClient, HttpThroughSocks5ProxyWithPassword)
{
    FakeCddbServer server(FakeCddbServer::Mode::Http);
    server.on(QStringLiteral("cddb query"), "200 rock 0f018002 Artist / Album\r\n");
    FakeSocks5Proxy proxy(QStringLiteral("proxyuser"), QStringLiteral("s3cret-pass"));
    QTemporaryDir dir;
    const QString logPath = dir.path() + QStringLiteral("/mp3quillbeck_cddb.log");
    const CddbLog log(logPath);
    CddbLookupConfig config = configFor(server.start(), 0, true);
    // Without this, a failed lookup could go on to the second server, and the exact counts of
    // logins, targets and requests below would no longer hold.
    config.trySecond = false;
    config.settings.useProxy = true;
    config.settings.proxyHost = QStringLiteral("127.0.0.1");
    config.settings.proxyPort = proxy.start();
    config.settings.proxyUser = QStringLiteral("proxyuser");
    config.settings.proxyPassword = QStringLiteral("s3cret-pass");
    CddbQueryResult r = cddbQuery(config, twoTracks(), log);
    ASSERT_EQ(r.kind, CddbQueryResult::Kind::Matches) << r.message.toStdString();
    EXPECT_EQ(proxy.logins, QStringList{QStringLiteral("proxyuser:s3cret-pass")});
    ASSERT_EQ(proxy.targets.size(), 1);
    // The proxy must be asked for the CDDB server's port, not its own. Only the end of the target
    // is compared, so the form of the host part is left open.
    EXPECT_TRUE(proxy.targets.first().endsWith(QStringLiteral(":%1").arg(config.settings.httpPort)));
    EXPECT_EQ(server.requests().size(), 1);

    // Same server and same proxy, only the password differs, so the error can be put down to the
    // refused login.
    config.settings.proxyPassword = QStringLiteral("wrong");
    r = cddbQuery(config, twoTracks(), log);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error);
    EXPECT_FALSE(r.message.isEmpty());
    // Still the one request from the first lookup: the refused login must not be followed by a
    // direct connection to the server.
    EXPECT_EQ(server.requests().size(), 1);

    // The file holds both lookups, the one that worked and the one that was refused, so the check
    // for the password covers both.
    const QByteArray logged = testutil::readAll(logPath);
    // With a proxy in between, the log still names the address of the CDDB server.
    EXPECT_TRUE(logged.contains("Connected to http://127.0.0.1/~cddb/cddb.cgi?cmd=cddb+query"));
    EXPECT_FALSE(logged.contains("s3cret")) << logged.constData();
}

} // namespace

// A server that sends a byte now and then never lets the silence time run
// out; the step's deadline ends it all the same. The silence time is set far
// longer than the deadline, so the server's trickle alone decides the error.
TEST(CddbClient, ATricklingServerMeetsTheStepDeadline)
{
    const CddbLog noLog;
    FakeCddbServer server;
    server.onCustom(QStringLiteral("cddb query"), [](QTcpSocket* sock) {
        // The timer is a child of the socket and is deleted with it, so it stops once the
        // connection is gone.
        auto* timer = new QTimer(sock);
        // A single digit without a line end: data keeps arriving, but the status line is never
        // complete.
        QObject::connect(timer, &QTimer::timeout, sock, [sock] { sock->write("2"); });
        timer->start(50);
    });
    CddbLookupConfig config = configFor(server.start());
    config.settings.timeoutMs = 600000;
    // 1500 ms is what the message reports as "1.5 seconds". With one byte every 50 ms, about 30
    // bytes can arrive before the deadline.
    config.settings.stepDeadlineMs = 1500;
    const CddbQueryResult r = cddbQuery(config, twoTracks(), noLog);
    EXPECT_EQ(r.kind, CddbQueryResult::Kind::Error);
    EXPECT_TRUE(r.message.contains(QStringLiteral("did not finish its answer within 1.5 seconds"))) << r.message.toStdString();
}
