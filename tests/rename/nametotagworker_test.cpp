// The name-to-tag worker on real files: locks, "wenn locked, altes
// belassen", "%old", genre names, untouched years, and files that cannot be
// written.
#include "metadata/id3v1.h"
#include "rename/nametotagworker.h"

#include "../metadata/tagbytes.h"
#include "../testutil.h"
#include "testutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testutil::u;

// Builds small files with a known ID3v1 tag, lets the worker write to them, and reads the tag back
// from disk, so the tests judge what was stored and not what the job holds.
class NameToTagWorker : public ::testing::Test {
protected:
    QTemporaryDir dir;

    // 400 filler bytes stand in for the audio. The tag has to come last, because ID3v1 is looked
    // for in the final 128 bytes.
    QString mp3(const char* name, const tagbytes::V1& tag)
    {
        const QString path = dir.path() + QLatin1Char('/') + u(name);
        testutil::writeAll(path, QByteArray(400, '\x11') + tagbytes::id3v1(tag));
        return path;
    }
    static Ttagrec tagOf(const QString& path)
    {
        Ttagrec t;
        readTag(path, t);
        return t;
    }
    // Turns the presets off so that the given pattern alone splits the name.
    NameToTagJob fastJob(const char* pattern)
    {
        NameToTagJob job;
        job.fromName = true;
        job.parsing.presets = false;
        job.parsing.fastTag = u(pattern);
        job.parsing.fill = u(" ");
        return job;
    }
};

} // namespace

TEST_F(NameToTagWorker, LockedFieldKeepsEachFilesOwnValueWithLeaveOld)
{
    // "01 A - One.mp3" gives track 01, artist "A" and title "One". The pattern has no album, so
    // that field can only come from the file or from the typed text.
    NameToTagJob job = fastJob("%N %K - %S");
    const char* names[] = {"01 A - One.mp3", "02 B - Two.mp3", "03 C - Three.mp3"};
    const char* albums[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < 3; ++i) {
        // A different album in each file, so that a value carried over from one file to the next
        // would show.
        tagbytes::V1 v;
        v.album = albums[i];
        v.title = "old";
        job.selection << mp3(names[i], v);
    }
    job.locks[size_t(TagField::Album)] = true;
    job.fields[size_t(TagField::Album)] = u("Typed");
    job.leaveold = true;
    NullProgress progress;
    const NameToTagResult r = runNameToTag(job, progress);
    EXPECT_EQ(r.written, 3);
    EXPECT_TRUE(r.errors.isEmpty());
    for (int i = 0; i < 3; ++i) {
        const Ttagrec t = tagOf(job.selection.at(i));
        EXPECT_EQ(t.album, u(albums[i]));
        // The name says "01", but the track reads back as "1", without the leading zero.
        EXPECT_EQ(t.track, QString::number(i + 1));
    }
    EXPECT_EQ(tagOf(job.selection.at(1)).artist, u("B"));
    EXPECT_EQ(tagOf(job.selection.at(2)).title, u("Three"));

    // Without "altes belassen" the locked field takes the typed text.
    job.leaveold = false;
    // The names are unchanged and parse as before, so leaveold is the only difference from the
    // first run.
    runNameToTag(job, progress);
    for (const QString& f : job.selection)
        EXPECT_EQ(tagOf(f).album, u("Typed"));
}

TEST_F(NameToTagWorker, WritingTheFieldsHonoursLocksGenreAndYear)
{
    tagbytes::V1 v;
    v.title = "Mine";
    v.year = "1980";
    v.genre = 17;
    const QString a = mp3("a.mp3", v);
    // fromName is not set here, so the values come from the fields and the name "a.mp3" plays no
    // part.
    NameToTagJob job;
    job.selection = {a};
    // The values stand in the order of TagField, which also indexes locks and fields; a change to
    // that order has to be followed here.
    job.fields = {u("New"), u("Artist"), u("Album"), QString(), u("c"), u("metal"), QString()};
    job.locks[size_t(TagField::Title)] = true; // an open lock writes the field; a closed one keeps
    NullProgress progress;
    runNameToTag(job, progress);
    Ttagrec t = tagOf(a);
    EXPECT_EQ(t.title, u("Mine"));
    EXPECT_EQ(t.artist, u("Artist"));
    EXPECT_EQ(t.year, u("1980")); // an empty year field never removes a year
    EXPECT_EQ(t.genre, 9);        // "Metal", found without regard to case
    EXPECT_EQ(t.track, QString::fromLatin1("0"));

    job.fields[size_t(TagField::Genre)] = u("-");
    runNameToTag(job, progress);
    // The genre is the last byte of an ID3v1 tag and so of the file; "-" stores 255, which means
    // no genre.
    EXPECT_EQ(quint8(testutil::readAll(a).back()), 255);
    // Puts 9 back first. Starting from 255, an unknown name that cleared the genre would look the
    // same as one that left it alone.
    job.fields[size_t(TagField::Genre)] = u("Metal");
    runNameToTag(job, progress);
    job.fields[size_t(TagField::Genre)] = u("No Such Genre"); // leaves the genre as it was
    runNameToTag(job, progress);
    EXPECT_EQ(tagOf(a).genre, 9);
}

TEST_F(NameToTagWorker, OldTemplateKeepsTheValueInBothModes)
{
    tagbytes::V1 v;
    v.comment = "keep me";
    const QString a = mp3("05 Title.mp3", v);
    NameToTagJob job;
    job.fromName = true;
    job.selection = {a};
    job.parsing.preset = name2tagstore::builtInPresets().first();
    // Changes only this job's copy of the preset. The other templates stay, so the title is still
    // taken from the name.
    job.parsing.preset.tagcomment = u("%OLD");
    job.parsing.fill = u(" ");
    NullProgress progress;
    runNameToTag(job, progress);
    const Ttagrec t = tagOf(a);
    EXPECT_EQ(t.comment, u("keep me"));
    EXPECT_EQ(t.title, u("Title"));
}

TEST_F(NameToTagWorker, BadFilesAreReportedAndTheBatchGoesOn)
{
    NameToTagJob job = fastJob("%N - %S");
    const QString missing = dir.path() + u("/missing.mp3");
    const QString readOnly = mp3("02 - Locked.mp3", {});
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    const QString odd = mp3("Odd.mp3", {});
    const QString good = mp3("03 - Good.mp3", {});
    // The good file comes last, so it is reached only if the batch goes on after each of the
    // others.
    job.selection = {missing, readOnly, odd, good};
    job.respectReadOnly = true;
    const QByteArray lockedBefore = testutil::readAll(readOnly);
    NullProgress progress;
    const NameToTagResult r = runNameToTag(job, progress);
    // Two failures with two entries each, path and message. "Odd.mp3" has no " - " for the pattern
    // and is listed in unmatched instead.
    ASSERT_EQ(r.errors.size(), 4);
    EXPECT_EQ(r.errors.at(0), missing);
    EXPECT_EQ(r.errors.at(2), readOnly);
    EXPECT_EQ(testutil::readAll(readOnly), lockedBefore);
    EXPECT_EQ(r.unmatched, QStringList{odd});
    EXPECT_EQ(tagOf(good).title, u("Good"));
    // The good file and "Odd.mp3": a name that does not fit the pattern is reported, but its file
    // still counts as written.
    EXPECT_EQ(r.written, 2);
}

TEST_F(NameToTagWorker, OnlyUntaggedSkipsTaggedFiles)
{
    NameToTagJob job = fastJob("%S");
    // A tag with empty fields is still a tag, so this file is skipped and its title stays empty.
    const QString tagged = mp3("x.mp3", {});
    const QString bare = dir.path() + u("/y.mp3");
    testutil::writeAll(bare, QByteArray(400, '\x11'));
    job.selection = {tagged, bare};
    job.notagthere = true;
    NullProgress progress;
    EXPECT_EQ(runNameToTag(job, progress).written, 1);
    EXPECT_EQ(tagOf(tagged).title, QString());
    EXPECT_EQ(tagOf(bare).title, u("y"));
}
