// The report byte for byte: order, folder lines, the lines of odd files,
// the code page, and what a failed write leaves behind.
#include "../undo/clichild.h"

#include "ordinaryuser.h"
#include "playlist/report.h"

#include <unistd.h>

using namespace undotest;

namespace {

const QByteArray kHeader = "Filename;Filesize;Songlength;Mpeg-Type;Encoder\r\n";
// All that follows the name in the line of a copied fixture, from the first semicolon to the line
// end, so name + kCbrFields is a whole line.
const QByteArray kCbrFields = ";33017;00:00:02;Mpeg 1.0 Layer III 128kbit;Encoder nicht erkannt\r\n";

class Report : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Written reports go here, outside the folder being read, so that they cannot become entries
    // of the next report.
    QTemporaryDir out;

    QString p(const QString& rel) const { return dir.path() + QLatin1Char('/') + rel; }
    QByteArray local(const QString& rel) const { return p(rel).toUtf8(); }
    // Makes the folders in between as needed. QFile::copy does not overwrite, so a name used twice
    // keeps its first file.
    void mp3(const QString& rel) const
    {
        QDir().mkpath(QFileInfo(p(rel)).absolutePath());
        QFile::copy(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")), p(rel));
    }
    // Within the fixture report() means this method, yet report:: still finds the namespace,
    // because a name before :: is looked up only among namespaces and types.
    QByteArray report(const QString& mask = QStringLiteral("*.mp3")) const
    {
        return report::buildReport(dir.path(), FileMask(mask));
    }
};

} // namespace

// "b.mp3" is made first, so the order of creation cannot pass for the order by name. The folder
// line has a blank line before it.
TEST_F(Report, AFolderWithTwoFilesListsThemInNameOrder)
{
    mp3(QStringLiteral("b.mp3"));
    mp3(QStringLiteral("a.mp3"));
    EXPECT_EQ(report(), kHeader + "\r\n" + dir.path().toUtf8() + "\r\n" + "a.mp3" + kCbrFields + "b.mp3" + kCbrFields);
}

TEST_F(Report, ASubfolderStandsWhereItsNameSortsWithItsContentsBehindIt)
{
    for (const char* name : {"a.mp3", "C.mp3", "B c.mp3", "B/x.mp3", "B/Deep/y.mp3"})
        mp3(QString::fromUtf8(name));
    // "B c.mp3" sorts after the folder "B" and everything in it: a name that
    // merely starts like the folder never lands among its contents.
    const QByteArray f = kCbrFields;
    // Case is ignored: "C.mp3" would otherwise stand before "a.mp3". "Deep" sorts before "x.mp3",
    // so its contents come first, and "x.mp3" then follows "y.mp3" directly: no folder line is
    // repeated on the way back up to "B".
    const QByteArray expected = kHeader + "\r\n" + dir.path().toUtf8() + "\r\n" + "a.mp3" + f + "\r\n"
                                + local(QStringLiteral("B")) + "\r\n" + "\r\n" + local(QStringLiteral("B/Deep"))
                                + "\r\n" + "y.mp3" + f + "x.mp3" + f + "B c.mp3" + f + "C.mp3" + f;
    EXPECT_EQ(report(), expected);
}

TEST_F(Report, FilesWithoutMpegAudioAreLeftOutAndTheMaskChoosesWhatIsRead)
{
    testutil::writeAll(p(QStringLiteral("plain text.mp3")), QByteArray("just some words, no frame header at all\n"));
    testutil::writeAll(p(QStringLiteral("empty.mp3")), QByteArray());
    QFile::copy(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")), p(QStringLiteral("audio.bin")));
    const QByteArray top = kHeader + "\r\n" + dir.path().toUtf8() + "\r\n";
    EXPECT_EQ(report(), top);
    // With "*" the text file and the empty one match as well but are still left out, while
    // "audio.bin" is listed: the content decides, not the extension.
    EXPECT_EQ(report(QStringLiteral("*")), top + "audio.bin" + kCbrFields);
}

// The euro sign is the byte 0x80 in this code page, and a character it lacks, such as the omega,
// becomes "?". The literal is split after \xDF because the "e" behind it would be read as another
// hex digit.
TEST_F(Report, LinesAreWindows1252WithoutQuoting)
{
    struct Case {
        QString name;
        QByteArray line;
    };
    const Case cases[] = {
        {QString::fromUtf8("Grüße €.mp3"), QByteArray("Gr\xFC\xDF" "e \x80.mp3") + kCbrFields},
        {QString::fromUtf8("Ωmega.mp3"), QByteArray("?mega.mp3") + kCbrFields},
        {QStringLiteral("a;b.mp3"), QByteArray("a;b.mp3") + kCbrFields}, // six fields, as the format has it
    };
    TMPEGData cbr;
    ASSERT_EQ(readMpegInfo(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")), cbr), 0);
    for (const Case& c : cases)
        EXPECT_EQ(report::fileLine(c.name, 0, cbr), c.line) << c.name.toStdString();
}

// The second argument of fileLine() outranks the data: with EACCES the filled values are ignored
// and zeros written, with -1 there is no line at all. The second half gets the same zero line from
// a real file on disk.
TEST_F(Report, AFileThatCannotBeOpenedGetsTheZeroValues)
{
    TMPEGData filled;
    ASSERT_EQ(readMpegInfo(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")), filled), 0);
    const QByteArray zero = "locked.mp3;0;00:00:00;Mpeg Unknown Layer Unknown 0kbit;Encoder nicht erkannt\r\n";
    EXPECT_EQ(report::fileLine(QStringLiteral("locked.mp3"), EACCES, filled), zero);
    EXPECT_EQ(report::fileLine(QStringLiteral("gone.mp3"), -1, filled), QByteArray());

    mp3(QStringLiteral("locked.mp3"));
    QFile::setPermissions(p(QStringLiteral("locked.mp3")), QFileDevice::WriteOwner);
    QByteArray written;
    {
        // Root may read a file whatever its permission bits say, so the report has to be built as
        // an ordinary user. The block ends that before the comparison, which is why the result is
        // declared outside.
        AsOrdinaryUser user({dir.path(), p(QStringLiteral("locked.mp3"))});
        ASSERT_TRUE(user.ok());
        written = report();
    }
    EXPECT_EQ(written, kHeader + "\r\n" + dir.path().toUtf8() + "\r\n" + zero);
}

// An empty path yields the header alone, without even the blank line and folder line that a folder
// with no audio gets.
TEST_F(Report, NoFolderIsNotTheRootOfTheFileSystem)
{
    EXPECT_TRUE(report::reportEntries(QString(), FileMask()).isEmpty());
    EXPECT_EQ(report::buildReport(QString(), FileMask()), kHeader);
}

TEST_F(Report, ManyFilesReadOnSeveralThreadsKeepTheirOrder)
{
    for (int i = 0; i < 300; ++i)
        mp3(QStringLiteral("d%1/%2.mp3").arg(i % 7).arg(i, 3, 10, QLatin1Char('0')));
    // The run on one thread is the reference for the run on four. The names spread over seven
    // folders: i = 8 becomes "d1/008.mp3".
    const QByteArray one = report::buildReport(dir.path(), FileMask(QStringLiteral("*.mp3")), 1);
    EXPECT_EQ(report::buildReport(dir.path(), FileMask(QStringLiteral("*.mp3")), 4), one);
    // One header line, a blank line and a path for the top folder, the same two for each of the
    // folders d0 to d6, and 300 files: 317 line ends.
    EXPECT_EQ(one.count("\r\n"), 1 + 2 + 7 * 2 + 300);
}

// writeReport() returns an empty text on success and a message on failure. The second call has to
// bring in "b.mp3", and a missing target folder is an error, not something to be made.
TEST_F(Report, WriteReportCreatesReplacesWholeAndNamesTheFailure)
{
    mp3(QStringLiteral("a.mp3"));
    const QString target = out.filePath(QStringLiteral("report.txt"));
    EXPECT_EQ(report::writeReport(target, dir.path(), FileMask(QStringLiteral("*.mp3"))), QString());
    EXPECT_EQ(testutil::readAll(target), report());
    mp3(QStringLiteral("b.mp3"));
    EXPECT_EQ(report::writeReport(target, dir.path(), FileMask(QStringLiteral("*.mp3"))), QString());
    EXPECT_EQ(testutil::readAll(target), report());
    EXPECT_FALSE(report::writeReport(out.filePath(QStringLiteral("missing/report.txt")), dir.path(),
                                     FileMask(QStringLiteral("*.mp3")))
                     .isEmpty());
}

TEST_F(Report, CliWritesToStdoutOrAFileAndAFullDiskKeepsWhatWasWritten)
{
    QTemporaryDir settings;
    // Each of these lines has 72 bytes, so the 40 files alone give 2880, more than either limit
    // used below.
    for (int i = 0; i < 40; ++i)
        mp3(QStringLiteral("%1.mp3").arg(i, 2, 10, QLatin1Char('0')));
    const QByteArray whole = report();
    const auto toStdout = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("report"), dir.path()});
    EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err.constData();
    EXPECT_EQ(toStdout.out, whole);

    const QString target = out.filePath(QStringLiteral("r.txt"));
    QProcess limited;
    // This runCli() takes the process and a limit on top. A new file that hits the limit keeps its
    // first 1000 bytes, and the exit code is 1.
    EXPECT_EQ(runCli(limited, settings.path(), {QStringLiteral("report"), QStringLiteral("--output"), target, dir.path()}, 1000),
              1);
    EXPECT_TRUE(QString::fromUtf8(limited.readAllStandardError()).startsWith(target + QStringLiteral(": ")));
    EXPECT_EQ(testutil::readAll(target), whole.left(1000));

    // An existing report is kept unless --yes, and then replaced only whole.
    const auto refused = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("report"),
                                           QStringLiteral("--output"), target, dir.path()});
    // Refusing to overwrite gives 2, unlike the 1 of a write that failed.
    EXPECT_EQ(refused.exitCode, 2);
    QProcess replacing;
    EXPECT_EQ(runCli(replacing, settings.path(),
                     {QStringLiteral("report"), QStringLiteral("--output"), target, QStringLiteral("--yes"), dir.path()},
                     2000),
              1);
    // The failed replacement leaves the old 1000 bytes. Had it been written in place, the file
    // would now hold the first 2000.
    EXPECT_EQ(testutil::readAll(target), whole.left(1000));
    QProcess unlimited;
    EXPECT_EQ(runCli(unlimited, settings.path(),
                     {QStringLiteral("report"), QStringLiteral("--output"), target, QStringLiteral("--yes"), dir.path()}),
              0);
    EXPECT_EQ(testutil::readAll(target), whole);
}
