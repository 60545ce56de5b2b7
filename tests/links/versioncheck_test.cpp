/*
 * Tests the version check in two layers: first the functions that read a number, a build, a
 * message or a server address from text, then whole exchanges with a server on the loopback
 * address. An exchange test creates an AnswerServer, passes its port to a VersionCheck and waits
 * for the finished signal, whose first argument carries the VersionResult. The spy has to be
 * attached before start() and the wait has to follow it, because the exchange moves on only while
 * the event loop runs.
 */
#include "answerserver.h"
#include "links/versioncheck.h"
#include "testutil.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using links::VersionCheck;
using links::VersionResult;

namespace {

// Answers are measured against this build: 142 counts as newer, while an equal 141 or a lower 99
// counts as up to date.
constexpr quint16 kOwnBuild = 141;

links::UpdateServer local(quint16 port)
{
    return {QStringLiteral("127.0.0.1"), port};
}

// Runs one check against the server and waits for its result.
VersionResult checkAgainst(quint16 port, int timeoutMs = 5000)
{
    VersionCheck check(kOwnBuild);
    check.setTimeout(timeoutMs);
    QSignalSpy spy(&check, &VersionCheck::finished);
    check.start(local(port));
    // The 20 seconds lie well above the default limit of 5, so the check gives up by itself before
    // the spy does. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(spy.wait(20000));
    EXPECT_EQ(spy.size(), 1);
    // With no signal the spy is empty and first() would be invalid, so a default result goes back
    // and the failure above tells the story.
    return spy.isEmpty() ? VersionResult{} : spy.first().first().value<VersionResult>();
}

} // namespace


TEST(VersionCheckAnswer, NumberComesFromTheLastThreeCharacters)
{
    // Only the tail of three characters counts: "12345" gives "345", and "142\r\n" gives "2\r\n",
    // hence 2. Reading stops at the first character that is no digit ("1a2" is 1), and a sign
    // counts only in front, after spaces: " -5" is -5, but "x-5" is 0.
    const struct {
        const char* answer;
        int number;
    } cases[] = {
        {"Build 142", 142}, {"141", 141}, {"099", 99},  {"142\r\n", 2}, {"9", 9},  {"", 0},
        {"abc", 0},         {"v 42", 42}, {"x-5", 0}, {" -5", -5}, {"+7", 7},      {"1a2", 1}, {"12345", 345},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links::versionNumberOf(QString::fromLatin1(c.answer)), c.number) << c.answer;
}

TEST(VersionCheckAnswer, BuildNumberIsTheFourthNumberOfTheVersion)
{
    EXPECT_EQ(links::buildNumberOf(QStringLiteral("1.2.3.141")), 141);
    EXPECT_EQ(links::buildNumberOf(QStringLiteral("0.1.0")), 0);
    // 70000 does not fit into 16 bits; it has to become 0 and not the wrapped value 4464.
    EXPECT_EQ(links::buildNumberOf(QStringLiteral("1.2.3.70000")), 0);
}

TEST(VersionCheckAnswer, MessagesShowTheAnswerWholeAndDefuseControlCharacters)
{
    EXPECT_EQ(links::newVersionMessage(QStringLiteral("Build 142")),
              QStringLiteral("A new Version is available (Build 142)\n\rWould you like to connect to the homepage?"));
    // The text holds an escape character to be removed, and a line break and markup that have to
    // come through unchanged.
    const QString shown = links::displayText(QStringLiteral("a\x1b[2Jb\r\n<b>142</b>"));
    EXPECT_FALSE(shown.contains(QChar(0x1b)));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\r\n<b>142</b>")));
}

TEST(VersionCheckAnswer, ServerTextsAreParsed)
{
    // Port 80 is filled in when the text names none. Brackets separate an IPv6 address from its
    // port, so a bare "::1" is taken whole as the host.
    const struct {
        const char* text;
        const char* host;
        int port; // 0: rejected
    } cases[] = {
        {"updates.example.org", "updates.example.org", 80},
        {"127.0.0.1:8080", "127.0.0.1", 8080},
        {"[::1]:81", "::1", 81},
        {"::1", "::1", 80},
        {"", "", 0},
        {"host:0", "", 0},
        {"host:70000", "", 0},
        {"host:http", "", 0},
        {"two words", "", 0},
    };
    for (const auto& c : cases) {
        const auto server = links::parseUpdateServer(QString::fromLatin1(c.text));
        // The port column doubles as the verdict: 0 means that no server may come back, and the
        // host column is then not compared.
        ASSERT_EQ(server.has_value(), c.port != 0) << c.text;
        if (server) {
            EXPECT_EQ(server->host, QString::fromLatin1(c.host));
            EXPECT_EQ(server->port, c.port);
        }
    }
}

TEST(VersionCheckExchange, SendsTheBareRequestLineAndJudgesTheAnswer)
{
    // "099" is 99 and thus below 141; "no number here" ends in "ere", which reads as 0 and so also
    // counts as up to date.
    const struct {
        QByteArray answer;
        VersionResult::Outcome outcome;
    } cases[] = {
        {"Version 1.4 Build 142", VersionResult::Newer},
        {"141", VersionResult::UpToDate},
        {"099", VersionResult::UpToDate},
        {"142\r\n", VersionResult::UpToDate}, // judged by "2\r\n"
        {"no number here", VersionResult::UpToDate},
    };
    for (const auto& c : cases) {
        AnswerServer server(AnswerServer::AnswerAfterRequest, c.answer);
        const VersionResult result = checkAgainst(server.port());
        EXPECT_EQ(result.outcome, c.outcome) << c.answer.constData();
        // The answer is reported in full, line break included, though only its end was judged.
        EXPECT_EQ(result.answer, QString::fromLatin1(c.answer));
        ASSERT_EQ(server.received.size(), 1);
        EXPECT_EQ(server.received.first(), QByteArray("GET /quillbeck/getversion.txt\r\n"));
    }
}

TEST(VersionCheckExchange, ASingleDigitAnswerIsReadWhole)
{
    AnswerServer server(AnswerServer::AnswerAfterRequest, "9");
    // Own build 5 instead of 141, which is why checkAgainst is not used: against 141 a correct 9
    // would be up to date, just like an answer read as 0.
    VersionCheck check(5);
    QSignalSpy spy(&check, &VersionCheck::finished);
    check.start(local(server.port()));
    ASSERT_TRUE(spy.wait(20000));
    const auto result = spy.first().first().value<VersionResult>();
    EXPECT_EQ(result.number, 9);
    EXPECT_EQ(result.outcome, VersionResult::Newer);
}

TEST(VersionCheckExchange, FailuresGiveNoConnection)
{
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    EXPECT_EQ(checkAgainst(refusing.port()).outcome, VersionResult::NoConnection);

    // Here the connection is accepted but ends without an answer, which has to count the same as a
    // refused one.
    AnswerServer closing(AnswerServer::CloseAtOnce);
    EXPECT_EQ(checkAgainst(closing.port()).outcome, VersionResult::NoConnection);

    // A server that takes the request and never answers is given up on.
    AnswerServer silent(AnswerServer::Silent);
    EXPECT_EQ(checkAgainst(silent.port(), 300).outcome, VersionResult::NoConnection);
}

TEST(VersionCheckExchange, AHugeAnswerIsCutAndTheRestNeverRead)
{
    // Were the whole 10 MiB read, the last three characters would be "142" and the verdict Newer.
    // UpToDate therefore shows that the end was never judged.
    QByteArray huge(10 * 1024 * 1024, 'x');
    huge.append("142");
    AnswerServer server(AnswerServer::AnswerAfterRequest, huge);
    const VersionResult result = checkAgainst(server.port());
    EXPECT_LE(result.answer.size(), VersionCheck::kMaxAnswer);
    EXPECT_FALSE(result.answer.isEmpty());
    EXPECT_EQ(result.outcome, VersionResult::UpToDate); // the first piece ends in "xxx"
}

TEST(VersionCheckExchange, ASecondCheckDiscardsTheFirstConnection)
{
    AnswerServer server(AnswerServer::AnswerAfterRequest, "Build 142");
    VersionCheck check(kOwnBuild);
    QSignalSpy spy(&check, &VersionCheck::finished);
    check.start(local(server.port()));
    // No event loop runs between the two starts, so the first connection is dropped before it can
    // send its request; the server counts one request below.
    check.start(local(server.port()));
    EXPECT_EQ(check.findChildren<QTcpSocket*>().size(), 2); // the first only waits for its deletion
    ASSERT_TRUE(spy.wait(20000));
    // Both connections gone on both ends: neither can answer late.
    EXPECT_TRUE(QTest::qWaitFor([&] { return check.findChildren<QTcpSocket*>().isEmpty(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.allClosed(); }, 20000));
    // Handles what is still queued, so that a late second signal would be in the spy before it is
    // counted.
    ASSERT_TRUE(testutil::postedEventsHandled());
    EXPECT_EQ(spy.size(), 1);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(spy.first().first().value<VersionResult>().outcome, VersionResult::Newer);
}
