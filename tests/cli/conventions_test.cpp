// The command line's manners: usage errors on stderr with status 2, the
// short options of the window program, output that could not be written
// never passing for success, and option keys that say what they are.
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program with stdout going to /dev/full (every write fails with ENOSPC)
// or into a pipe whose reader has already gone.
testutil::CliResult runIntoBrokenOutput(const QStringList& args, bool pipe)
{
    // This result goes back unfilled when the program does not start or does not end in time, so
    // the caller's check for the error message fails then.
    testutil::CliResult r;
    QProcess p;
    p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    if (pipe) {
        // The reading end is closed before the program starts, so every
        // write to the pipe fails, however soon the program writes.
        const QString script = QStringLiteral(
            "import os, subprocess, sys\n"
            "r, w = os.pipe()\n"
            "os.close(r)\n"
            "done = subprocess.run(sys.argv[1:], stdout=w, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)\n"
            "sys.stdout.buffer.write(done.stderr)\n"
            "sys.exit(done.returncode if done.returncode >= 0 else 128 - done.returncode)\n");
        // The program's path and arguments become sys.argv[1:]. Its stderr comes back through the
        // script's stdout. A program killed by a signal has a negative return code, which the
        // script turns into 128 plus the signal: SIGPIPE, 13, gives 141 and cannot be taken for
        // the expected 1.
        p.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script, QStringLiteral(QUILLBECK_CLI_PATH)} + args);
    } else {
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        // With an empty stdin the program cannot sit waiting for input.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(QUILLBECK_CLI_PATH), args);
    }
    if (!p.waitForFinished(120000))
        return r;
    // A crash has no exit code of its own, so it is reported as -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = pipe ? p.readAllStandardOutput() : p.readAllStandardError();
    return r;
}

// A caption as the manual page's source spells it: groff reads no UTF-8.
QByteArray asRoff(QString text)
{
    // Each letter becomes a roff escape of "\(" and two characters, so "für" turns into "f\(:ur".
    // A letter missing from this table would stay UTF-8 and fail to match the page; a caption that
    // brings in a new one needs a row here.
    const struct {
        const char* letter;
        const char* name;
    } names[] = {{"ä", ":a"}, {"ö", ":o"}, {"ü", ":u"}, {"Ä", ":A"}, {"Ö", ":O"}, {"Ü", ":U"}, {"ß", "ss"}};
    for (const auto& [letter, name] : names)
        text.replace(QString::fromUtf8(letter), QStringLiteral("\\(") + QLatin1String(name));
    return text.toUtf8();
}

} // namespace

TEST(CliConventions, AUsageErrorGoesToStderrWithStatusTwo)
{
    // The first case is the bare program without arguments. The others lack a subcommand or a
    // value, or name a command or option that does not exist.
    const QStringList cases[] = {
        {},
        {QStringLiteral("no-such-command")},
        {QStringLiteral("tags")},
        {QStringLiteral("cddb")},
        {QStringLiteral("names-from")},
        {QStringLiteral("desktop")},
        {QStringLiteral("desktop"), QStringLiteral("register"), QStringLiteral("--sideways")},
        {QStringLiteral("options"), QStringLiteral("set"), QStringLiteral("trenner_Text")},
    };
    for (const QStringList& args : cases) {
        const testutil::CliResult r = testutil::runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        // Stdout has to stay empty, so a script that captures it never takes a usage text for a
        // result.
        EXPECT_EQ(r.out, QByteArray()) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty()) << args.join(u' ').toStdString();
    }
}

TEST(CliConventions, ShortOptionsAreTheWindowPrograms)
{
    const testutil::CliResult version = testutil::runCli({QStringLiteral("--version")});
    ASSERT_EQ(version.exitCode, 0);
    // Only the program's name is compared, so a new version number does not break the test.
    EXPECT_TRUE(version.out.startsWith("mp3quillbeck-cli ")) << version.out.constData();
    const testutil::CliResult shortVersion = testutil::runCli({QStringLiteral("-V")});
    EXPECT_EQ(shortVersion.exitCode, 0);
    // Comparing the whole output shows that the short option does the same as the long one, not
    // merely that it is accepted.
    EXPECT_EQ(shortVersion.out, version.out);
    const testutil::CliResult help = testutil::runCli({QStringLiteral("--help")});
    const testutil::CliResult shortHelp = testutil::runCli({QStringLiteral("-h")});
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    EXPECT_TRUE(help.out.contains("-V, --version")) << help.out.constData();
}

TEST(CliConventions, OutputThatCannotBeWrittenIsAFailure)
{
    QTemporaryDir dir;
    // QFile::copy creates no folders, so the target folder has to be there first. The file lies
    // one level below the folder that is later passed with -r.
    QDir().mkpath(dir.filePath(QStringLiteral("music/cd")));
    ASSERT_TRUE(QFile::copy(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")),
                            dir.filePath(QStringLiteral("music/cd/a.mp3"))));
    const QString settings = QStringLiteral("--settings-dir=") + dir.filePath(QStringLiteral("settings"));
    // Long and short outputs are both here: a short text can fit in a buffer whole, so its failure
    // may not show until the buffer is flushed.
    const QStringList cases[] = {
        {settings, QStringLiteral("tags"), QStringLiteral("show"), QStringLiteral("-r"), dir.filePath(QStringLiteral("music"))},
        {settings, QStringLiteral("options"), QStringLiteral("--describe")},
        {QStringLiteral("--help")},
        {QStringLiteral("--version")},
    };
    // Four cases on two kinds of broken output make eight runs.
    for (const bool pipe : {false, true}) {
        for (const QStringList& args : cases) {
            const testutil::CliResult r = runIntoBrokenOutput(args, pipe);
            const std::string what = (pipe ? "closed pipe: " : "/dev/full: ") + args.join(u' ').toStdString();
            // Status 1 keeps a failed write apart from a usage error, which is 2.
            EXPECT_EQ(r.exitCode, 1) << what << r.err.constData();
            // The reason after the colon is left open, since a full device and a closed pipe
            // report different errors.
            EXPECT_TRUE(r.err.contains("mp3quillbeck-cli: cannot write the output: ")) << what << r.err.constData();
        }
    }
}

// Every key with the caption and page it has in the options dialog, in
// German and in English; the manual page carries the same table.
TEST(CliConventions, OptionKeysAreDescribedHereAndInTheManualPage)
{
    QTemporaryDir dir;
    const QString settings = QStringLiteral("--settings-dir=") + dir.path();
    // The plain listing gives key=value lines. Only the part before the first "=" is kept below,
    // so a value may itself contain "=".
    const testutil::CliResult keys = testutil::runCli({settings, QStringLiteral("options")});
    const testutil::CliResult described = testutil::runCli({settings, QStringLiteral("options"), QStringLiteral("--describe")});
    ASSERT_EQ(described.exitCode, 0) << described.err.constData();
    const QStringList lines = QString::fromUtf8(described.out).split(u'\n', Qt::SkipEmptyParts);
    QStringList describedKeys;
    for (const QString& line : QString::fromUtf8(keys.out).split(u'\n', Qt::SkipEmptyParts))
        describedKeys << line.section(u'=', 0, 0);
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(lines.size(), describedKeys.size());
    EXPECT_TRUE(lines.contains(QString::fromUtf8("CheckBox3_Checked\tAllgemeines: Programm nur einmal starten\t"
                                                 "General: Run only one copy of the program")))
        << described.out.constData();
    // The page is read from its source template in the source tree, not from an installed copy.
    const QByteArray page = testutil::readAll(QStringLiteral(QUILLBECK_TEST_DATA "/../../dist/man/mp3quillbeck-cli.1.in"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines.at(i).split(u'\t');
        // A line is key, German caption and English caption, separated by tabs; a tab inside a
        // caption would break the count.
        ASSERT_EQ(fields.size(), 3) << lines.at(i).toStdString();
        EXPECT_EQ(fields.first(), describedKeys.at(i));
        // For CheckBox3_Checked this is ".TP", ".B CheckBox3_Checked", the German caption, ".br"
        // and the English caption, each on its own line. The match is byte for byte, so a new or
        // reworded option has to be changed in the page as well. A missing entry does not end the
        // loop, so one run names them all.
        const QByteArray entry = ".TP\n.B " + fields.at(0).toUtf8() + "\n" + asRoff(fields.at(1)) + "\n.br\n"
                                 + asRoff(fields.at(2)) + "\n";
        EXPECT_TRUE(page.contains(entry)) << "the manual page lacks:\n" << entry.constData();
    }
}
