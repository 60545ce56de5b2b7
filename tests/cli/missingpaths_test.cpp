// A path that names nothing: every command that changes files refuses the
// whole selection before touching any file; listing commands list what is
// there and name the rest. One wording everywhere.
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh folder with one real file, keep, and a path, missing, at which nothing is
// ever created.
class MissingPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no command is run on an
        // invalid folder.
        ASSERT_TRUE(tmp.isValid());
        QDir(tmp.path()).mkpath(QStringLiteral("settings"));
        keep = tmp.filePath(QStringLiteral("a_b.mp3"));
        missing = tmp.filePath(QStringLiteral("gone.mp3"));
        testutil::writeAll(keep, kKeep);
    }
    testutil::CliResult cli(const QStringList& args) const
    {
        return testutil::runCliIn(tmp.filePath(QStringLiteral("settings")), args);
    }
    // The folder's names besides the settings folder.
    QStringList names() const
    {
        // Hidden names are included so that a leftover temporary file with a leading dot would be
        // noticed too.
        QStringList n = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        n.removeAll(QStringLiteral("settings"));
        return n;
    }

    // 300 bytes of filler are followed by an ID3v1 tag: 3 for "TAG", 30 for the title padded with
    // zeros, 94 zeros and one last byte make its 128. The title gives the commands something to
    // read.
    const QByteArray kKeep = QByteArray(300, 'x') + "TAG" + QByteArray("Title").leftJustified(30, '\0')
                             + QByteArray(94, '\0') + '\xff';
    QTemporaryDir tmp;
    QString keep;
    QString missing;
};

} // namespace

TEST_F(MissingPaths, ChangingCommandsRefuseTheWholeSelection)
{
    // The playlist would be written into the watched folder, so names() would show it.
    const QString playlist = tmp.filePath(QStringLiteral("list.m3u"));
    // --yes answers the question in advance, so the refusal can only come from the missing path.
    // Several commands would have real work on the file: the pattern %S would rename it to its
    // title, and the replacement would turn a_b into "a b".
    const QList<QStringList> commands{
        {QStringLiteral("tag2name"), QStringLiteral("--pattern"), QStringLiteral("%S"), QStringLiteral("--yes")},
        {QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%S"), QStringLiteral("--yes")},
        {QStringLiteral("actions"), QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen"),
         QStringLiteral("--yes")},
        {QStringLiteral("regex"), QStringLiteral("--pair"), QStringLiteral("_"), QStringLiteral("-"),
         QStringLiteral("--yes")},
        {QStringLiteral("joliet"), QStringLiteral("--yes")},
        {QStringLiteral("strip-wav"), QStringLiteral("--yes")},
        {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("New"),
         QStringLiteral("--yes")},
        {QStringLiteral("tags"), QStringLiteral("remove"), QStringLiteral("all"), QStringLiteral("--yes")},
        {QStringLiteral("playlist"), QStringLiteral("write"), QStringLiteral("--output"), playlist},
    };
    for (const QStringList& command : commands) {
        // The existing file comes first, so a command that worked through the paths one by one
        // would have changed it before reaching the missing one.
        const testutil::CliResult r = cli(command + QStringList{keep, missing});
        const std::string what = command.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.exitCode, 2) << what << "\n" << r.err.constData();
        EXPECT_TRUE(r.err.contains(QByteArray(missing.toUtf8() + ": no such file or folder"))) << what << "\n"
                                                                                                << r.err.constData();
        EXPECT_EQ(testutil::readAll(keep), kKeep) << what;
        // Unchanged bytes alone would not rule out extra files, so the folder's names are compared
        // as well.
        EXPECT_EQ(names(), QStringList{QStringLiteral("a_b.mp3")}) << what;
    }
}

TEST_F(MissingPaths, ListingCommandsListWhatIsThereAndNameTheRest)
{
    for (const QString& command : {QStringLiteral("info"), QStringLiteral("tags")}) {
        QStringList args{command};
        if (command == QLatin1String("tags"))
            args << QStringLiteral("show");
        // Here the missing path comes first, so the command has to go on past it to list the
        // other.
        const testutil::CliResult r = cli(args + QStringList{missing, keep});
        // Status 1 says that part of the work was done, unlike the 2 of a refused selection.
        EXPECT_EQ(r.exitCode, 1) << command.toStdString();
        EXPECT_TRUE(r.err.contains(QByteArray(missing.toUtf8() + ": no such file or folder\n")))
            << command.toStdString() << "\n" << r.err.constData();
        if (command == QLatin1String("tags")) {
            EXPECT_TRUE(r.out.contains("title: Title")) << r.out.constData();
        }
    }
}
