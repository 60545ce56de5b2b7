// The tag deletion commands over a selection.
#include "metadata/id3v1.h"
#include "metadata/tagremoval.h"
#include "tagbytes.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testutil::readAll;
using testutil::writeAll;

namespace {

// Runs removeTags over files built byte by byte in a temporary folder and compares what is left on
// disk with the bytes expected. Tests write their files with file(), start a command through
// run(), then look at the returned result, the files and what the two recorders took down. The
// recorders belong to the fixture, which gtest builds anew for each test, so within one test their
// records add up over several runs.
class RecordingPrompt final : public Prompt {
public:
    // Refuses every question and records none, so a question would leave no trace in messages.
    bool confirm(const QString&) override { return false; }
    void information(const QString& text) override { messages << text; }
    // The prefix tells errors from plain information, since both go into one list.
    void error(const QString& text) override { messages << QStringLiteral("error: ") + text; }
    QStringList messages;
};

class RecordingProgress final : public Progress {
public:
    void start(int total) override { events << QStringLiteral("start %1").arg(total); }
    // Keeps just the latest count, so events holds start and finish however many entries a run
    // has.
    void step(int done) override { last = done; }
    void finish() override { events << QStringLiteral("finish"); }
    QStringList events;
    int last = 0;
};

class TagRemovalTest : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& contents)
    {
        const QString path = QDir::toNativeSeparators(dir.filePath(name));
        writeAll(path, contents);
        return path;
    }
    QByteArray fullyTagged() const
    {
        // 210 bytes of ID3v2 (10 of header, 200 of body), 1000 of audio, 84 of Lyrics3 and 128 of
        // ID3v1. The long title in ETT and the ID3v1 title agree in their first 30 characters.
        return tagbytes::id3v2(4, 0, 200) + tagbytes::audio()
            + tagbytes::lyrics3v2({{"IND", "00"}, {"ETT", QByteArray(40, 'T')}})
            + tagbytes::id3v1Titled(QByteArray(30, 'T'));
    }
    TagRemovalResult run(TagRemoval what, const QStringList& list, TagRemovalSettings s = {})
    {
        return removeTags(what, list, s, prompt, progress);
    }
    QTemporaryDir dir;
    RecordingPrompt prompt;
    RecordingProgress progress;
};

TEST_F(TagRemovalTest, EachCommandOnAFullyTaggedFile)
{
    const QByteArray v2 = tagbytes::id3v2(4, 0, 200);
    const QByteArray a = tagbytes::audio();
    struct Case {
        TagRemoval what;
        QByteArray after;
    };
    // Equal to the 128 bytes fullyTagged() ends in. The Id3v1 case below expects the Lyrics3
    // block, which sits right before that tag, to go along with it.
    tagbytes::V1 rewritten;
    rewritten.title = QByteArray(30, 'T');
    // no genre (255) read as undefined, written back as it was
    const Case cases[] = {
        {TagRemoval::All, a},
        {TagRemoval::Id3v2, a + tagbytes::lyrics3v2({{"IND", "00"}, {"ETT", QByteArray(40, 'T')}})
                                + tagbytes::id3v1Titled(QByteArray(30, 'T'))},
        // The 40-byte title keeps its first 30 bytes in a fresh ID3v1 tag.
        {TagRemoval::Lyrics3, v2 + a + tagbytes::id3v1(rewritten)},
        {TagRemoval::Id3v1, v2 + a},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, since the command changes the file in place.
        const QString path = file(QStringLiteral("a.mp3"), fullyTagged());
        const TagRemovalResult r = run(c.what, {path});
        EXPECT_TRUE(r.ran);
        EXPECT_EQ(r.files, 1);
        EXPECT_TRUE(r.failures.isEmpty());
        EXPECT_EQ(readAll(path), c.after) << int(c.what);
    }
}

TEST_F(TagRemovalTest, FilesWithoutTheTagStayByteForByte)
{
    const QByteArray a = tagbytes::audio();
    // The trailing spaces would show up a rewrite that trimmed the title.
    const QByteArray v1only = a + tagbytes::id3v1Titled("Title  ");
    for (TagRemoval what : {TagRemoval::All, TagRemoval::Id3v2, TagRemoval::Lyrics3, TagRemoval::Id3v1}) {
        const QString path = file(QStringLiteral("plain.mp3"), a);
        EXPECT_TRUE(run(what, {path}).failures.isEmpty());
        EXPECT_EQ(readAll(path), a) << int(what);
    }
    // Removing Lyrics3 tags leaves an ID3v1-only file as it is.
    const QString path = file(QStringLiteral("v1.mp3"), v1only);
    run(TagRemoval::Lyrics3, {path});
    EXPECT_EQ(readAll(path), v1only);
}

TEST_F(TagRemovalTest, NothingSelected)
{
    const TagRemovalResult r = run(TagRemoval::All, {});
    // An empty list ends before the progress starts: the one error is the whole message list, and
    // not even a start event is recorded.
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("error: Keine Datei[n] gewählt - NIX ZU TUN :(")});
    EXPECT_TRUE(progress.events.isEmpty());
}

TEST_F(TagRemovalTest, RecursiveOrderFoldersSkippedFailuresCollected)
{
    // Every file is read-only with the option on, so each one fails and the
    // failure list shows the order they were met in.
    const QByteArray tagged = tagbytes::audio() + tagbytes::id3v1Titled("x");
    const QStringList names = {QStringLiteral("A/B/x.mp3"), QStringLiteral("A/B/y.mp3"), QStringLiteral("A/z.mp3"),
                               QStringLiteral("A/skip.txt"), QStringLiteral("top.mp3")};
    for (const QString& n : names) {
        file(n, tagged);
        // Set only once the contents are in place, as writing needs the permission taken away
        // here.
        QFile::setPermissions(dir.filePath(n), QFileDevice::ReadOwner);
    }
    const QString folder = QDir::toNativeSeparators(dir.filePath(QStringLiteral("A")));
    const QString top = QDir::toNativeSeparators(dir.filePath(QStringLiteral("top.mp3")));
    TagRemovalSettings s;
    s.recursive = true;
    s.mask = QStringLiteral("*.mp3");
    s.respectReadOnly = true;
    const TagRemovalResult r = run(TagRemoval::Id3v1, {folder, top}, s);
    QStringList order;
    for (const TagRemovalFailure& f : r.failures) {
        order << QDir(dir.path()).relativeFilePath(f.path);
        EXPECT_EQ(f.message, QStringLiteral("File is read-only"));
    }
    // The enumeration (B, B/x, B/y, z) inserted in reverse behind A.
    EXPECT_EQ(order, (QStringList{QStringLiteral("A/z.mp3"), QStringLiteral("A/B/y.mp3"), QStringLiteral("A/B/x.mp3"),
                                  QStringLiteral("top.mp3")}));
    // Failed files count too: these are the four that match the mask, without skip.txt.
    EXPECT_EQ(r.files, 4);
    // Folders are steps as well: the two selected entries, A and top.mp3, plus B, x.mp3, y.mp3 and
    // z.mp3 make six.
    EXPECT_EQ(progress.events, (QStringList{QStringLiteral("start 6"), QStringLiteral("finish")}));
    EXPECT_EQ(progress.last, 6);
    for (const QString& n : names)
        EXPECT_EQ(readAll(dir.filePath(n)), tagged);

    // Without the option the same files are changed and stay read-only.
    s.respectReadOnly = false;
    EXPECT_TRUE(run(TagRemoval::All, {folder, top}, s).failures.isEmpty());
    EXPECT_EQ(readAll(top), tagbytes::audio());
    EXPECT_EQ(QFile::permissions(top) & QFileDevice::WriteOwner, 0);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("A/skip.txt"))), tagged);
}

TEST_F(TagRemovalTest, MissingEntryIsAFailureAndTheBatchGoesOn)
{
    const QString gone = QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone.mp3")));
    const QString here = file(QStringLiteral("here.mp3"), fullyTagged());
    for (TagRemoval what : {TagRemoval::All, TagRemoval::Id3v2, TagRemoval::Lyrics3, TagRemoval::Id3v1}) {
        // The missing file comes first, so the other is reached only if the batch goes on. The
        // first round, All, strips it; later rounds meet it without tags and still report just the
        // missing one.
        const TagRemovalResult r = run(what, {gone, here});
        // Asserted rather than expected, because the next line indexes the list.
        ASSERT_EQ(r.failures.size(), 1) << int(what);
        EXPECT_EQ(r.failures[0].path, gone);
    }
    EXPECT_EQ(readAll(here), tagbytes::audio());
}

} // namespace
