// Tag writes are recorded in the tag journal and undone like renames: every
// file back byte for byte, rename and tag batches in one history, a file
// changed since left alone, a killed batch and a full journal losing nothing.
#include "clichild.h"
#include "undofixture.h"

#include "../metadata/realfiles.h"
#include "metadata/id3v1.h"
#include "undo/renamebatch.h"
#include "undo/tagjournal.h"

using namespace undotest;

namespace {

QStringList lines(const QByteArray& text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// An ID3v1.1 tag as a file ends in it.
QByteArray id3v1(const QByteArray& title, const QByteArray& artist, int track)
{
    QByteArray t(128, '\0');
    t.replace(0, 3, "TAG");
    t.replace(3, title.size(), title);
    t.replace(33, artist.size(), artist);
    t[126] = char(track);
    t[127] = char(12);
    return t;
}

} // namespace

class TagUndo : public UndoFixture {
protected:
    QString journal() const { return TagJournal::pathBeside(log.path()); }
    // Files named "NN - Artist - Title.mp3" in every tag layout a write meets.
    void makeAlbum()
    {
        const QString audio = realfiles::encode(tree.path(), QStringLiteral("audio.mp3"));
        const QByteArray sound = testutil::readAll(audio);
        QFile::remove(audio);
        file(QStringLiteral("01 - Ann - Plain.mp3"), sound + id3v1("old one", "old artist", 9));
        file(QStringLiteral("02 - Bob - Nothing.mp3"), sound);
        const QString v23 = p(QStringLiteral("03 - Cid - Covered.mp3"));
        testutil::writeAll(v23, sound);
        realfiles::tag(v23, {3, QStringLiteral("Alt Titel ünï"), QStringLiteral("Alt"), QStringLiteral("Album"),
                             QStringLiteral("1999"), QStringLiteral("3/12"), QStringLiteral("Rock"),
                             QStringLiteral("comment"), 40000, true, QStringLiteral("v1 title")});
        const QString v24 = p(QStringLiteral("04 - Dee - Modern.mp3"));
        testutil::writeAll(v24, sound);
        realfiles::tag(v24, {4, QStringLiteral("Ältere"), QStringLiteral("Dee"), QString(), QString(), QString(),
                             QString(), QString(), 0, false, QString()});
        // A Lyrics3 tag in front of the ID3v1 tag, as this program writes one.
        file(QStringLiteral("05 - Eve - Long.mp3"), sound);
        const auto lyr = cli({QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--info"),
                              QStringLiteral("a long information text"), QStringLiteral("--yes"),
                              p(QStringLiteral("05 - Eve - Long.mp3"))});
        ASSERT_EQ(lyr.exitCode, 0) << lyr.err.constData();
        // That write is a batch of its own; the tests start from an empty history.
        QFile::remove(journal());
    }
    testutil::CliResult nameToTag(const QStringList& extra = {QStringLiteral("--yes")})
    {
        return cli(QStringList{QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S"),
                               QStringLiteral("--id3v2"), QStringLiteral("existing"), QStringLiteral("-r")}
                   + extra + QStringList{tree.path()});
    }
};

TEST_F(TagUndo, NameToTagThenUndoGivesEveryFileBackByteForByte)
{
    makeAlbum();
    const Snapshot before = snapshot(tree.path());
    const auto run = nameToTag();
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const Snapshot written = snapshot(tree.path());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_NE(written.value(it.key()), it.value()) << "not written: " << it.key().toStdString();
    EXPECT_EQ(realfiles::read(p(QStringLiteral("03 - Cid - Covered.mp3"))).value(QStringLiteral("TIT2")).toString(),
              QStringLiteral("Covered"));
    // The cover art stays in the file and is never copied into the journal.
    const qint64 journalSize = QFileInfo(journal()).size();
    EXPECT_GT(journalSize, 0);
    EXPECT_LT(journalSize, 20000);

    const auto history = cli({QStringLiteral("history")});
    ASSERT_EQ(lines(history.out).size(), 1) << history.out.constData();
    EXPECT_TRUE(lines(history.out).first().contains(QStringLiteral("\ttags:5\t"))) << history.out.constData();

    const auto undo = cli({QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
    EXPECT_TRUE(undo.out.startsWith("undone: tags of ")) << undo.out.constData();
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
    EXPECT_FALSE(QFileInfo::exists(journal()));
    EXPECT_EQ(cli({QStringLiteral("undo")}).exitCode, 0);
}

TEST_F(TagUndo, RenameAndTagBatchesAreOneHistoryUndoneNewestFirst)
{
    file(QStringLiteral("01_Ann_-_Song.mp3"), QByteArray(600, 'a') + id3v1("x", "y", 1));
    const Snapshot before = snapshot(tree.path());
    const QStringList underscores{QStringLiteral("actions"), QStringLiteral("--replace"),
                                  QStringLiteral("Unterstriche:Leerzeichen"), QStringLiteral("--yes")};
    ASSERT_EQ(cli(underscores + QStringList{p(QStringLiteral("01_Ann_-_Song.mp3"))}).exitCode, 0);
    const auto tags = cli({QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N %K - %S"),
                           QStringLiteral("--yes"), p(QStringLiteral("01 Ann - Song.mp3"))});
    ASSERT_EQ(tags.exitCode, 0) << tags.err.constData();
    ASSERT_EQ(cli({QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--year"), QStringLiteral("2001"),
                   QStringLiteral("--yes"), p(QStringLiteral("01 Ann - Song.mp3"))})
                  .exitCode,
              0);
    const auto rename = cli({QStringLiteral("actions"), QStringLiteral("--replace"), QStringLiteral("Leerzeichen:Unterstriche"),
                             QStringLiteral("--yes"), p(QStringLiteral("01 Ann - Song.mp3"))});
    ASSERT_EQ(rename.exitCode, 0) << rename.err.constData();

    const QStringList h = lines(cli({QStringLiteral("history")}).out);
    ASSERT_EQ(h.size(), 4) << h.join(QLatin1Char('|')).toStdString();
    const QList<bool> isTags{false, true, true, false}; // newest first
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(h.at(i).section(QLatin1Char('\t'), 2, 2).startsWith(QStringLiteral("tags:")), isTags.at(i))
            << h.at(i).toStdString();

    // One at a time, so that each step shows it took the newest.
    ASSERT_EQ(cli({QStringLiteral("undo")}).exitCode, 0);
    EXPECT_TRUE(exists(QStringLiteral("01 Ann - Song.mp3")));
    ASSERT_EQ(cli({QStringLiteral("undo")}).exitCode, 0);
    Ttagrec tag;
    readTag(p(QStringLiteral("01 Ann - Song.mp3")), tag);
    EXPECT_EQ(tag.title, QStringLiteral("Song"));
    EXPECT_NE(tag.year, QStringLiteral("2001"));
    const auto rest = cli({QStringLiteral("undo"), QStringLiteral("--batches"), QStringLiteral("2")});
    EXPECT_EQ(rest.exitCode, 0) << rest.err.constData();
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
    EXPECT_TRUE(lines(cli({QStringLiteral("history")}).out).isEmpty());
}

TEST_F(TagUndo, AFileChangedSinceTheBatchIsListedAndLeftAlone)
{
    file(QStringLiteral("1 - A - One.mp3"), QByteArray(500, 'a') + id3v1("t", "a", 1));
    file(QStringLiteral("2 - B - Two.mp3"), QByteArray(500, 'b') + id3v1("t", "b", 2));
    const QByteArray oneBefore = testutil::readAll(p(QStringLiteral("1 - A - One.mp3")));
    ASSERT_EQ(cli({QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S"),
                   QStringLiteral("--yes"), p(QStringLiteral("1 - A - One.mp3")), p(QStringLiteral("2 - B - Two.mp3"))})
                  .exitCode,
              0);
    // Another program retitles the second file afterwards.
    QByteArray two = testutil::readAll(p(QStringLiteral("2 - B - Two.mp3")));
    two.replace(two.size() - 125, 5, "Other");
    testutil::writeAll(p(QStringLiteral("2 - B - Two.mp3")), two);

    const auto undo = cli({QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 1);
    const QString err = QString::fromUtf8(undo.err);
    EXPECT_TRUE(err.contains(p(QStringLiteral("2 - B - Two.mp3")) + QStringLiteral(": changed since"))) << undo.err.constData();
    EXPECT_FALSE(err.contains(p(QStringLiteral("1 - A - One.mp3")))) << undo.err.constData();
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("1 - A - One.mp3"))), oneBefore);
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("2 - B - Two.mp3"))), two);
}

// Each tag-writing command with --dry-run: the changes on stdout, no byte
// of any file changed, no journal.
TEST_F(TagUndo, DryRunShowsTheChangesAndChangesNothing)
{
    file(QStringLiteral("7 - Art - Name.mp3"), QByteArray(500, 'x') + id3v1("Old", "Someone", 3));
    QByteArray wav("RIFF");
    wav += QByteArray(60, 'w') + QByteArray("\xFF\xFB\x90\x44", 4) + QByteArray(400, 'm');
    file(QStringLiteral("w.wav"), wav);
    const QString mp3 = p(QStringLiteral("7 - Art - Name.mp3"));
    const struct {
        QStringList args;
        QString expected;
    } cases[] = {
        {{QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("New"), mp3},
         QStringLiteral("  title: 'Old' -> 'New'")},
        {{QStringLiteral("tags"), QStringLiteral("remove"), QStringLiteral("all"), mp3},
         QStringLiteral("  ID3v1 tag removed")},
        {{QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S"), mp3},
         QStringLiteral("  artist: 'Someone' -> 'Art'")},
        {{QStringLiteral("strip-wav"), p(QStringLiteral("w.wav"))}, QStringLiteral("  RIFF header removed (64 bytes)")},
    };
    const Snapshot before = snapshot(tree.path());
    for (const auto& c : cases) {
        const auto run = cli(c.args + QStringList{QStringLiteral("--dry-run")});
        EXPECT_EQ(run.exitCode, 0) << c.args.join(QLatin1Char(' ')).toStdString() << run.err.constData();
        EXPECT_TRUE(lines(run.out).contains(c.expected)) << c.args.first().toStdString() << ":\n" << run.out.constData();
        EXPECT_EQ(snapshot(tree.path()), before) << c.args.first().toStdString();
        // Without a terminal and without --yes nothing is written either.
        const auto unconfirmed = cli(c.args);
        EXPECT_EQ(unconfirmed.exitCode, 2) << c.args.first().toStdString();
        EXPECT_TRUE(unconfirmed.err.contains("--yes")) << unconfirmed.err.constData();
        EXPECT_EQ(snapshot(tree.path()), before) << c.args.first().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

TEST_F(TagUndo, KilledBatchIsUndoneByteForByte)
{
    // A few thousand files with an ID3v2 tag (cover art included), so that
    // each write rewrites the file; the kill comes at byte 100000 of the
    // journal, inside the batch.
    realfiles::python(QStringLiteral(
        "import os\n"
        "for i in range(int(sys.argv[2])):\n"
        "    path = os.path.join(sys.argv[1], '%04d - Band - Track %d.mp3' % (i, i))\n"
        "    open(path, 'wb').write(bytes([0xFF, 0xFB, 0x90, 0x44]) + bytes(i % 7 for i in range(3000)))\n"
        "    tag = m.ID3(); tag.add(m.TIT2(encoding=3, text='old %d' % i))\n"
        "    tag.add(m.APIC(encoding=0, mime='image/png', type=3, desc='', data=bytes(range(256)) * 8))\n"
        "    tag.save(path, v2_version=3, v1=2)\n"),
        {tree.path(), QStringLiteral("2500")});
    const Snapshot before = snapshot(tree.path());
    ASSERT_EQ(before.size(), 2500);
    QProcess batch;
    ASSERT_TRUE(killAtByte(batch, settings.path(),
                           {QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S"),
                            QStringLiteral("--yes"), QStringLiteral("-r"), tree.path()},
                           100000))
        << "the batch ended before the kill";
    EXPECT_EQ(QFileInfo(journal()).size(), 100000) << "the kill came somewhere other than in the journal";
    EXPECT_NE(snapshot(tree.path()), before);

    const auto undo = cli({QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
    const Snapshot after = snapshot(tree.path());
    QStringList differing;
    for (const QString& name : after.keys() + before.keys())
        if (after.value(name) != before.value(name) && !differing.contains(name))
            differing << name;
    EXPECT_TRUE(differing.isEmpty()) << dump(differing);
}

TEST_F(TagUndo, AJournalThatCannotBeWrittenStopsTheBatchAndLosesNothing)
{
    for (int i = 0; i < 8; ++i)
        file(QStringLiteral("%1 - Band - Song %1.mp3").arg(i), QByteArray(900, char('a' + i)) + id3v1("t", "a", i + 1));
    const Snapshot before = snapshot(tree.path());
    const QStringList run{QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S"),
                          QStringLiteral("--yes"), QStringLiteral("-r"), tree.path()};
    // The disk fills after a few records: no file may grow past 3000 bytes.
    QProcess limited;
    const int status = runCli(limited, settings.path(), run, 3000);
    const QString err = QString::fromUtf8(limited.readAllStandardError());
    EXPECT_EQ(status, 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("tag journal"))) << err.toStdString();
    const Snapshot stopped = snapshot(tree.path());
    int written = 0;
    for (auto it = before.begin(); it != before.end(); ++it)
        written += stopped.value(it.key()) != it.value() ? 1 : 0;
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 8);
    // Every file written is in the journal: the undo gives all of them back.
    const auto undo = cli({QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
    EXPECT_EQ(snapshot(tree.path()), before);

    // A journal that takes nothing: not one file is changed.
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), journal()));
        const auto full = cli(run);
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_EQ(snapshot(tree.path()), before);
    }
}

TEST_F(TagUndo, JournalKeepsAsManyBatchesAsTheUndoMenuShows)
{
    file(QStringLiteral("a.mp3"), QByteArray(300, 'a') + id3v1("t", "a", 1));
    ASSERT_EQ(cli({QStringLiteral("options"), QStringLiteral("set"), QStringLiteral("anzahlundo_Text"), QStringLiteral("2")})
                  .exitCode,
              0);
    for (const char* year : {"2001", "2002", "2003"})
        ASSERT_EQ(cli({QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--year"), QLatin1String(year),
                       QStringLiteral("--yes"), p(QStringLiteral("a.mp3"))})
                      .exitCode,
                  0);
    EXPECT_EQ(lines(cli({QStringLiteral("history")}).out).size(), 2);
    ASSERT_EQ(cli({QStringLiteral("undo"), QStringLiteral("--batches"), QStringLiteral("2")}).exitCode, 0);
    Ttagrec tag;
    readTag(p(QStringLiteral("a.mp3")), tag);
    EXPECT_EQ(tag.year, QStringLiteral("2001"));
}

// An undo that gives a file its removed ID3v1 tag back first takes the room
// (zeros), then writes the tag. Killed in between, the next undo finishes
// it, where it used to call the file changed and lose the old tag.
TEST_F(TagUndo, AnUndoKilledAfterGrowingTheFileIsFinishedByTheNext)
{
    file(QStringLiteral("a.mp3"), QByteArray(500, 'a') + id3v1("Title", "Artist", 4));
    const QByteArray before = testutil::readAll(p(QStringLiteral("a.mp3")));
    const auto removal = cli({QStringLiteral("tags"), QStringLiteral("remove"), QStringLiteral("id3v1"),
                              QStringLiteral("--yes"), p(QStringLiteral("a.mp3"))});
    ASSERT_EQ(removal.exitCode, 0) << removal.err.constData();
    ASSERT_EQ(testutil::readAll(p(QStringLiteral("a.mp3"))), before.left(500));

    testutil::writeAll(p(QStringLiteral("a.mp3")), before.left(500) + QByteArray(128, '\0'));
    const auto undo = cli({QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a.mp3"))), before);
}

// The record of an ID3v1 removal keeps the bytes in front of the tag it
// removed: another file of the same size in its place is not given the old
// tag by undo.
TEST_F(TagUndo, ARemovalIsOnlyUndoneOnTheFileItChanged)
{
    file(QStringLiteral("a.mp3"), QByteArray(500, 'a') + id3v1("Title", "Artist", 4));
    const auto removal = cli({QStringLiteral("tags"), QStringLiteral("remove"), QStringLiteral("id3v1"),
                              QStringLiteral("--yes"), p(QStringLiteral("a.mp3"))});
    ASSERT_EQ(removal.exitCode, 0) << removal.err.constData();
    const QByteArray another(500, 'z');
    testutil::writeAll(p(QStringLiteral("a.mp3")), another);
    const auto undo = cli({QStringLiteral("undo")});
    EXPECT_EQ(undo.exitCode, 1);
    EXPECT_TRUE(undo.err.contains("changed since")) << undo.err.constData();
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("a.mp3"))), another);
}

// An ID3v2 tag that keeps its size is written in place, head first, then the
// trailing tags. Killed in between, undo puts both back; done whole, too.
TEST_F(TagUndo, AnId3v2TagWrittenInPlaceIsUndoneWholeOrTorn)
{
    QTemporaryDir sounds;
    const QString audio = realfiles::encode(sounds.path(), QStringLiteral("audio.mp3"));
    for (const bool torn : {false, true}) {
        const QString path = p(torn ? QStringLiteral("2 - Torn - Title.mp3") : QStringLiteral("1 - Whole - Title.mp3"));
        testutil::writeAll(path, testutil::readAll(audio));
        realfiles::tag(path, {3, QStringLiteral("Old"), QStringLiteral("Old Artist"), QString(), QString(), QString(),
                              QString(), QString(), 3000, true, QStringLiteral("v1 old")});
        const QByteArray before = testutil::readAll(path);
        const auto run = cli({QStringLiteral("name2tag"), QStringLiteral("--pattern"), QStringLiteral("%N - %K - %S"),
                              QStringLiteral("--id3v2"), QStringLiteral("existing"), QStringLiteral("--yes"), path});
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        QByteArray after = testutil::readAll(path);
        ASSERT_EQ(after.size(), before.size()) << "the tag fits its padding: written in place";
        EXPECT_NE(after.left(200), before.left(200));
        if (torn) // the head written, the trailing tags not yet
            testutil::writeAll(path, after.chopped(128) + before.right(128));
        const auto undo = cli({QStringLiteral("undo")});
        EXPECT_EQ(undo.exitCode, 0) << undo.err.constData();
        EXPECT_EQ(testutil::readAll(path), before) << (torn ? "torn" : "whole");
    }
}
