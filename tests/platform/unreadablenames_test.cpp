// Names whose bytes are not UTF-8: never acted on under the name they would
// turn into as text (which may belong to another file); reported, left alone.
#include "platform/dirwalk.h"

#include "../testutil.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// "x_" + Latin-1 "ä" + ".mp3": as text it reads "x_\uFFFD.mp3".
const QByteArray kLatin1Name("x_\xE4.mp3");
const QString kLookalike = QStringLiteral("x_\uFFFD.mp3");

// Uses the POSIX calls because a QString path could not carry these bytes. O_EXCL makes the open
// fail if the name is already there. A failed ASSERT leaves only this function, so SetUp() would
// go on to its next line.
void createRaw(const QByteArray& path, const QByteArray& data)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0) << path.constData();
    ASSERT_EQ(::write(fd, data.constData(), size_t(data.size())), data.size());
    ::close(fd);
}

// Asks the system for exactly these bytes, so the lookalike's presence cannot make it true.
bool rawExists(const QByteArray& path)
{
    return ::access(path.constData(), F_OK) == 0;
}

struct CliRun {
    int exitCode;
    QString err;
};

// Runs the CLI through a shell, so that an argument can carry any bytes:
// the shell's printf makes them from octal escapes.
CliRun cliWithRawArgument(const QString& settings, const QString& args, const QString& rawArgument)
{
    QProcess p;
    // After -c, sh takes the CLI's path as $0 and the settings folder as $1. %1 stays unquoted so
    // that it splits into several words, while %2 is a printf format in single quotes: \344 there
    // becomes the byte 0xE4. With exec the exit code is the CLI's own.
    const QString script = QStringLiteral("exec \"$0\" --settings-dir \"$1\" %1 \"$(printf '%2')\"").arg(args, rawArgument);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral(QUILLBECK_CLI_PATH), settings});
    // Closed at once, so a command that reads its standard input meets the end instead of waiting.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

class UnreadableNames : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QTemporaryDir settings;
    // Inside a folder of its own: the temporary folder's name may hold "_".
    QString base() const { return dir.path() + QStringLiteral("/m"); }
    // Only the folder is encoded from text; the name is joined on afterwards as bytes, as it would
    // not survive a trip through QString.
    QByteArray raw() const { return QFile::encodeName(base()) + '/' + kLatin1Name; }
    QString lookalike() const { return base() + QLatin1Char('/') + kLookalike; }
    void SetUp() override
    {
        // The folder has to come first: O_CREAT makes a file but no missing folders.
        QDir().mkpath(base());
        createRaw(raw(), "latin-1 named");
        testutil::writeAll(lookalike(), "the other file");
    }
    // gtest calls this before the fixture's members are destroyed, so the tree is cleared ahead of
    // QTemporaryDir's own removal. The path is handed over as bytes.
    void TearDown() override { testutil::removeRawTree(QFile::encodeName(dir.path())); }
};

} // namespace

TEST(ReadableName, TellsUtf8FromOtherBytes)
{
    EXPECT_TRUE(platform::isReadableName("plain.mp3"));
    EXPECT_TRUE(platform::isReadableName("\xC3\xA4 \xF0\x9F\x98\x80.mp3"));
    // 0xE4 announces a three-byte character, but a dot follows; in the next case 0xC3 announces
    // two bytes and the text ends.
    EXPECT_FALSE(platform::isReadableName("\xE4.mp3"));
    EXPECT_FALSE(platform::isReadableName("\xC3"));
    EXPECT_FALSE(platform::isReadableName("\xED\xA0\x80")); // a surrogate written as UTF-8
    EXPECT_FALSE(platform::isReadableName("\xC0\xAF"));     // overlong
    EXPECT_EQ(platform::describeName(kLatin1Name), QStringLiteral("x_\\xe4.mp3"));
}

// All three commands would alter or rename a file if they took the argument. Read as text, it
// would name the lookalike: the replacement would move that file away and the content check would
// then fail.
TEST_F(UnreadableNames, ArgumentIsRefusedAndNoOtherFileIsTouched)
{
    const QString rawArgument = base() + QStringLiteral("/x_\\344.mp3");
    for (const QString& command : {QStringLiteral("actions --replace Unterstriche:Leerzeichen --yes"),
                                   QStringLiteral("tags remove all"), QStringLiteral("tags write --title T")}) {
        const CliRun r = cliWithRawArgument(settings.path(), command, rawArgument);
        EXPECT_EQ(r.exitCode, 2) << command.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("x_\\xe4.mp3"))) << r.err.toStdString();
        EXPECT_EQ(testutil::readAll(lookalike()), QByteArray("the other file")) << command.toStdString();
        EXPECT_TRUE(rawExists(raw()));
    }
}

// Unlike the refused argument with its exit code 2, a bad entry met on the way gives 1 and the
// other files are still renamed.
TEST_F(UnreadableNames, FolderWalkReportsTheEntryAndRenamesTheRest)
{
    testutil::writeAll(base() + QStringLiteral("/y_z.mp3"), "plain");
    const testutil::CliResult r = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("actions"),
                                                    QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen"),
                                                    QStringLiteral("-r"), QStringLiteral("--yes"), base()});
    const QString err = QString::fromUtf8(r.err);
    EXPECT_EQ(r.exitCode, 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("x_\\xe4.mp3"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("No such file"))) << err.toStdString();
    EXPECT_TRUE(rawExists(raw()));
    // The lookalike is valid UTF-8 in its own right, so it is renamed like "y_z.mp3".
    EXPECT_EQ(testutil::readAll(base() + QStringLiteral("/x \uFFFD.mp3")), QByteArray("the other file"));
    EXPECT_TRUE(QFileInfo::exists(base() + QStringLiteral("/y z.mp3")));
}
