// Playlists: the automatic path rule, writing with the append question, and
// reading back with relative and absolute lines.
#include "filelist/m3u.h"
#include "filelist/prompt.h"

#include "../testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct AnswerPrompt : Prompt {
    Answer answer = Answer::Yes;
    int asked = 0;
    bool confirm(const QString&) override { return answer == Answer::Yes; }
    Answer question(const QString&) override { ++asked; return answer; }
    void information(const QString&) override {}
    void error(const QString&) override {}
};

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

} // namespace

TEST(Playlist, AutomaticPathAndProposedName)
{
    EXPECT_EQ(playlist::autoPlaylistPath(s("/m/Album/01.mp3"), s("<directoryname>.m3u")), s("/m/Album/Album.m3u"));
    EXPECT_EQ(playlist::autoPlaylistPath(s("/m/Album/01.mp3"), s("best.m3u")), s("/m/Album/best.m3u"));
    EXPECT_EQ(playlist::autoPlaylistPath(s("/m/Album/01.mp3"), s("<DIRECTORYNAME>.m3u")), s("/m/Album/<DIRECTORYNAME>.m3u"));
    EXPECT_EQ(playlist::proposedName(s("/m/Album")), s("Album.m3u"));
    EXPECT_EQ(playlist::proposedName(s("/")), s(".m3u"));
}

TEST(Playlist, WriteAsksBeforeTouchingAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("list.m3u"));
    AnswerPrompt prompt;
    EXPECT_TRUE(playlist::schreibeplaylist(path, {s("a.mp3"), s("ä b.mp3")}, true, prompt, s("?")).isEmpty());
    EXPECT_EQ(prompt.asked, 0);
    EXPECT_EQ(testutil::readAll(path), QByteArray("a.mp3\r\n\xc3\xa4 b.mp3\r\n"));

    prompt.answer = Prompt::Answer::Yes; // append
    playlist::schreibeplaylist(path, {s("c.mp3")}, true, prompt, s("?"));
    EXPECT_EQ(testutil::readAll(path), QByteArray("a.mp3\r\n\xc3\xa4 b.mp3\r\nc.mp3\r\n"));
    prompt.answer = Prompt::Answer::Cancel;
    playlist::schreibeplaylist(path, {s("d.mp3")}, true, prompt, s("?"));
    EXPECT_EQ(testutil::readAll(path), QByteArray("a.mp3\r\n\xc3\xa4 b.mp3\r\nc.mp3\r\n"));
    prompt.answer = Prompt::Answer::No; // replace
    playlist::schreibeplaylist(path, {s("e.mp3")}, true, prompt, s("?"));
    EXPECT_EQ(testutil::readAll(path), QByteArray("e.mp3\r\n"));
    EXPECT_EQ(prompt.asked, 3);
}

TEST(Playlist, RoundTripWithRelativeAndAbsoluteLines)
{
    QTemporaryDir dir;
    QTemporaryDir other;
    QDir().mkpath(dir.filePath(s("sub")));
    testutil::writeAll(dir.filePath(s("beside.mp3")), "x");
    testutil::writeAll(dir.filePath(s("sub/inner.mp3")), "x");
    testutil::writeAll(other.filePath(s("far.mp3")), "x");
    const QString list = dir.filePath(s("list.m3u"));
    testutil::writeAll(list, "#EXTM3U\r\n\r\nbeside.mp3\r\nsub/inner.mp3\n" + other.filePath(s("far.mp3")).toUtf8()
                                 + "\r\nnowhere.mp3\r\n#EXTINF:1,x\r\n");
    const QStringList files = playlist::readPlaylist(list);
    EXPECT_EQ(files, (QStringList{dir.filePath(s("beside.mp3")), dir.filePath(s("sub/inner.mp3")), other.filePath(s("far.mp3"))}));

    // What we write reads back as the same files.
    AnswerPrompt prompt;
    const QString written = dir.filePath(s("written.m3u"));
    playlist::schreibeplaylist(written, {s("beside.mp3"), other.filePath(s("far.mp3"))}, true, prompt, s("?"));
    EXPECT_EQ(playlist::readPlaylist(written), (QStringList{dir.filePath(s("beside.mp3")), other.filePath(s("far.mp3"))}));
}

TEST(Playlist, NamesWithALineBreakAreLeftOutAndNamed)
{
    QTemporaryDir dir;
    testutil::writeAll(dir.filePath(s("a.mp3")), "a");
    testutil::writeAll(dir.filePath(s("b.mp3")), "b");
    testutil::writeAll(dir.filePath(s("x\nb.mp3")), "x");
    const QString path = dir.filePath(s("list.m3u"));
    AnswerPrompt prompt;
    const QString error =
        playlist::schreibeplaylist(path, {s("a.mp3"), s("x\nb.mp3"), s("b.mp3")}, true, prompt, s("?"));
    EXPECT_TRUE(error.contains(s("x\\nb.mp3"))) << error.toStdString();
    EXPECT_EQ(playlist::readPlaylist(path), (QStringList{dir.filePath(s("a.mp3")), dir.filePath(s("b.mp3"))}));

    // From the command line: reported, exit 1, the rest written.
    const auto r = testutil::runCli({s("--settings-dir"), dir.path(), s("playlist"), s("write"), s("--output"),
                                     dir.filePath(s("cli.m3u")), dir.filePath(s("a.mp3")), dir.filePath(s("x\nb.mp3"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("line break")) << r.err.constData();
    EXPECT_EQ(playlist::readPlaylist(dir.filePath(s("cli.m3u"))), QStringList{dir.filePath(s("a.mp3"))});
}
