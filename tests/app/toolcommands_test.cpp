// The Tools commands "Joliet kompatibel machen" and "Report erzeugen" as the
// window runs them: the chosen files of the Explorer-style list, the shown
// folder, errors.
#include "playlist/ui/reportcommand.h"
#include "rename/ui/jolietcommand.h"

#include "../pagehostdouble.h"
#include "../testutil.h"
#include "config/appfolder.h"
#include "playlist/report.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ToolCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        setAppFolder(tmp.path() + QStringLiteral("/settings"));
        QDir().mkpath(tmp.path() + QStringLiteral("/settings"));
        QDir().mkpath(music());
    }
    QString music() const { return tmp.path() + QStringLiteral("/music"); }
    QString m(const QString& name) const { return music() + QLatin1Char('/') + name; }

    QTemporaryDir tmp;
    PageHostDouble host;
};

} // namespace

TEST_F(ToolCommands, JolietShortensTheChosenFilesOrSaysThatNothingIsChosen)
{
    // Building the command is what makes its action known to the host, so this must come before
    // the lookup by name.
    JolietCommand command(host);
    ASSERT_TRUE(host.command(QStringLiteral("Jolietkompatibelmachen1")));
    host.command(QStringLiteral("Jolietkompatibelmachen1"))->trigger();
    EXPECT_EQ(host.nothingSelected, 1);

    // Only short names: said in the status bar, nothing renamed.
    testutil::writeAll(m(QStringLiteral("short.mp3")), "s");
    host.selection = {m(QStringLiteral("short.mp3"))};
    host.command(QStringLiteral("Jolietkompatibelmachen1"))->trigger();
    ASSERT_EQ(host.statusTexts.size(), 1);
    EXPECT_TRUE(host.statusTexts.first().startsWith(QStringLiteral("Alle Namen sind Joliet-kompatibel")));
    EXPECT_TRUE(host.undo().log().headers().isEmpty());
    // Set back to zero so that the count checked below belongs to the renaming run alone.
    host.refreshes = 0;

    // 70 letters and ".mp3" make 74 characters; the expected name has 60 letters and the same
    // ending, 64 in all.
    const QString longName = QString(70, u'L') + QStringLiteral(".mp3");
    testutil::writeAll(m(longName), "l");
    host.selection = {m(longName)};
    host.command(QStringLiteral("Jolietkompatibelmachen1"))->trigger();
    EXPECT_EQ(testutil::readAll(m(QString(60, u'L') + QStringLiteral(".mp3"))), "l");
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.undo().log().headers().size(), 1);
}

TEST_F(ToolCommands, ReportWritesTheShownFolderOrShowsTheSystemsMessage)
{
    ReportCommand command(host);
    ASSERT_TRUE(host.command(QStringLiteral("Reporterzeugen1")));
    QFile::copy(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")), m(QStringLiteral("a.mp3")));
    host.selection = {m(QStringLiteral("a.mp3"))};
    const QString target = tmp.path() + QStringLiteral("/report.txt");
    command.writeTo(target);
    EXPECT_EQ(testutil::readAll(target), report::buildReport(music(), FileMask(QStringLiteral("*.*"))));
    EXPECT_TRUE(host.recordingPrompt.errors.isEmpty());

    // The folder "missing" does not exist, so the file cannot be created; the message must name
    // the path first.
    command.writeTo(tmp.path() + QStringLiteral("/missing/report.txt"));
    ASSERT_EQ(host.recordingPrompt.errors.size(), 1);
    EXPECT_TRUE(host.recordingPrompt.errors.first().startsWith(tmp.path() + QStringLiteral("/missing/report.txt: ")));
}
