// Files of other formats in a selection (FLAC, Ogg Vorbis, Opus, M4A, a
// picture named .mp3) are left byte for byte by every tag write and removal,
// with a reason; tag to name keeps their own extension.
#include "metadata/id3v1.h"
#include "metadata/id3v2.h"
#include "metadata/tagformat.h"
#include "realfiles.h"
#include "recorders.h"
#include "rename/tagtonameworker.h"
#include "tagbytes.h"

#include <QTemporaryDir>
#include <functional>

namespace {

// One second of a tone in the format ffmpeg's encoder gives for name.
QString encoded(const QString& folder, const QString& name, const QStringList& codec)
{
    const QString path = folder + QLatin1Char('/') + name;
    QProcess p;
    // The title goes in as metadata ahead of the codec options, and the output path comes last;
    // ffmpeg picks the container from its extension. The tag tests below rely on that exact title.
    p.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                                                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                                                  QStringLiteral("sine=frequency=440:duration=1"), QStringLiteral("-metadata"),
                                                  QStringLiteral("title=Their Title")}
                                          + codec + QStringList{path});
    // Two minutes at most; a missing ffmpeg also ends here, as waitForFinished then returns false.
    // These are EXPECTs because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return path;
}

// One shape for calls whose signatures differ: take a path, report whether anything was written,
// and leave the reason in error. The label goes into the failure trace.
struct Writer {
    const char* what;
    std::function<bool(const QString& path, QString* error)> write;
};

// Reading ID3v2 stays on in all modes, so what a caller varies is when an ID3v2 tag gets written.
TagFormat withId3v2(Id3v2Write mode)
{
    TagFormat f;
    f.readId3v2 = true;
    f.writeId3v2 = mode;
    return f;
}

QList<Writer> writers()
{
    Ttagrec record;
    record.title = QStringLiteral("Hunter");
    record.genre = 17;
    QList<Writer> out;
    // The lambdas outlive this function inside the returned list, so they capture record and mode
    // by value; a reference would dangle once writers() returns.
    for (const Id3v2Write mode : {Id3v2Write::Never, Id3v2Write::Existing, Id3v2Write::Always})
        out.append({"tags write", [=](const QString& path, QString* error) {
                        return writeTag(path, record, false, true, error, withId3v2(mode));
                    }});
    out.append({"name to tag", [=](const QString& path, QString* error) {
                    Ttagrec old;
                    // The callback hands over the same record whatever its flag says, so there is
                    // something to write in any case. The result struct is then unpacked into the
                    // bool and error text that Writer expects.
                    const TagRewrite r = rewriteTag(path, old, [&](bool) { return std::optional<Ttagrec>(record); }, false, true,
                                                    withId3v2(Id3v2Write::Always));
                    *error = r.error;
                    return r.written;
                }});
    out.append({"remove trailing tags", [](const QString& path, QString* error) { return removeTrailingTags(path, false, error); }});
    out.append({"remove the ID3v2 tag", [](const QString& path, QString* error) { return removeId3v2Tag(path, false, error); }});
    out.append({"write a tail", [](const QString& path, QString* error) {
                    // The tail starts at the file's current end, so this call would drop no bytes
                    // and simply append an ID3v1 tag.
                    return replaceFileTail(path, QFileInfo(path).size(), tagbytes::id3v1Titled("x"), error);
                }});
    return out;
}

// Encoding is slow, so the files are made once for the suite and shared through static pointers.
// Tests must copy a file before writing to it. Positions matter: 0 to 3 are the titled encodings,
// 4 is the picture, 5 is the FLAC file behind a tag. The work folder is new for each test.
class ForeignFormat : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        const QString d = dir_->path();
        files_ = new QStringList{
            encoded(d, QStringLiteral("a.flac"), {QStringLiteral("-c:a"), QStringLiteral("flac")}),
            encoded(d, QStringLiteral("b.ogg"), {QStringLiteral("-c:a"), QStringLiteral("libvorbis")}),
            encoded(d, QStringLiteral("c.opus"), {QStringLiteral("-c:a"), QStringLiteral("libopus")}),
            encoded(d, QStringLiteral("d.m4a"), {QStringLiteral("-c:a"), QStringLiteral("aac")}),
        };
        // A picture named as an MP3, and a FLAC file behind an ID3v2 tag.
        const QString jpeg = d + QStringLiteral("/cover.mp3");
        // The length 11 is given because the bytes contain zeros, where a plain C string would
        // end. The file starts with FF like an MPEG frame, but D8 lacks the third sync bit that a
        // frame needs.
        testutil::writeAll(jpeg, QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + QByteArray(2000, '\x55'));
        const QString wrapped = d + QStringLiteral("/tagged.flac");
        // The file begins with "ID3", as a tagged MP3 would, so its real format shows only behind
        // the tag.
        testutil::writeAll(wrapped, tagbytes::id3v2(3, 0, 100) + testutil::readAll(files_->first()));
        *files_ << jpeg << wrapped;
    }
    static void TearDownTestSuite()
    {
        delete files_;
        delete dir_;
    }
    static QTemporaryDir* dir_;
    static QStringList* files_;
    QTemporaryDir work;
};

QTemporaryDir* ForeignFormat::dir_ = nullptr;
QStringList* ForeignFormat::files_ = nullptr;

TEST_F(ForeignFormat, EveryWriterLeavesTheFileByteForByteAndSaysWhy)
{
    for (const QString& original : *files_) {
        for (const Writer& w : writers()) {
            SCOPED_TRACE(QFileInfo(original).fileName().toStdString() + " / " + w.what);
            const QString path = work.filePath(QFileInfo(original).fileName());
            // QFile::copy does not overwrite, so the copy from the previous writer has to go
            // first. Six files and seven writers make 42 fresh copies.
            QFile::remove(path);
            ASSERT_TRUE(QFile::copy(original, path));
            const QByteArray before = testutil::readAll(path);
            QString error;
            // The two removals must fail too, even where there is no tag to remove; on an untagged
            // file that is not of a foreign format the same call succeeds.
            EXPECT_FALSE(w.write(path, &error));
            EXPECT_TRUE(error.startsWith(QStringLiteral("Not an MPEG audio file"))) << error.toStdString();
            EXPECT_EQ(testutil::readAll(path), before);
        }
    }
}

// The counterpart to the refusals above: a check that turned away too much would fail here. The
// title sits right behind the "TAG" mark, hence "TAGHunter" at the start of the last 128 bytes.
TEST_F(ForeignFormat, MpegAudioAndWavStillTakeTags)
{
    const QString mp3 = realfiles::encode(work.path(), QStringLiteral("plain.mp3"));
    const QString wav = encoded(work.path(), QStringLiteral("plain.wav"), {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")});
    for (const QString& path : {mp3, wav}) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        Ttagrec record;
        record.title = QStringLiteral("Hunter");
        EXPECT_TRUE(writeTag(path, record, false, true, &error)) << error.toStdString();
        EXPECT_TRUE(testutil::readAll(path).right(128).startsWith("TAGHunter"));
    }
}

TEST_F(ForeignFormat, TagToNameKeepsTheirOwnExtension)
{
    const QString mp3 = realfiles::encode(work.path(), QStringLiteral("01.mp3"));
    QStringList files = *files_;
    files << mp3;
    TagToNameJob job;
    job.pattern = QStringLiteral("%S");
    job.fill = QStringLiteral(" ");
    testutil::CountingProgress progress;
    const QStringList named = planTagToName(files, job, progress).newPaths;
    // The loops below pair files and new names by index, so a differing count has to stop the
    // test.
    ASSERT_EQ(named.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString expected = files.at(i) == mp3 ? QStringLiteral("mp3") : QFileInfo(files.at(i)).suffix();
        EXPECT_EQ(QFileInfo(named.at(i)).suffix(), expected) << named.at(i).toStdString();
    }
    // The audio files' own tags name them (the first four: FLAC, Ogg Vorbis,
    // Opus, MP4).
    for (qsizetype i = 0; i < 4; ++i)
        EXPECT_EQ(QFileInfo(named.at(i)).completeBaseName(), QStringLiteral("Their Title")) << named.at(i).toStdString();
}

TEST_F(ForeignFormat, TagsShowReadsEachFormatsOwnTags)
{
    // The file member is an index into files_, so this table depends on the order in
    // SetUpTestSuite.
    const struct {
        int file;
        const char* kind;
    } cases[] = {{0, "FLAC"}, {1, "Ogg Vorbis"}, {2, "Opus"}, {3, "MP4"}};
    for (const auto& c : cases) {
        Ttagrec tag;
        QString foreign;
        ASSERT_TRUE(readTag(files_->at(c.file), tag, nullptr, {}, &foreign)) << c.kind;
        EXPECT_EQ(tag.otherFormat, QLatin1String(c.kind));
        EXPECT_EQ(tag.title, QStringLiteral("Their Title")) << c.kind;
        EXPECT_FALSE(foreign.isEmpty());
    }
    // A picture named .mp3 has no tags to read.
    Ttagrec none;
    EXPECT_FALSE(readTag(files_->at(4), none));
}

} // namespace
