// Undo of a tag batch from journals that a killed run, a crash or another
// program left behind, built here byte by byte: what each file holds
// afterwards, what the journal keeps and what undo says.
#include "../metadata/tagbytes.h"
#include "../testutil.h"

#include "undo/tagjournal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// One change a writer makes, as the journal records it and as the file
// then holds it: head, body and tail before and after.
struct TornWrite {
    QByteArray oldHead, newHead, body, oldTail, newTail;
    bool inPlace = true;

    QByteArray before() const { return oldHead + body + oldTail; }
    QByteArray after() const { return newHead + body + newTail; }
    TagChange change(const QString& path) const
    {
        TagChange c;
        c.path = path;
        c.copyPath = inPlace ? QString() : path + QLatin1Char('~');
        c.oldSize = before().size();
        c.oldHead = oldHead;
        c.newHead = newHead;
        c.oldTail = oldTail;
        c.newTail = newTail;
        c.inPlace = inPlace;
        if (inPlace)
            c.keptBeforeTail = QByteArray(oldHead + body).right(TagChange::kKeptBeforeTail);
        return c;
    }
};

QByteArray tornAudio(char fill, int size)
{
    return QByteArray("\xFF\xFB\x90\x44", 4) + QByteArray(size, fill);
}

// Two batches: an older one on d.mp3, then the one undo takes: a.mp3 gets
// another title, b.mp3 its first ID3v1 tag, c.mp3 loses its Lyrics3 tag,
// recorded in that order, each record on disk before its file is written.
class TornJournal {
public:
    TornJournal()
    {
        journal = dir.filePath(QStringLiteral("mp3quillbeck-tags.log"));
        const QByteArray lyrics = tagbytes::lyrics3v2({{"LYR", "la la la"}, {"INF", "an information text"}});
        writes[QStringLiteral("d.mp3")] = {{}, {}, tornAudio('d', 400), tagbytes::id3v1Titled("Dee"), tagbytes::id3v1Titled("Dee 2")};
        writes[QStringLiteral("a.mp3")] = {{}, {}, tornAudio('a', 400), tagbytes::id3v1Titled("Old"), tagbytes::id3v1Titled("New")};
        writes[QStringLiteral("b.mp3")] = {{}, {}, tornAudio('b', 400), {}, tagbytes::id3v1Titled("First")};
        writes[QStringLiteral("c.mp3")] = {{}, {}, tornAudio('c', 400), lyrics + tagbytes::id3v1Titled("Lyr"),
                                           tagbytes::id3v1Titled("Lyr")};
        for (auto it = writes.cbegin(); it != writes.cend(); ++it)
            testutil::writeAll(path(it.key()), it->before());
        TagJournal j(journal);
        runBatch(j, QStringLiteral("[01.01.2412:00:00/old/]"), 0, {QStringLiteral("d.mp3")});
        firstBatch = testutil::readAll(journal);
        runBatch(j, QStringLiteral("[02.01.2412:00:00/new/]"), 0,
                 {QStringLiteral("a.mp3"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")});
        // What undo should leave: the latest batch's files as they were.
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
            expected[QString::fromLatin1(name)] = writes.value(QString::fromLatin1(name)).before();
        expected[QStringLiteral("d.mp3")] = writes.value(QStringLiteral("d.mp3")).after();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Where the record of name starts in the journal.
    qsizetype recordOf(const QString& name) const
    {
        return testutil::readAll(journal).indexOf(path(name).toUtf8().toBase64());
    }

    QTemporaryDir dir;
    QString journal;
    QMap<QString, TornWrite> writes;
    QByteArray firstBatch; // the journal's bytes after the older batch
    QMap<QString, QByteArray> expected; // name -> bytes after undo; missing: no file

private:
    void runBatch(TagJournal& j, const QString& header, int anchor, const QStringList& names)
    {
        ASSERT_EQ(j.beginBatch(header, anchor, 10), 0);
        for (const QString& name : names) {
            ASSERT_EQ(j.record(writes.value(name).change(path(name))), QString());
            testutil::writeAll(path(name), writes.value(name).after());
        }
        j.endBatch();
    }
};

struct TornCase {
    const char* what;
    std::function<void(TornJournal&)> meddle; // between the batch and undo
    QString failedFile;                       // the one undo lists, if any
    const char* reason;
    // The journal after undo: the older batch alone, or gone (the batch
    // line of the latest was torn, so undo took the older one).
    bool keepsOlderBatch = true;
};

void cutJournal(TornJournal& s, qsizetype at)
{
    QFile f(s.journal);
    ASSERT_TRUE(at > 0 && f.resize(at)) << at;
}

void appendToJournal(TornJournal& s, const QByteArray& bytes)
{
    testutil::writeAll(s.journal, testutil::readAll(s.journal) + bytes);
}

const TornCase kTornCases[] = {
    {"the journal as the batch left it", [](TornJournal&) {}, {}, ""},
    // Killed while the last record was written: its file never was.
    {"the last record cut short",
     [](TornJournal& s) {
         cutJournal(s, s.recordOf(QStringLiteral("c.mp3")) + 40);
         testutil::writeAll(s.path(QStringLiteral("c.mp3")), s.writes.value(QStringLiteral("c.mp3")).before());
     },
     {}, ""},
    // A crash on a file system that had grown the journal but not yet
    // written its last blocks.
    {"zeros at the end", [](TornJournal& s) { appendToJournal(s, QByteArray(4096, '\0')); }, {}, ""},
    {"the last record cut short and zeros behind it",
     [](TornJournal& s) {
         cutJournal(s, s.recordOf(QStringLiteral("c.mp3")) + 40);
         appendToJournal(s, QByteArray(3000, '\0'));
         testutil::writeAll(s.path(QStringLiteral("c.mp3")), s.writes.value(QStringLiteral("c.mp3")).before());
     },
     {}, ""},
    // Killed in the latest batch's own line: no file of it was touched, so
    // the older batch is the latest.
    {"the batch line cut short",
     [](TornJournal& s) {
         cutJournal(s, s.firstBatch.size() + 10);
         for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
             testutil::writeAll(s.path(QString::fromLatin1(name)), s.writes.value(QString::fromLatin1(name)).before());
         s.expected[QStringLiteral("d.mp3")] = s.writes.value(QStringLiteral("d.mp3")).before();
     },
     {}, "", false},
    {"a file deleted since",
     [](TornJournal& s) {
         ASSERT_TRUE(QFile::remove(s.path(QStringLiteral("b.mp3"))));
         s.expected.remove(QStringLiteral("b.mp3"));
     },
     QStringLiteral("b.mp3"), "no longer there; nothing put back"},
    {"a file retitled by another program since",
     [](TornJournal& s) {
         QByteArray other = s.writes.value(QStringLiteral("a.mp3")).after();
         other.replace(other.size() - 125, 5, "Other");
         testutil::writeAll(s.path(QStringLiteral("a.mp3")), other);
         s.expected[QStringLiteral("a.mp3")] = other;
     },
     QStringLiteral("a.mp3"), "changed since the tag batch; left as it is"},
    {"a file cut short by another program since",
     [](TornJournal& s) {
         const QByteArray cut = s.writes.value(QStringLiteral("c.mp3")).after().chopped(100);
         testutil::writeAll(s.path(QStringLiteral("c.mp3")), cut);
         s.expected[QStringLiteral("c.mp3")] = cut;
     },
     QStringLiteral("c.mp3"), "changed since the tag batch; left as it is"},
    // An in-place write that grows the file takes the room first (zeros
    // behind the old tail); killed then.
    {"a growing write killed after taking its room",
     [](TornJournal& s) {
         const TornWrite& b = s.writes.value(QStringLiteral("b.mp3"));
         testutil::writeAll(s.path(QStringLiteral("b.mp3")), b.before() + QByteArray(b.newTail.size(), '\0'));
     },
     {}, ""},
    // One that shrinks it writes the new tail over the old one's start,
    // then cuts the file; killed in between.
    {"a shrinking write killed before the cut",
     [](TornJournal& s) {
         const TornWrite& c = s.writes.value(QStringLiteral("c.mp3"));
         testutil::writeAll(s.path(QStringLiteral("c.mp3")), c.body + c.newTail + c.oldTail.sliced(c.newTail.size()));
     },
     {}, ""},
};

} // namespace

TEST(TagJournalTorn, UndoOfEachTornJournalLeavesFilesJournalAndReportAsExpected)
{
    for (const TornCase& c : kTornCases) {
        SCOPED_TRACE(c.what);
        TornJournal s;
        ASSERT_TRUE(s.dir.isValid());
        c.meddle(s);
        QStringList failures;
        TagJournal journal(s.journal);
        EXPECT_EQ(journal.undoLatest(&failures), TagJournal::UndoStatus::Undone);
        const QStringList wanted = c.failedFile.isEmpty()
                                       ? QStringList()
                                       : QStringList{s.path(c.failedFile), QString::fromUtf8(c.reason)};
        EXPECT_EQ(failures, wanted) << failures.join(u'\n').toStdString();
        for (const QString& name : {QStringLiteral("a.mp3"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3"),
                                    QStringLiteral("d.mp3")}) {
            if (s.expected.contains(name))
                EXPECT_EQ(testutil::readAll(s.path(name)), s.expected.value(name)) << name.toStdString();
            else
                EXPECT_FALSE(QFileInfo::exists(s.path(name))) << name.toStdString();
        }
        // Nothing else appears beside them: no copy, no temporary file.
        EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), s.expected.size() + (c.keepsOlderBatch ? 1 : 0))
            << QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
        if (c.keepsOlderBatch) {
            EXPECT_EQ(testutil::readAll(s.journal), s.firstBatch);
            ASSERT_EQ(journal.batches().size(), 1);
            EXPECT_EQ(journal.batches().first().header, QStringLiteral("[01.01.2412:00:00/old/]"));
        } else {
            EXPECT_FALSE(QFileInfo::exists(s.journal));
        }
    }
}

// A batch begun after a journal was left torn is found and undone whole,
// and then the older one: the torn end is passed over, not glued to it.
TEST(TagJournalTorn, ABatchAfterATornEndIsUndoneAndThenTheOlderOne)
{
    for (const bool zeros : {false, true}) {
        SCOPED_TRACE(zeros ? "zeros at the end" : "a record cut short");
        TornJournal s;
        cutJournal(s, s.recordOf(QStringLiteral("c.mp3")) + 40);
        if (zeros)
            appendToJournal(s, QByteArray(512, '\0'));
        testutil::writeAll(s.path(QStringLiteral("c.mp3")), s.writes.value(QStringLiteral("c.mp3")).before());

        const TornWrite again{{}, {}, s.writes.value(QStringLiteral("a.mp3")).body, tagbytes::id3v1Titled("New"),
                              tagbytes::id3v1Titled("Newer")};
        TagJournal j(s.journal);
        ASSERT_EQ(j.beginBatch(QStringLiteral("[03.01.2412:00:00/x/]"), 0, 10), 0);
        ASSERT_EQ(j.record(again.change(s.path(QStringLiteral("a.mp3")))), QString());
        testutil::writeAll(s.path(QStringLiteral("a.mp3")), again.after());
        j.endBatch();
        ASSERT_EQ(j.batches().size(), 3);

        QStringList failures;
        EXPECT_EQ(j.undoLatest(&failures), TagJournal::UndoStatus::Undone);
        EXPECT_EQ(testutil::readAll(s.path(QStringLiteral("a.mp3"))), again.before());
        EXPECT_EQ(j.undoLatest(&failures), TagJournal::UndoStatus::Undone);
        EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"})
            EXPECT_EQ(testutil::readAll(s.path(QString::fromLatin1(name))), s.expected.value(QString::fromLatin1(name)))
                << name;
        EXPECT_EQ(testutil::readAll(s.journal), s.firstBatch);
    }
}

namespace {

// The line with its head delta replaced and sealed again, as the journal
// seals its own: a record whose delta no longer builds the old head.
QByteArray withHeadDelta(QByteArray line, const QByteArray& delta)
{
    line.chop(2); // "\r\n"
    QList<QByteArray> fields = line.split('\t');
    fields.removeLast(); // the check
    constexpr int kHeadDeltaField = 12;
    fields[kHeadDeltaField] = delta;
    const QByteArray body = fields.join('\t');
    return body + '\t' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(16) + "\r\n";
}

} // namespace

// A head the journal cannot rebuild: the file keeps every byte it has, the
// tail too, and undo says so rather than leave half of the old tags back.
TEST(TagJournalTorn, AHeadThatCannotBeRebuiltLeavesTheWholeFileAsItIs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString journalPath = dir.filePath(QStringLiteral("mp3quillbeck-tags.log"));
    const QByteArray oldHead = "ID3\x03" + QByteArray(36, 'o');
    const QByteArray newHead = "ID3\x03" + QByteArray(36, 'n');
    const QMap<QString, TornWrite> writes{
        // An ID3v2 tag of the same size overwritten where it stands, and the ID3v1 tag behind.
        {QStringLiteral("inplace.mp3"),
         {oldHead, newHead, tornAudio('p', 300), tagbytes::id3v1Titled("Old"), tagbytes::id3v1Titled("New"), true}},
        {QStringLiteral("rewritten.mp3"),
         {oldHead, newHead + QByteArray(20, 'x'), tornAudio('r', 300), tagbytes::id3v1Titled("Old"), {}, false}},
    };
    TagJournal j(journalPath);
    ASSERT_EQ(j.beginBatch(QStringLiteral("[01.01.2412:00:00/x/]"), 0, 10), 0);
    for (auto it = writes.cbegin(); it != writes.cend(); ++it) {
        ASSERT_EQ(j.record(it->change(dir.filePath(it.key()))), QString());
        testutil::writeAll(dir.filePath(it.key()), it->after());
    }
    j.endBatch();
    QByteArray journal = testutil::readAll(journalPath);
    QList<QByteArray> lines = journal.split('\n');
    ASSERT_EQ(lines.size(), 4); // batch, two records, "" after the last line end
    journal = lines.at(0) + '\n';
    for (int i = 1; i <= 2; ++i)
        journal += withHeadDelta(lines.at(i) + '\n', "Z" + QByteArray::number(oldHead.size()));
    testutil::writeAll(journalPath, journal);

    QStringList failures;
    EXPECT_EQ(j.undoLatest(&failures), TagJournal::UndoStatus::Undone);
    const QString reason = QStringLiteral("its old tags cannot be rebuilt from the journal; left as it is");
    // Newest first.
    EXPECT_EQ(failures, (QStringList{dir.filePath(QStringLiteral("rewritten.mp3")), reason,
                                     dir.filePath(QStringLiteral("inplace.mp3")), reason}));
    for (auto it = writes.cbegin(); it != writes.cend(); ++it)
        EXPECT_EQ(testutil::readAll(dir.filePath(it.key())), it->after()) << it.key().toStdString();
    EXPECT_FALSE(QFileInfo::exists(journalPath));
}
