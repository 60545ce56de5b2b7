// mp3quillbeck-cli joliet on a real folder, checked against a real Joliet
// image: Debian's genisoimage builds it, isoinfo lists what a reader sees.
#include "../undo/undofixture.h"

#include "rename/joliet.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>

using namespace undotest;

namespace {

// Compares two listings of the same files: the paths in the temporary tree and the paths a reader
// finds in a Joliet image built from it. Before the command runs the two must differ, and
// afterwards they must match. Other tests leave the image out and check the printed pairs, a
// collision of shortened names, and undo. The image tests need genisoimage and isoinfo on the
// machine.
class CliJoliet : public UndoFixture {
protected:
    // Holds the image apart from the tree, so the second image does not pack the first one and the
    // listings stay comparable.
    QTemporaryDir work;

    testutil::CliResult cli(const QStringList& args)
    {
        return testutil::runCliIn(settings.path(), QStringList{QStringLiteral("joliet")} + args);
    }

    // Paths inside the image, "/" first, as isoinfo lists the Joliet tree.
    // Latin-1 is the widest character set isoinfo offers that our names use.
    QSet<QString> imageListing(QString* warnings)
    {
        const QString iso = work.filePath(QStringLiteral("cd.iso"));
        // A test calls this twice with the same path; without the removal, a failed second build
        // would leave the first image to be listed as if it were new.
        QFile::remove(iso);
        QProcess make;
        make.start(QStringLiteral("genisoimage"), {QStringLiteral("-J"), QStringLiteral("-input-charset"),
                                                   QStringLiteral("utf-8"), QStringLiteral("-o"), iso, tree.path()});
        make.waitForFinished(60000);
        *warnings = QString::fromUtf8(make.readAllStandardError());
        // The error output is handed back even on success, because the caller searches it for
        // notes about shortened names.
        EXPECT_EQ(make.exitCode(), 0) << warnings->toStdString();
        QProcess list;
        list.start(QStringLiteral("isoinfo"), {QStringLiteral("-J"), QStringLiteral("-j"), QStringLiteral("iso8859-1"),
                                               QStringLiteral("-f"), QStringLiteral("-i"), iso});
        list.waitForFinished(60000);
        EXPECT_EQ(list.exitCode(), 0);
        QSet<QString> paths;
        // The decoding has to match the character set given to isoinfo, where "ä" is the single
        // byte 0xE4. The output ends in a line break, so the split yields an empty last piece that
        // must not count as a path.
        for (const QString& line : QString::fromLatin1(list.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!line.isEmpty())
                paths.insert(line);
        return paths;
    }

    QSet<QString> treeListing() const
    {
        QSet<QString> paths;
        // Kept in a local so that both iterators below belong to the same container.
        const Snapshot s = snapshot(tree.path());
        for (auto it = s.keyBegin(); it != s.keyEnd(); ++it)
            paths.insert(QLatin1Char('/') + *it);
        return paths;
    }
};

// n counts the stem alone; the extension adds 4, so n = 60 gives 64 characters, the longest name
// Joliet allows.
QString longName(QChar c, int n)
{
    return QString(n, c) + QStringLiteral(".mp3");
}

} // namespace

TEST_F(CliJoliet, AfterTheCommandAJolietImageKeepsEveryNameWhole)
{
    // An assertion, since without the tool there is no image and the later comparisons would fail
    // for the wrong reason.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("genisoimage")).isEmpty())
        << "genisoimage is missing: tools/deps.sh installs it";
    // 70 + 4 = 74 characters, ten over the limit.
    file(longName(u'A', 70));
    file(QStringLiteral("Alben/") + longName(QChar(0xE4), 66)); // "ä": two bytes, one Joliet unit
    file(QStringLiteral("Alben/kurz.mp3"));

    QString warnings;
    const QSet<QString> before = imageListing(&warnings);
    // If the image already held the full names, the match after the command would prove nothing.
    EXPECT_NE(before, treeListing()) << "the image tool no longer cuts long names";

    const auto r = cli({QStringLiteral("-r"), QStringLiteral("--yes"), tree.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.constData();
    EXPECT_TRUE(exists(longName(u'A', 60)));
    // The stem keeps 60 characters although they take 120 bytes in UTF-8, so the length is counted
    // in UTF-16 units and not in bytes.
    EXPECT_TRUE(exists(QStringLiteral("Alben/") + longName(QChar(0xE4), 60)));
    EXPECT_TRUE(exists(QStringLiteral("Alben/kurz.mp3")));

    const QSet<QString> after = imageListing(&warnings);
    EXPECT_EQ(after, treeListing());
    EXPECT_FALSE(warnings.contains(QStringLiteral("trunc"), Qt::CaseInsensitive)) << warnings.toStdString();
}

TEST_F(CliJoliet, DryRunPrintsThePairsAndCollisionsFailWithStatusOne)
{
    // Both names have 60 + 4 + 4 = 68 characters and differ only after the 60th, so cutting the
    // stem to 60 gives them the same target.
    const QString one = QString(60, u'S') + QStringLiteral("-one.mp3");
    const QString two = QString(60, u'S') + QStringLiteral("-two.mp3");
    file(one);
    file(two);
    const Snapshot before = snapshot(tree.path());

    const auto dry = cli({QStringLiteral("--dry-run"), p(one), p(two)});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.constData();
    const QString target = p(longName(u'S', 60).left(60) + QStringLiteral(".mp3"));
    // The preview lists the second argument first, and prints both pairs with status 0 although
    // they share a target.
    EXPECT_EQ(QString::fromUtf8(dry.out),
              p(two) + QStringLiteral(" -> ") + target + QStringLiteral("\n") + p(one) + QStringLiteral(" -> ") + target
                  + QStringLiteral("\n"));
    EXPECT_EQ(snapshot(tree.path()), before);

    const auto r = cli({QStringLiteral("--yes"), p(one), p(two)});
    EXPECT_EQ(r.exitCode, 1);
    // The file that finds the target taken is reported and keeps its name, while the other one has
    // been renamed; one failed entry is enough for status 1.
    EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(p(two) + QStringLiteral(": "))) << r.err.constData();
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_TRUE(exists(two));
}

TEST_F(CliJoliet, NamesThatFitChangeNothingAndUndoTakesTheBatchBack)
{
    file(QStringLiteral("kurz.mp3"));
    const auto none = cli({QStringLiteral("--yes"), p(QStringLiteral("kurz.mp3"))});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(none.out.isEmpty());
    // This has to be checked before the real rename below, which does write a log.
    EXPECT_FALSE(QFileInfo::exists(log.path()));

    // 65 + 4 = 69 characters, so this one is shortened. The content "u" identifies the file after
    // undo, beyond its name alone.
    file(longName(u'U', 65), "u");
    ASSERT_EQ(cli({QStringLiteral("--yes"), p(longName(u'U', 65))}).exitCode, 0);
    const auto undo = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
    EXPECT_EQ(testutil::readAll(p(longName(u'U', 65))), "u");
}
