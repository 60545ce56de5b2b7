// The Lyrics3 editor: texts into files with the locks, the image lines, the
// one-lock group and the enabling of "Anwenden", against a stand-in window.
#include "metadata/editor/imagechooser.h"
#include "metadata/editor/lyrics3editor.h"
#include "metadata/id3v1.h"
#include "metadata/ui/tagwidgets.h"

#include "../metadata/tagbytes.h"
#include "../pagehostdouble.h"
#include "../testutil.h"
#include "testutil.h"

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testutil::u;

class Lyrics3EditorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    PageHostDouble host;
    std::unique_ptr<TForm5> editor;

    void SetUp() override
    {
        host.opts.jumpToNextFile = false;
        editor = std::make_unique<TForm5>(host);
    }
    QString fileWithLyrics(const char* name, const char* lyrics)
    {
        Ttagrec t;
        t.title = u(name);
        t.lyrics = u(lyrics);
        t.images = u("a.jpg||one||[00:01]\r\nb.jpg||two||[00:02]\r\nc.jpg||three||[00:03]\r\n");
        const QString path = dir.filePath(u(name));
        testutil::writeAll(path, QByteArray(300, '\x44'));
        EXPECT_TRUE(writeTag(path, t, false, true));
        return path;
    }
    static Ttagrec tagOf(const QString& path)
    {
        Ttagrec t;
        readTag(path, t);
        return t;
    }
    template <class T> T* control(const char* name) const { return editor->findChild<T*>(QLatin1String(name)); }
};

} // namespace

TEST_F(Lyrics3EditorTest, LyricsLockKeepsEachFilesOwnLyrics)
{
    host.selection = {fileWithLyrics("1.mp3", "first"), fileWithLyrics("2.mp3", "second"), fileWithLyrics("3.mp3", "third")};
    editor->showTag(tagOf(host.selection.first()), false, true);
    control<QLineEdit>("author")->setText(u("New Author"));
    control<Tschloss_button>("schloss_button4")->click(); // lyrics locked
    editor->applyLyrics3Editor();
    const char* lyrics[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        const Ttagrec t = tagOf(host.selection.at(i));
        EXPECT_EQ(t.author, u("New Author"));
        EXPECT_EQ(t.lyrics, u(lyrics[i]));
        EXPECT_EQ(t.title, QFileInfo(host.selection.at(i)).fileName()); // the ID3v1 part stays
    }
}

TEST_F(Lyrics3EditorTest, DeletingImageLinesAndApplyingLeavesOne)
{
    host.selection = {fileWithLyrics("x.mp3", "la")};
    editor->showTag(tagOf(host.selection.first()), false, true);
    auto* images = control<QListWidget>("images");
    ASSERT_EQ(images->count(), 3);
    auto* apply = control<QPushButton>("SpeedButton5");
    EXPECT_FALSE(apply->isEnabled()); // filled by the display, not typed
    images->item(0)->setSelected(true);
    images->item(2)->setSelected(true);
    control<QPushButton>("SpeedButton4")->click();
    EXPECT_TRUE(apply->isEnabled());
    apply->click();
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_EQ(tagOf(host.selection.first()).images, u("b.jpg||two||[00:02]\r\n"));
    EXPECT_EQ(testutil::readAll(host.selection.first()).count("IMG"), 1);
}

TEST_F(Lyrics3EditorTest, OneLockAtATime)
{
    auto* author = control<Tschloss_button>("schloss_button1");
    auto* lyrics = control<Tschloss_button>("schloss_button4");
    author->click();
    lyrics->click();
    EXPECT_FALSE(author->isChecked());
    EXPECT_TRUE(lyrics->isChecked());
    lyrics->click();
    EXPECT_FALSE(lyrics->isChecked());
}

TEST_F(Lyrics3EditorTest, NothingSelectedAndTheImageLine)
{
    editor->applyLyrics3Editor();
    EXPECT_EQ(host.nothingSelected, 1);
    TForm7& d = editor->imageDialog();
    EXPECT_EQ(d.edit3()->displayText(), u("[  :  ]"));
    d.edit1()->setText(u("/pics/cover.jpg"));
    d.edit2()->setText(u("Cover"));
    QTest::keyClicks(d.edit3(), u("0345"));
    EXPECT_EQ(d.referenceLine(), u("/pics/cover.jpg||Cover||[03:45]"));
}

TEST_F(Lyrics3EditorTest, StaysOnTopUntilTheItemIsChosen)
{
    EXPECT_TRUE(editor->isStayOnTop());
    QAction* item = editor->findChild<QAction*>(u("ImmerImVordergrund"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), u("&Immer im Vordergrund"));
    item->trigger();
    EXPECT_FALSE(editor->isStayOnTop());
    EXPECT_FALSE(item->isChecked());
}

// With "Nach Taggen automatisch zu nächstem File springen" on, the window
// moves on to the next file (whose texts then show in the editor); the texts
// typed go into the file selected when "Anwenden" was pressed.
TEST_F(Lyrics3EditorTest, TypedTextsGoIntoTheFileSelectedWhenApplyWasPressed)
{
    host.opts.jumpToNextFile = true;
    const QString first = fileWithLyrics("1.mp3", "first");
    const QString second = fileWithLyrics("2.mp3", "second");
    host.selection = {first};
    editor->showTag(tagOf(first), false, true);
    host.onSelectNext = [&] {
        host.selection = {second};
        editor->showTag(tagOf(second), false, true);
    };
    control<QPlainTextEdit>("lyrics")->setPlainText(u("typed words"));
    editor->applyLyrics3Editor();
    EXPECT_EQ(tagOf(first).lyrics, u("typed words"));
    EXPECT_EQ(tagOf(second).lyrics, u("second"));
    EXPECT_EQ(host.selection, QStringList{second});
}

namespace {

// Text typed by the user: the field has the focus while it changes.
void typeInto(QPlainTextEdit* field, const QString& text)
{
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(field, &in);
    field->setPlainText(text);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field, &out);
}

} // namespace

// Text typed and not applied is never dropped without a word when another
// file shows: the user is asked, yes writes it into the file it was typed
// for, no drops it.
TEST_F(Lyrics3EditorTest, UnappliedTextIsOfferedBeforeAnotherFilesTextsShow)
{
    const QString first = fileWithLyrics("1.mp3", "first");
    const QString second = fileWithLyrics("2.mp3", "second");
    auto* lyrics = control<QPlainTextEdit>("lyrics");
    auto* apply = control<QPushButton>("SpeedButton5");
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        host.selection = {first};
        editor->showTag(tagOf(first), false, true);
        typeInto(lyrics, u("typed words"));
        ASSERT_TRUE(apply->isEnabled());
        host.recordingPrompt.questions.clear();
        host.recordingPrompt.answer = answer;
        host.selection = {second};
        editor->showTag(tagOf(second), false, true);
        ASSERT_EQ(host.recordingPrompt.questions.size(), 1);
        EXPECT_TRUE(host.recordingPrompt.questions.first().contains(first));
        EXPECT_EQ(tagOf(first).lyrics, answer ? u("typed words") : u("first"));
        EXPECT_EQ(tagOf(second).lyrics, u("second"));
        EXPECT_EQ(lyrics->toPlainText(), u("second"));
        EXPECT_FALSE(apply->isEnabled());
    }
}

// A file without a tag shows no texts (not the last file's), and nothing
// waits to be applied; Escape closes the editor.
TEST_F(Lyrics3EditorTest, AFileWithoutATagShowsEmptyTextsAndEscapeCloses)
{
    const QString first = fileWithLyrics("1.mp3", "first");
    host.selection = {first};
    editor->showTag(tagOf(first), false, true);
    editor->showTag(Ttagrec(), false, true);
    EXPECT_TRUE(control<QPlainTextEdit>("lyrics")->toPlainText().isEmpty());
    EXPECT_FALSE(control<QPushButton>("SpeedButton5")->isEnabled());
    editor->show();
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
}
