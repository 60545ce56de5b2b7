// Playlists: the automatic path rule, writing with the append question, and
// reading back with relative and absolute lines.
#include "filelist/m3u.h"
#include "filelist/prompt.h"

#include "../testutil.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how playlists are named, written and read, with a prompt that gives a preset answer and
// counts its questions in place of a dialog. A test sets the answer before each write, and the
// count then tells whether the writer asked at all. Several tests read the written file back, so
// writer and reader are held to the same format: one path a line, relative paths counted from the
// playlist's own folder. The last test repeats a write through the command line program.
struct AnswerPrompt : Prompt {
    Answer answer = Answer::Yes;
    int asked = 0;
    bool confirm(const QString&) override { return answer == Answer::Yes; }
    Answer question(const QString&) override { ++asked; return answer; }
    void information(const QString&) override {}
    void error(const QString&) override {}
};

using testutil::u;

} // namespace

TEST(Playlist, AutomaticPathAndProposedName)
{
    // The placeholder takes the name of the folder that holds the file, here "Album". A name
    // without it is used as it stands.
    EXPECT_EQ(playlist::autoPlaylistPath(u("/m/Album/01.mp3"), u("<directoryname>.m3u")), u("/m/Album/Album.m3u"));
    EXPECT_EQ(playlist::autoPlaylistPath(u("/m/Album/01.mp3"), u("best.m3u")), u("/m/Album/best.m3u"));
    // The placeholder is matched by case, so the upper-case spelling stays in the name as ordinary
    // text.
    EXPECT_EQ(playlist::autoPlaylistPath(u("/m/Album/01.mp3"), u("<DIRECTORYNAME>.m3u")), u("/m/Album/<DIRECTORYNAME>.m3u"));
    EXPECT_EQ(playlist::proposedName(u("/m/Album")), u("Album.m3u"));
    // The root folder has no name, which leaves the bare extension.
    EXPECT_EQ(playlist::proposedName(u("/")), u(".m3u"));
}

TEST(Playlist, WriteAsksBeforeTouchingAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("list.m3u"));
    AnswerPrompt prompt;
    EXPECT_TRUE(playlist::schreibeplaylist(path, {u("a.mp3"), u("ä b.mp3")}, true, prompt, u("?")).isEmpty());
    EXPECT_EQ(prompt.asked, 0);
    // UTF-8 without a byte order mark, and a CRLF after the last line too, so that appending can
    // start right at the end of the file.
    EXPECT_EQ(testutil::readAll(path), QByteArray("a.mp3\r\n\xc3\xa4 b.mp3\r\n"));

    prompt.answer = Prompt::Answer::Yes; // append
    playlist::schreibeplaylist(path, {u("c.mp3")}, true, prompt, u("?"));
    EXPECT_EQ(testutil::readAll(path), QByteArray("a.mp3\r\n\xc3\xa4 b.mp3\r\nc.mp3\r\n"));
    // Cancel has to leave the bytes exactly as the append left them.
    prompt.answer = Prompt::Answer::Cancel;
    playlist::schreibeplaylist(path, {u("d.mp3")}, true, prompt, u("?"));
    EXPECT_EQ(testutil::readAll(path), QByteArray("a.mp3\r\n\xc3\xa4 b.mp3\r\nc.mp3\r\n"));
    prompt.answer = Prompt::Answer::No; // replace
    playlist::schreibeplaylist(path, {u("e.mp3")}, true, prompt, u("?"));
    EXPECT_EQ(testutil::readAll(path), QByteArray("e.mp3\r\n"));
    // Four writes but three questions: the first one found no file.
    EXPECT_EQ(prompt.asked, 3);
}

TEST(Playlist, RoundTripWithRelativeAndAbsoluteLines)
{
    QTemporaryDir dir;
    QTemporaryDir other;
    QDir().mkpath(dir.filePath(u("sub")));
    testutil::writeAll(dir.filePath(u("beside.mp3")), "x");
    testutil::writeAll(dir.filePath(u("sub/inner.mp3")), "x");
    testutil::writeAll(other.filePath(u("far.mp3")), "x");
    const QString list = dir.filePath(u("list.m3u"));
    // Mixes CRLF and LF, an empty line, comment lines and an entry whose file does not exist. The
    // three existing files are what remains, in the order of their lines.
    testutil::writeAll(list, "#EXTM3U\r\n\r\nbeside.mp3\r\nsub/inner.mp3\n" + other.filePath(u("far.mp3")).toUtf8()
                                 + "\r\nnowhere.mp3\r\n#EXTINF:1,x\r\n");
    const QStringList files = playlist::readPlaylist(list);
    EXPECT_EQ(files, (QStringList{dir.filePath(u("beside.mp3")), dir.filePath(u("sub/inner.mp3")), other.filePath(u("far.mp3"))}));

    // What we write reads back as the same files.
    AnswerPrompt prompt;
    const QString written = dir.filePath(u("written.m3u"));
    playlist::schreibeplaylist(written, {u("beside.mp3"), other.filePath(u("far.mp3"))}, true, prompt, u("?"));
    EXPECT_EQ(playlist::readPlaylist(written), (QStringList{dir.filePath(u("beside.mp3")), other.filePath(u("far.mp3"))}));
}

TEST(Playlist, NamesWithALineBreakAreLeftOutAndNamed)
{
    QTemporaryDir dir;
    testutil::writeAll(dir.filePath(u("a.mp3")), "a");
    testutil::writeAll(dir.filePath(u("b.mp3")), "b");
    // Written out, this name would fall into the lines "x" and "b.mp3", and the second is a real
    // file here: the list would silently point to the wrong song.
    testutil::writeAll(dir.filePath(u("x\nb.mp3")), "x");
    const QString path = dir.filePath(u("list.m3u"));
    AnswerPrompt prompt;
    const QString error =
        playlist::schreibeplaylist(path, {u("a.mp3"), u("x\nb.mp3"), u("b.mp3")}, true, prompt, u("?"));
    // The message shows the line break as a backslash and an "n", so the name stays on one line.
    EXPECT_TRUE(error.contains(u("x\\nb.mp3"))) << error.toStdString();
    // The names before and after the one left out are still written.
    EXPECT_EQ(playlist::readPlaylist(path), (QStringList{dir.filePath(u("a.mp3")), dir.filePath(u("b.mp3"))}));

    // From the command line: reported, exit 1, the rest written.
    const auto r = testutil::runCli({u("--settings-dir"), dir.path(), u("playlist"), u("write"), u("--output"),
                                     dir.filePath(u("cli.m3u")), dir.filePath(u("a.mp3")), dir.filePath(u("x\nb.mp3"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("line break")) << r.err.constData();
    EXPECT_EQ(playlist::readPlaylist(dir.filePath(u("cli.m3u"))), QStringList{dir.filePath(u("a.mp3"))});
}
