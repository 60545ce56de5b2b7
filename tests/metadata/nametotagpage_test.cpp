// The page "Name -> Tag" in the main window: the tag display on selection,
// the several-selected rule, "Reget TAG", the deletion menus and hot keys.
#include "app/renamer.h"
#include "config/appfolder.h"
#include "config/hotkey.h"
#include "filelist/ui/filelistview.h"
#include "metadata/id3v1.h"
#include "metadata/ui/tagwidgets.h"
#include "rename/ui/nametotagpage.h"
#include "tagbytes.h"
#include "testutil.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testutil::readAll;
using testutil::writeAll;

namespace {

// Each test writes its files and sets its options first, then builds the window from those
// options, calls open and picks files with select. The window is local to the test, so page is
// valid only as long as that window lives.
class NameToTagPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testutil::windowSettingsFolder();
        // The array counts from zero: index 3 is what the deletion test calls hot key 4.
        options.hotKeys[3] = hotkey::fromKeyPress(Qt::Key_F8, Qt::NoModifier); // TAG löschen
        options.hotKeys[4] = hotkey::fromKeyPress(Qt::Key_F9, Qt::NoModifier); // Reget TAG
        options.tagComments = {QStringLiteral("first comment"), QStringLiteral("second")};
    }
    void open(TQuillbeck& w)
    {
        w.show();
        ASSERT_TRUE(w.showFolder(dir.path()));
        // The list may fill after showFolder has returned, hence the wait. It ends at two entries,
        // so a test must write at least two files, even if it uses only one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.dateienliste()->count() >= 2; }, 5000));
        w.operationPages()->setCurrentWidget(w.tabSheet(QStringLiteral("TabSheet4")));
        page = w.findChild<NameToTagPage*>();
        ASSERT_TRUE(page);
    }
    QString file(const QString& name, const QByteArray& contents)
    {
        const QString path = QDir::toNativeSeparators(dir.filePath(name));
        writeAll(path, contents);
        return path;
    }
    // Looks the row up by name, so tests do not depend on the sort order. With add set, the
    // earlier selection stays and the file joins it.
    void select(TQuillbeck& w, const QString& name, bool add = false)
    {
        if (!add)
            w.dateienliste()->clearSelection();
        const int row = w.dateienliste()->model()->rowOfName(name);
        ASSERT_GE(row, 0);
        w.dateienliste()->selectRow(row);
    }
    QString text(TQuillbeck& w, const char* name)
    {
        // Tries a line edit first and then a combo box, so callers need not know the kind: Edit5
        // is a combo box, Edit1 a line edit. The name must belong to one of the two, as the second
        // lookup is not checked for null.
        if (auto* e = w.findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        return w.findChild<QComboBox*>(QString::fromLatin1(name))->currentText();
    }
    QLabel* label(TQuillbeck& w, const char* name) { return w.label(QString::fromLatin1(name)); }
    // Audio with an ID3v1 tag behind it. Artist, year, comment and track are fixed, so two files
    // made here differ at most in title, album and genre.
    static QByteArray tagged(const QByteArray& title, const QByteArray& album, int genre)
    {
        tagbytes::V1 v;
        v.title = title;
        v.artist = "Artist";
        v.album = album;
        v.year = "1999";
        v.comment = "Comment";
        v.track = 4;
        v.genre = genre;
        return tagbytes::audio() + tagbytes::id3v1(v);
    }

    Options options;
    QTemporaryDir dir;
    NameToTagPage* page = nullptr;
};

TEST_F(NameToTagPageTest, SelectingAFileShowsItsTag)
{
    // An ID3v2 tag in front, then audio, a Lyrics3v2 block and an ID3v1 tag at the end. The ID3v1
    // title field holds 30 characters, so the whole title stands only in ETT.
    file(QStringLiteral("a.mp3"),
         tagbytes::id3v2(3, 0, 20) + tagbytes::audio()
             + tagbytes::lyrics3v2({{"IND", "00"}, {"ETT", "A title that is longer than thirty characters"}})
             + tagbytes::id3v1Titled("A title that is longer than th"));
    file(QStringLiteral("b.mp3"), tagbytes::audio());
    file(QStringLiteral("c.mp3"), tagged("Short", "Album", 79));
    TQuillbeck w(options);
    open(w);

    select(w, QStringLiteral("a.mp3"));
    EXPECT_EQ(text(w, "Edit1"), QStringLiteral("A title that is longer than thirty characters"));
    EXPECT_EQ(label(w, "Label22")->text(), QStringLiteral("Lyrics3v2 TAG gefunden!"));
    EXPECT_TRUE(label(w, "Label22")->font().bold());
    EXPECT_EQ(label(w, "id3v2tag_found")->text(), QStringLiteral("ID3v2.3 TAG gefunden!"));
    auto* edit1 = w.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    // Blue goes with the title from the Lyrics3v2 block; the check after c.mp3 is selected makes
    // sure the colour does not stick.
    EXPECT_EQ(edit1->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(text(w, "ComboBox1"), QStringLiteral("-"));

    // Selected straight after a.mp3, so the empty id3v2tag_found below also proves that the
    // earlier state was cleared.
    select(w, QStringLiteral("c.mp3"));
    EXPECT_EQ(text(w, "Edit1"), QStringLiteral("Short"));
    EXPECT_NE(edit1->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(text(w, "Edit2"), QStringLiteral("Artist"));
    EXPECT_EQ(text(w, "Edit3"), QStringLiteral("Album"));
    EXPECT_EQ(text(w, "Edit4"), QStringLiteral("1999"));
    EXPECT_EQ(text(w, "Edit5"), QStringLiteral("Comment"));
    EXPECT_EQ(text(w, "Edit8"), QStringLiteral("4"));
    EXPECT_EQ(text(w, "ComboBox1"), QStringLiteral("Hard Rock"));
    EXPECT_EQ(label(w, "Label22")->text(), QStringLiteral("ID3v1 TAG gefunden!"));
    EXPECT_TRUE(label(w, "id3v2tag_found")->text().isEmpty());

    select(w, QStringLiteral("b.mp3"));
    // b.mp3 has no tag, so the values left by c.mp3 have to go from these fields.
    for (const char* field : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit8"})
        EXPECT_TRUE(text(w, field).isEmpty()) << field;
    auto* genre = w.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    EXPECT_EQ(genre->currentIndex(), 0);
    EXPECT_EQ(genre->currentText(), QStringLiteral("-"));
    // The dash at index 0 is counted too, which leaves 148 other entries.
    EXPECT_EQ(genre->count(), 149);
    EXPECT_EQ(label(w, "Label22")->text(), QStringLiteral("Kein TAG gefunden"));
    EXPECT_FALSE(label(w, "Label22")->font().bold());

    // "Tag suchen" off: nothing is read.
    w.command(QStringLiteral("Tagsuchen1"))->trigger();
    select(w, QStringLiteral("c.mp3"));
    EXPECT_TRUE(text(w, "Edit1").isEmpty());
}

TEST_F(NameToTagPageTest, SeveralSelectedShowOnlyWhatTheyShareWithNotshowfulltag)
{
    file(QStringLiteral("a.mp3"), tagged("Same", "Album A", 17));
    file(QStringLiteral("b.mp3"), tagged("Same", "Album B", 79));
    // The option is set before the window is built, so each pass gets a window of its own over the
    // same two files.
    for (bool notshowfulltag : {true, false}) {
        options.notshowfulltag = notshowfulltag;
        TQuillbeck w(options);
        open(w);
        select(w, QStringLiteral("a.mp3"));
        select(w, QStringLiteral("b.mp3"), true);
        EXPECT_EQ(text(w, "Edit1"), QStringLiteral("Same"));
        // Album and genre differ. With the option on they stay empty; with it off the file
        // selected last wins, here b.mp3. Title and year are equal in both files and show either
        // way.
        EXPECT_EQ(text(w, "Edit3"), notshowfulltag ? QString() : QStringLiteral("Album B"));
        EXPECT_EQ(text(w, "ComboBox1"), notshowfulltag ? QString() : QStringLiteral("Hard Rock"));
        EXPECT_EQ(text(w, "Edit4"), QStringLiteral("1999"));
    }
}

TEST_F(NameToTagPageTest, RegetTagByButtonAndHotKey)
{
    const QString path = file(QStringLiteral("a.mp3"), tagged("Before", "Album", 1));
    file(QStringLiteral("b.mp3"), tagbytes::audio());
    TQuillbeck w(options);
    open(w);
    select(w, QStringLiteral("a.mp3"));
    ASSERT_EQ(text(w, "Edit1"), QStringLiteral("Before"));

    // The file changes on disk while the selection stays as it is, so the button has to read the
    // tag again rather than repeat what it showed.
    writeAll(path, tagged("After", "Album", 1));
    w.findChild<QAbstractButton*>(QStringLiteral("SpeedButton6"))->click();
    EXPECT_EQ(text(w, "Edit1"), QStringLiteral("After"));

    writeAll(path, tagged("By hot key", "Album", 1));
    // The key goes to the list's view, not to the page, so the hot key has to work from there.
    QTest::keyClick(w.dateienliste()->currentView(), Qt::Key_F9);
    EXPECT_EQ(text(w, "Edit1"), QStringLiteral("By hot key"));

    // Gone: the state label says so.
    writeAll(path, tagbytes::audio());
    page->SpeedButton6Click();
    EXPECT_EQ(label(w, "Label22")->text(), QStringLiteral("Kein TAG gefunden"));
}

TEST_F(NameToTagPageTest, DeletionMenusAndTheHeldButton)
{
    const QByteArray audio = tagbytes::audio();
    // ID3v2 in front and ID3v1 at the end, so each deletion below can be checked byte for byte on
    // its own.
    const QString path = file(QStringLiteral("a.mp3"), tagbytes::id3v2(4, 0, 30) + tagged("Title", "Album", 2));
    file(QStringLiteral("b.mp3"), audio);
    TQuillbeck w(options);
    open(w);
    auto* clear = w.findChild<TdropdownButton*>(QStringLiteral("clear"));
    auto* popup = w.findChild<QMenu*>(QStringLiteral("tagloeschen_popup"));
    auto* dropDown = w.findChild<QMenu*>(QStringLiteral("tagclearPopupMenu"));
    ASSERT_TRUE(clear && popup && dropDown);

    // A click opens the deletion menu; so does hot key 4.
    const auto opens = [](QMenu* menu) { return QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000); };
    clear->click();
    EXPECT_TRUE(opens(popup));
    // Hidden after each check, or the next wait would succeed on a menu that was still open.
    popup->hide();
    QTest::keyClick(w.dateienliste()->currentView(), Qt::Key_F8);
    EXPECT_TRUE(opens(popup)) << "hot key 4";
    popup->hide();

    // Held down, the button drops its own menu and the release is no click.
    QTest::mousePress(clear, Qt::LeftButton);
    // The button is still down here: the wait gives the hold time to open the menu before the
    // release is sent.
    EXPECT_TRUE(opens(dropDown));
    QTest::mouseRelease(clear, Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    // "beides löschen" clicks the button, which opens the deletion menu.
    dropDown->findChild<QAction*>(QStringLiteral("beidesloeschen1"))->trigger();
    EXPECT_TRUE(opens(popup)) << "beides löschen";
    popup->hide();
    dropDown->hide();

    select(w, QStringLiteral("a.mp3"));
    ASSERT_EQ(text(w, "Edit1"), QStringLiteral("Title"));
    // Takes away only the tag in front; audio and ID3v1 tag must stay unchanged. The next
    // deletion, from the other menu, builds on this and leaves bare audio.
    popup->findChild<QAction*>(QStringLiteral("ID3v2Tags1"))->trigger();
    EXPECT_EQ(readAll(path), tagged("Title", "Album", 2));
    dropDown->findChild<QAction*>(QStringLiteral("ID3Tagloeschen1"))->trigger();
    EXPECT_EQ(readAll(path), audio);
}

TEST_F(NameToTagPageTest, CommentItemsComeFromTheOptions)
{
    file(QStringLiteral("a.mp3"), tagbytes::audio());
    file(QStringLiteral("b.mp3"), tagbytes::audio());
    TQuillbeck w(options);
    open(w);
    auto* edit5 = w.findChild<QComboBox*>(QStringLiteral("Edit5"));
    // The two entries are the tagComments from SetUp; the count must hold before index 1 is read.
    ASSERT_EQ(edit5->count(), 2);
    EXPECT_EQ(edit5->itemText(1), QStringLiteral("second"));
}

} // namespace
