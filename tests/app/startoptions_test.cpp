// What the desktop program answers on its command line before it opens a
// window: --help and --version, and a language pack given by its name.
#include "config/languagepack.h"

#include "../testutil.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(StartOptions, HelpAndVersionPrintAndExitWithoutAWindow)
{
    const struct {
        const char* option;
        const char* starts;
        const char* holds;
    } cases[] = {{"--help", "Usage: mp3quillbeck ", "--settings-dir DIR"},
                 {"-h", "Usage: mp3quillbeck ", "-L PACK"},
                 {"--version", "mp3quillbeck " QUILLBECK_VERSION "\n", "\nLicense: GPL-3.0-or-later "},
                 {"-V", "mp3quillbeck ", "GPL-3.0-or-later"}};
    for (const auto& c : cases) {
        QProcess p;
        // No display at all: the answer must not need one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QUILLBECK_GUI_PATH), {QString::fromLatin1(c.option)});
        ASSERT_TRUE(p.waitForFinished(60000)) << c.option;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.option;
        EXPECT_EQ(p.exitCode(), 0) << c.option << p.readAllStandardError().constData();
        const QByteArray out = p.readAllStandardOutput();
        EXPECT_TRUE(out.startsWith(c.starts)) << c.option << out.constData();
        EXPECT_TRUE(out.contains(c.holds)) << c.option << out.constData();
    }
}

TEST(StartOptions, LanguageGivenByNameFindsThePack)
{
    QTemporaryDir first;
    QTemporaryDir second;
    testutil::writeAll(second.filePath(QStringLiteral("English.qlp")), "x");
    const QStringList folders{first.path(), second.path()};
    EXPECT_EQ(langpack::packPathFor(QStringLiteral("English"), folders), second.filePath(QStringLiteral("English.qlp")));
    EXPECT_EQ(langpack::packPathFor(QStringLiteral("english"), folders), second.filePath(QStringLiteral("English.qlp")));
    // A file given by its path is taken as it is; an unknown name stays as given.
    const QString own = first.filePath(QStringLiteral("mine.qlp"));
    testutil::writeAll(own, "x");
    EXPECT_EQ(langpack::packPathFor(own, folders), own);
    EXPECT_EQ(langpack::packPathFor(QStringLiteral("Klingon"), folders), QStringLiteral("Klingon"));
    EXPECT_EQ(langpack::settleStartPath(true, folders, std::nullopt, QStringLiteral("English")),
              second.filePath(QStringLiteral("English.qlp")));
}
