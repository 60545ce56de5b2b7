/*
 * Tests the version check where a user meets it: as a window command, on the first showing of the
 * window, and as "version-check" on the command line. A window test writes the server and homepage
 * through UpdateSection, builds a VersionCheckCommand on a PageHostDouble, and triggers the
 * command or shows the window. The verdict is then read from the host's status texts or from the
 * questions caught by recordBoxes. The command line runs as a child process with a settings folder
 * of its own and is judged by exit code and output.
 */
#include "answerserver.h"
#include "config/appfolder.h"
#include "config/inifile.h"
#include "links/ui/versioncheckcommand.h"
#include "links/updatesettings.h"
#include "pagehostdouble.h"
#include "testutil.h"

#include <QProcess>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The window's settings file with the section "update" as the test says;
// put back empty afterwards so other tests see no server.
struct UpdateSection {
    explicit UpdateSection(const links::UpdateSettings& settings)
    {
        testutil::windowSettingsFolder();
        write(settings);
    }
    // Also runs when an ASSERT leaves the test early, so a failed test does not hand its server on
    // to the next one.
    ~UpdateSection() { write({}); }
    static void write(const links::UpdateSettings& settings)
    {
        SettingsFile file(settingsPath());
        // The existing document is loaded and changed, not replaced by a new one, so what else it
        // holds goes back into the file.
        IniDocument doc = file.load();
        links::writeUpdateSettings(doc, settings);
        file.save(doc);
    }
};

// The two lists run in parallel: entry i of both belongs to the same question.
struct Asked {
    QStringList texts;
    QList<bool> offers;
};

// Puts a recorder in place of the question box, so no test waits for a click. It holds asked by
// reference, so asked has to exist for as long as a question can come.
void recordBoxes(VersionCheckCommand& command, Asked& asked)
{
    command.askNewVersion = [&asked](const QString& text, bool offer) {
        asked.texts << text;
        asked.offers << offer;
        // The question is answered with no, so the test ends at the box.
        return false;
    };
}

} // namespace

TEST(VersionCheckCommand, WithoutAServerTheStatusBarSaysSoAndNothingConnects)
{
    UpdateSection section({});
    PageHostDouble host;
    VersionCheckCommand command(host);
    host.command(QStringLiteral("VersionsCheck1"))->trigger();
    // Asked straight after the trigger, without running the event loop: a check that had been
    // started would still be under way here.
    EXPECT_FALSE(command.check().isUnderWay());
    EXPECT_EQ(host.statusTexts, QStringList{QStringLiteral("Kein Update-Server eingestellt")});
}

TEST(VersionCheckCommand, ResultsReachTheStatusBarOrTheBox)
{
    // "000" reads as 0, which is newer than no build. The two rows with "Build 142" differ only in
    // the homepage, and that alone decides whether the box offers to open it.
    const struct {
        QByteArray answer;
        const char* homepage;
        const char* status; // empty: the box instead
        bool offer;
    } cases[] = {
        {"000", "", "Your Version is uptodate!", false},
        {"Build 142", "", "", false},
        {"Build 142", "https://example.org/", "", true},
    };
    for (const auto& c : cases) {
        AnswerServer server(AnswerServer::AnswerAfterRequest, c.answer);
        UpdateSection section({QStringLiteral("127.0.0.1:%1").arg(server.port()), QString::fromLatin1(c.homepage), {}});
        PageHostDouble host;
        VersionCheckCommand command(host);
        Asked asked;
        recordBoxes(command, asked);
        QSignalSpy done(&command.check(), &links::VersionCheck::finished);
        host.command(QStringLiteral("VersionsCheck1"))->trigger();
        ASSERT_TRUE(done.wait(20000));
        // An empty status text marks the rows that expect the box; the others must show their text
        // and ask nothing.
        if (*c.status) {
            EXPECT_EQ(host.statusTexts, QStringList{QString::fromLatin1(c.status)});
            EXPECT_TRUE(asked.texts.isEmpty());
        } else {
            ASSERT_EQ(asked.texts.size(), 1);
            EXPECT_TRUE(asked.texts.first().startsWith(QStringLiteral("A new Version is available (Build 142)")));
            EXPECT_EQ(asked.offers.first(), c.offer);
            // Without a homepage the text must leave out the question about connecting to it, not
            // just the offer.
            EXPECT_EQ(asked.texts.first().contains(QStringLiteral("homepage")), c.offer);
        }
    }
}

TEST(VersionCheckCommand, NoConnectionGoesToTheStatusBar)
{
    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    // The server is set but refuses the connection, so this takes the path through the finished
    // signal, unlike the test without a server.
    UpdateSection section({QStringLiteral("127.0.0.1:%1").arg(refusing.port()), {}, {}});
    PageHostDouble host;
    VersionCheckCommand command(host);
    QSignalSpy done(&command.check(), &links::VersionCheck::finished);
    host.command(QStringLiteral("VersionsCheck1"))->trigger();
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(host.statusTexts, QStringList{QStringLiteral("No Connection")});
}

TEST(VersionCheckCommand, StartUpCheckNeedsTheOptionAServerAndTheNetwork)
{
    AnswerServer server(AnswerServer::AnswerAfterRequest, "141");
    // Each of the first three rows lacks one condition; only the last has them all and may
    // connect.
    const struct {
        bool checkversion;
        bool serverSet;
        bool online;
        bool connects;
    } cases[] = {
        {false, true, true, false},
        {true, false, true, false},
        {true, true, false, false},
        {true, true, true, true},
    };
    for (const auto& c : cases) {
        UpdateSection section({c.serverSet ? QStringLiteral("127.0.0.1:%1").arg(server.port()) : QString(), {}, {}});
        PageHostDouble host;
        host.opts.checkversion = c.checkversion;
        VersionCheckCommand command(host);
        int onlineTests = 0;
        // Counts the calls as well as answering: the network is to be asked about only after the
        // option and the server have been found, so the first two rows expect 0 calls and the
        // third expects 1.
        command.online = [&] {
            ++onlineTests;
            return c.online;
        };
        host.window.show(); // the first showing starts it
        // Read before the event loop runs again, so the check has to start within show() itself.
        // The last row does not wait for a verdict.
        EXPECT_EQ(command.check().isUnderWay(), c.connects);
        EXPECT_EQ(onlineTests, c.checkversion && c.serverSet ? 1 : 0);
        host.window.hide();
        host.window.show(); // only the first showing counts
        EXPECT_EQ(onlineTests, c.checkversion && c.serverSet ? 1 : 0);
    }
}

TEST(VersionCheckCli, ExitStatusTellsTheVerdict)
{
    // Exit code 1 means a newer version and 0 none; the failures further down give 2. "Build
    // 99999" is judged by its last three digits, 999, yet printed whole.
    const struct {
        QByteArray answer;
        int exitCode;
        const char* line;
    } cases[] = {
        {"Build 99999", 1, "A new Version is available (Build 99999)"},
        {"000", 0, "Your Version is uptodate!"},
    };
    for (const auto& c : cases) {
        AnswerServer server(AnswerServer::AnswerAfterRequest, c.answer);
        QTemporaryDir settings;
        QProcess cli;
        cli.start(QStringLiteral(QUILLBECK_CLI_PATH),
                  {QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("version-check"),
                   QStringLiteral("--server"), QStringLiteral("127.0.0.1:%1").arg(server.port())});
        QSignalSpy finished(&cli, &QProcess::finished);
        ASSERT_TRUE(finished.wait(60000)); // the server answers from this event loop
        EXPECT_EQ(cli.exitCode(), c.exitCode);
        EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardOutput()).contains(QString::fromLatin1(c.line)));
    }
    QTemporaryDir settings;
    // From here on runCli will do, as no server in this process has to answer while the child
    // runs. The first call has neither a --server option nor a server in its fresh settings.
    const auto none = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("version-check")});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.contains("No update server set"));

    const RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    const auto refused = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(),
                                           QStringLiteral("version-check"), QStringLiteral("--server"),
                                           QStringLiteral("127.0.0.1:%1").arg(refusing.port())});
    EXPECT_EQ(refused.exitCode, 2);
    // Same exit code as without a server, so only the error text tells the two apart.
    EXPECT_TRUE(refused.err.contains("No Connection"));
}
