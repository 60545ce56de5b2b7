/*
 * Lays out installed trees on disk under an XdgHome root, runs install::runUninstall over them and
 * compares what is left with exact lists. The worker gets its paths in an UninstallPlace, its
 * replies from Answers and its desktop entries from EntriesDouble, so no test waits for a person.
 * Installation builds the common tree, with programs and settings in one bin folder, and its
 * left() and trashed() read the result back. The later tests build a tree of their own and let
 * install::placeOf work out the paths from where the uninstaller lies. manifestFiles is also
 * tested alone, on plain text.
 */
#include "install/uninstallworker.h"
#include "platform/desktopentries.h"
#include "testutil.h"
#include "xdghome.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Replies yes to both questions unless a test sets a flag to false before the run. Each call adds
// a word to asked, so one comparison checks which questions came, how often and in what order.
struct Answers : install::UninstallQuestions {
    bool first = true;
    bool second = true;
    QStringList asked;
    bool reallyUninstall() override
    {
        asked << QStringLiteral("uninstall");
        return first;
    }
    bool alsoSettings() override
    {
        asked << QStringLiteral("settings");
        return second;
    }
    void done() override { asked << QStringLiteral("done"); }
};

// Starts out as fully registered. Only the two removing methods change a flag, so a flag still
// true after a run means that its method was not called.
struct EntriesDouble : platform::DesktopEntries {
    bool openWith = true;
    bool menu = true;
    bool openWithRegistered() const override { return openWith; }
    QString registerOpenWith() override { return {}; }
    QString unregisterOpenWith() override
    {
        openWith = false;
        return {};
    }
    QString writeMenuEntry() override { return {}; }
    QString removeMenuEntry() override
    {
        menu = false;
        return {};
    }
    QString makeDefault() override { return {}; }
    bool isDefault() const override { return false; }
};

// An installed prefix (with a blank in its path) and the files of other
// programs beside ours.
struct Installation {
    // Must stay the first member: prefix, bin and share are initialised from it, and from each
    // other, in the order of declaration.
    XdgHome home;
    QString prefix = home.root() + QStringLiteral("/my prefix");
    QString bin = prefix + QStringLiteral("/bin");
    QString share = prefix + QStringLiteral("/share/mp3quillbeck");
    install::UninstallPlace place;

    Installation()
    {
        // These five go into the manifest, and a run has to find them through it. The two lists
        // below are written to disk but not put into the manifest.
        const QStringList ours{QStringLiteral("bin/mp3quillbeck"), QStringLiteral("bin/mp3quillbeck-cli"),
                               QStringLiteral("bin/uninstall"), QStringLiteral("share/mp3quillbeck/English.qlp"),
                               QStringLiteral("share/applications/org.quillbeck.Mp3Quillbeck.desktop")};
        // What the second question is about: the ini file and the pattern files, recognised
        // without help from the manifest. The blank in "a b.oxn" checks that such names survive
        // the way to the trash.
        const QStringList settings{QStringLiteral("bin/mp3quillbeck.ini"), QStringLiteral("bin/a b.oxn"),
                                   QStringLiteral("bin/c.rex")};
        // A history and a pack in an installation's bin/ are the user's: the
        // install puts the program's own under share/.
        const QStringList kept{QStringLiteral("bin/mp3quillbeck.log"), QStringLiteral("bin/readme.txt"),
                               QStringLiteral("bin/history.txt"), QStringLiteral("bin/English.qlp"),
                               QStringLiteral("bin/other-program"), QStringLiteral("bin/English.qlp.bak"),
                               QStringLiteral("share/applications/other.desktop")};
        // Each file holds its own relative path as its content.
        for (const QString& f : ours + settings + kept)
            file(f);
        QDir().mkpath(bin + QStringLiteral("/folder.oxn")); // a folder is no pattern file
        QByteArray manifest;
        // One absolute path to a line, each ended by a newline, with the blank in "my prefix" left
        // unquoted.
        for (const QString& f : ours)
            manifest += prefix.toUtf8() + '/' + f.toUtf8() + '\n';
        // Lines that do not belong to this prefix are never followed.
        manifest += prefix.toUtf8() + "/bin/../../outside.txt\n" + home.root().toUtf8() + "/outside.txt\nrelative.txt\n";
        // The file must really exist, or left() could not tell a stray line that was passed over
        // from one that was followed.
        testutil::writeAll(home.root() + QStringLiteral("/outside.txt"), "keep");
        // The manifest names itself as its last line, so it is expected to go together with the
        // files it lists.
        testutil::writeAll(share + QStringLiteral("/install-manifest.txt"), manifest + share.toUtf8() + "/install-manifest.txt\n");
        place.programFolder = bin;
        // Same folder as the programs, so settings, programs and files of others lie side by side
        // and must be told apart by name.
        place.settingsFolder = bin;
        place.prefix = prefix;
        place.manifest = share + QStringLiteral("/install-manifest.txt");
        place.self = bin + QStringLiteral("/uninstall");
    }
    void file(const QString& relative)
    {
        QDir().mkpath(QFileInfo(prefix + QLatin1Char('/') + relative).absolutePath());
        testutil::writeAll(prefix + QLatin1Char('/') + relative, relative.toUtf8());
    }
    // Lists files and folders relative to the prefix. The iterator promises no order, hence the
    // sort. It compares code units, which puts "bin/English.qlp" before "bin/a b.oxn", and the
    // expected lists must follow that. Names starting with a dot are not listed, since
    // QDir::Hidden is not among the filters.
    QStringList left() const
    {
        QStringList files;
        QDirIterator it(prefix, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(prefix).relativeFilePath(it.next());
        // The file outside the prefix is reported in the same list. If it were gone, a null string
        // would stand in its place and the comparison would fail.
        files << (QFileInfo::exists(home.root() + QStringLiteral("/outside.txt")) ? QStringLiteral("../outside.txt")
                                                                                  : QString());
        files.sort();
        return files;
    }
    // A trash folder that was never created gives an empty list, the same as an empty one.
    QStringList trashed() const
    {
        QStringList names = QDir(home.dataHome() + QStringLiteral("/Trash/files")).entryList(QDir::Files);
        names.sort();
        return names;
    }
};

} // namespace

TEST(Uninstaller, NoAtTheFirstQuestionChangesNothing)
{
    Installation inst;
    // Taken before the run, so the test needs no written-out list and stays right when
    // Installation gains files.
    const QStringList before = inst.left();
    Answers answers;
    answers.first = false;
    EntriesDouble entries;
    const auto report = install::runUninstall(inst.place, answers, entries);
    EXPECT_FALSE(report.ran);
    // Neither "settings" nor "done" may follow a first no.
    EXPECT_EQ(answers.asked, QStringList{QStringLiteral("uninstall")});
    EXPECT_EQ(inst.left(), before);
    EXPECT_TRUE(entries.openWith && entries.menu);
}

TEST(Uninstaller, YesThenNoKeepsTheSettingsAndPatternFiles)
{
    Installation inst;
    Answers answers;
    answers.second = false;
    EntriesDouble entries;
    const auto report = install::runUninstall(inst.place, answers, entries);
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(u'\n').toStdString();
    // "done" is still called after a no to the second question: that answer limits the run but
    // does not cancel it.
    EXPECT_EQ(answers.asked, (QStringList{QStringLiteral("uninstall"), QStringLiteral("settings"), QStringLiteral("done")}));
    EXPECT_FALSE(entries.openWith || entries.menu);
    // The five listed files and the manifest are gone, and share/mp3quillbeck, empty by then, went
    // with them. share/applications stays because other.desktop is still in it. "../outside.txt"
    // shows that none of the three stray manifest lines was followed.
    EXPECT_EQ(inst.left(), (QStringList{QStringLiteral("../outside.txt"), QStringLiteral("bin"),
                                        QStringLiteral("bin/English.qlp"), QStringLiteral("bin/English.qlp.bak"),
                                        QStringLiteral("bin/a b.oxn"), QStringLiteral("bin/c.rex"),
                                        QStringLiteral("bin/folder.oxn"), QStringLiteral("bin/history.txt"),
                                        QStringLiteral("bin/mp3quillbeck.ini"), QStringLiteral("bin/mp3quillbeck.log"),
                                        QStringLiteral("bin/other-program"), QStringLiteral("bin/readme.txt"),
                                        QStringLiteral("share"), QStringLiteral("share/applications"),
                                        QStringLiteral("share/applications/other.desktop")}));
    // The installation's files went by its list; nothing of the user's went
    // to the trash.
    EXPECT_EQ(inst.trashed(), QStringList());
}

TEST(Uninstaller, YesAndYesLeavesOnlyWhatIsKept)
{
    Installation inst;
    Answers answers;
    EntriesDouble entries;
    install::runUninstall(inst.place, answers, entries);
    // The list of the test before, less three entries: "bin/a b.oxn", "bin/c.rex" and
    // "bin/mp3quillbeck.ini". folder.oxn has the ending of a pattern file but is a folder, so it
    // stays.
    EXPECT_EQ(inst.left(), (QStringList{QStringLiteral("../outside.txt"), QStringLiteral("bin"),
                                        QStringLiteral("bin/English.qlp"), QStringLiteral("bin/English.qlp.bak"),
                                        QStringLiteral("bin/folder.oxn"), QStringLiteral("bin/history.txt"),
                                        QStringLiteral("bin/mp3quillbeck.log"), QStringLiteral("bin/other-program"),
                                        QStringLiteral("bin/readme.txt"), QStringLiteral("share"),
                                        QStringLiteral("share/applications"),
                                        QStringLiteral("share/applications/other.desktop")}));
    // Settings are moved to the trash, not deleted, so the user can get them back.
    EXPECT_TRUE(inst.trashed().contains(QStringLiteral("a b.oxn")));
    EXPECT_TRUE(inst.trashed().contains(QStringLiteral("mp3quillbeck.ini")));
}

TEST(Uninstaller, ASettingsFolderThatIsALinkLosesOnlyOurFiles)
{
    Installation inst;
    const QString real = inst.home.root() + QStringLiteral("/real settings");
    QDir().mkpath(real);
    // Two names the uninstaller takes as its own and one ini file it must not take: the ending
    // alone does not decide.
    for (const char* name : {"mp3quillbeck.ini", "x.rex", "someone-else.ini"})
        testutil::writeAll(real + QLatin1Char('/') + QLatin1String(name), "x");
    const QString link = inst.home.configHome() + QStringLiteral("/mp3quillbeck");
    ASSERT_TRUE(QFile::link(real, link));
    // Only the settings folder changes; the programs and the manifest are still those of
    // Installation.
    inst.place.settingsFolder = link;
    Answers answers;
    EntriesDouble entries;
    install::runUninstall(inst.place, answers, entries);
    // isSymLink looks at the link itself, not at its target, so this fails if the link was removed
    // or replaced by a folder.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QDir(real).entryList(QDir::Files), QStringList{QStringLiteral("someone-else.ini")});
}

// A prefix of "/" or the home folder: the list is not followed, the manifest
// stays, and the report says why.
TEST(Uninstaller, ThePrefixesRootAndHomeAreRefused)
{
    Installation inst;
    // One installation serves both rounds. Only place.prefix changes; inst.prefix still names the
    // real tree.
    for (const QString& prefix : {QStringLiteral("/"), QDir::homePath()}) {
        inst.place.prefix = prefix;
        // Written anew in each round, with one line naming a file that exists. Under "/" every
        // absolute path counts as inside, so without the refusal this line would be followed and
        // the check on mp3quillbeck-cli below would fail.
        testutil::writeAll(inst.place.manifest, inst.prefix.toUtf8() + "/bin/mp3quillbeck-cli\n");
        Answers answers;
        EntriesDouble entries;
        const install::UninstallReport report = install::runUninstall(inst.place, answers, entries);
        EXPECT_TRUE(report.failed.join(u'\n').contains(QStringLiteral("too wide"))) << report.failed.join(u'\n').toStdString();
        EXPECT_TRUE(QFileInfo::exists(inst.place.manifest));
        EXPECT_TRUE(QFileInfo::exists(inst.bin + QStringLiteral("/mp3quillbeck-cli")));
    }
}

TEST(Uninstaller, ManifestLinesOutsideThePrefixArePassedOver)
{
    // Line by line: "/p/bin/a" is kept without its carriage return; the next starts with "/p/" but
    // climbs to /etc/passwd; then come a path elsewhere, a relative one and an empty line;
    // "/p/share/b" is kept; "/pq/c" shares the letters "/p" but not the folder, so comparing the
    // prefix without its slash would let it in.
    const QString text = QStringLiteral("/p/bin/a\r\n/p/bin/../../etc/passwd\n/etc/passwd\nrel/x\n\n/p/share/b\n/pq/c\n");
    EXPECT_EQ(install::manifestFiles(text, QStringLiteral("/p")),
              (QStringList{QStringLiteral("/p/bin/a"), QStringLiteral("/p/share/b")}));
}

// A manifest line that passes as text but leads out of the prefix through a
// linked folder: nothing outside is removed.
TEST(Uninstaller, ALinkedFolderInThePrefixLeadsNowhereOutside)
{
    Installation inst;
    const QString elsewhere = inst.home.root() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    testutil::writeAll(elsewhere + QStringLiteral("/victim"), "keep");
    // The link lies in share, inside the prefix, and points to a folder beside the prefix.
    ASSERT_TRUE(QFile::link(elsewhere, inst.prefix + QStringLiteral("/share/link")));
    const QString manifest = inst.place.manifest;
    // The added line starts with the prefix and has no "..", so a check of the text alone lets it
    // through. Only resolving the link shows that it ends at <root>/elsewhere/victim.
    testutil::writeAll(manifest, testutil::readAll(manifest) + inst.prefix.toUtf8() + "/share/link/victim\n");
    Answers answers;
    EntriesDouble entries;
    const install::UninstallReport report = install::runUninstall(inst.place, answers, entries);
    EXPECT_EQ(testutil::readAll(elsewhere + QStringLiteral("/victim")), QByteArray("keep"));
    // A line refused because of a link is reported, unlike the stray lines of Installation, which
    // leave report.failed empty.
    EXPECT_TRUE(report.failed.join(QLatin1Char('\n')).contains(QStringLiteral("link/victim")))
        << report.failed.join(QLatin1Char('\n')).toStdString();
    // One refused line does not stop the run: the other listed files still go.
    EXPECT_FALSE(QFileInfo::exists(inst.bin + QStringLiteral("/mp3quillbeck")));
}

// The uninstaller of an install, in its own folder under libexec: the
// programs are the prefix's, the settings are in the user's config folder,
// and the install's own folders go with their files.
TEST(Uninstaller, AnInstalledUninstallerTakesTheInstallAndItsOwnFolders)
{
    XdgHome home;
    const QString prefix = home.root() + QStringLiteral("/usr local");
    const QStringList ours{QStringLiteral("bin/mp3quillbeck"), QStringLiteral("bin/mp3quillbeck-cli"),
                           QStringLiteral("lib/mp3quillbeck/libquillbeck_keychain.so"),
                           QStringLiteral("libexec/mp3quillbeck/uninstall"),
                           QStringLiteral("share/mp3quillbeck/English.qlp"),
                           QStringLiteral("share/man/man1/mp3quillbeck-cli.1"),
                           QStringLiteral("share/doc/mp3quillbeck/LICENSE")};
    // Files of other programs in folders the install also uses. They keep bin, lib and
    // share/man/man1 from being emptied.
    const QStringList others{QStringLiteral("bin/other"), QStringLiteral("lib/libother.so"),
                             QStringLiteral("share/man/man1/other.1")};
    QByteArray manifest;
    for (const QString& f : ours + others) {
        QDir().mkpath(QFileInfo(prefix + QLatin1Char('/') + f).absolutePath());
        testutil::writeAll(prefix + QLatin1Char('/') + f, f.toUtf8());
        // Both groups are written to disk, but only ours are listed, so the manifest alone tells
        // them apart.
        if (ours.contains(f))
            manifest += prefix.toUtf8() + '/' + f.toUtf8() + '\n';
    }
    const QString manifestPath = prefix + QStringLiteral("/share/mp3quillbeck/install-manifest.txt");
    testutil::writeAll(manifestPath, manifest + manifestPath.toUtf8() + '\n');
    const QString settings = home.configHome() + QStringLiteral("/mp3quillbeck");
    for (const char* name : {"mp3quillbeck.ini", "a.oxn", "mp3quillbeck.log"})
        testutil::writeAll(settings + QLatin1Char('/') + QLatin1String(name), "x");

    // Everything is worked out from the uninstaller's own path: taking
    // /libexec/mp3quillbeck/uninstall off the end gives the prefix, and bin and the manifest are
    // found from there.
    const install::UninstallPlace place = install::placeOf(prefix + QStringLiteral("/libexec/mp3quillbeck/uninstall"));
    EXPECT_EQ(place.programFolder, prefix + QStringLiteral("/bin"));
    EXPECT_EQ(place.settingsFolder, settings);
    EXPECT_EQ(place.prefix, prefix);
    EXPECT_EQ(place.manifest, manifestPath);
    Answers answers;
    EntriesDouble entries;
    const install::UninstallReport report = install::runUninstall(place, answers, entries);
    EXPECT_TRUE(report.failed.isEmpty()) << report.failed.join(u'\n').toStdString();

    QStringList left;
    QDirIterator it(prefix, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << QDir(prefix).relativeFilePath(it.next());
    left.sort();
    // The four folders named mp3quillbeck, under lib, libexec, share and share/doc, are gone.
    // libexec and share/doc stay although they are now empty: they belong to the prefix, not to
    // this install.
    EXPECT_EQ(left, (QStringList{QStringLiteral("bin"), QStringLiteral("bin/other"), QStringLiteral("lib"),
                                 QStringLiteral("lib/libother.so"), QStringLiteral("libexec"), QStringLiteral("share"),
                                 QStringLiteral("share/doc"), QStringLiteral("share/man"),
                                 QStringLiteral("share/man/man1"), QStringLiteral("share/man/man1/other.1")}));
    // The settings went to the trash from the config folder; the undo log stays.
    EXPECT_EQ(QDir(settings).entryList(QDir::Files), QStringList{QStringLiteral("mp3quillbeck.log")});
}

// Run from its build tree or an unpacked folder, the uninstaller follows no
// manifest: nothing tells it where an install would end.
TEST(Uninstaller, BesideTheProgramsThereIsNoManifestToFollow)
{
    XdgHome home;
    const QString folder = home.root() + QStringLiteral("/unpacked");
    // Creates <root>/share/mp3quillbeck, where the manifest would be if "unpacked" were the bin
    // folder of an install. The folder is there but holds no manifest, and that must not be enough
    // to yield a prefix.
    QDir().mkpath(folder + QStringLiteral("/../share/mp3quillbeck"));
    testutil::writeAll(folder + QStringLiteral("/uninstall"), "x");
    const install::UninstallPlace place = install::placeOf(folder + QStringLiteral("/uninstall"));
    EXPECT_EQ(place.programFolder, folder);
    EXPECT_EQ(place.settingsFolder, folder);
    // An empty prefix and an empty manifest together stand for "no install to follow"; the
    // programs and settings are then looked for beside the uninstaller.
    EXPECT_EQ(place.prefix, QString());
    EXPECT_EQ(place.manifest, QString());
}
