// Run from a folder whose name is not UTF-8, a relative argument would be
// joined to the U+FFFD namesake of that folder: another folder.
#include "clichild.h"

#include <QDir>
#include <QScopeGuard>
#include <unistd.h>

using namespace undotest;

TEST(UnreadableCurrentFolder, RelativeArgumentsAreRefusedAndNothingMoves)
{
    QTemporaryDir root;
    QTemporaryDir settings;
    // The byte 0xFF never occurs in UTF-8, so decoding this name yields U+FFFD, which is exactly
    // the name of the second folder.
    const QByteArray real = QFile::encodeName(root.path()) + "/d\xff";
    const QString namesake = root.path() + QStringLiteral("/d\uFFFD");
    ASSERT_EQ(::mkdir(real.constData(), 0755), 0);
    // Declared after root, so it runs before root's own cleanup and deletes the tree by its raw
    // byte names.
    const auto removeRaw = qScopeGuard([&root] { testutil::removeRawTree(QFile::encodeName(root.path())); });
    ASSERT_TRUE(QDir().mkpath(namesake));
    const QByteArray inReal = real + "/x.mp3";
    FILE* f = std::fopen(inReal.constData(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    testutil::writeAll(namesake + QStringLiteral("/x.mp3"), "someone else's");

    QProcess cli;
    // Runs in the child before the program starts, so the test's own working folder does not
    // change.
    cli.setChildProcessModifier([real] { (void)::chdir(real.constData()); });
    const int status = runCli(cli, settings.path(),
                              {QStringLiteral("actions"), QStringLiteral("--case"), QStringLiteral("upper"),
                               QStringLiteral("--yes"), QStringLiteral("x.mp3")});
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(err.contains(QStringLiteral("not valid UTF-8"))) << err.toStdString();
    // Had the argument been joined to the decoded folder name, this file would have become X.MP3.
    EXPECT_TRUE(QFile::exists(namesake + QStringLiteral("/x.mp3")));
    EXPECT_FALSE(QFile::exists(namesake + QStringLiteral("/X.MP3")));
    // Checked by raw bytes, since a QString cannot carry this folder name.
    EXPECT_EQ(::access(inReal.constData(), F_OK), 0);

    // Absolute paths are still taken from there.
    QProcess absolute;
    absolute.setChildProcessModifier([real] { (void)::chdir(real.constData()); });
    // An absolute path needs no joining to the current folder, so the same action succeeds and
    // renames the namesake's file.
    EXPECT_EQ(runCli(absolute, settings.path(),
                     {QStringLiteral("actions"), QStringLiteral("--case"), QStringLiteral("upper"), QStringLiteral("--yes"),
                      namesake + QStringLiteral("/x.mp3")}),
              0)
        << absolute.readAllStandardError().constData();
    EXPECT_TRUE(QFile::exists(namesake + QStringLiteral("/X.MP3")));
}
