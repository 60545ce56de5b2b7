// The page "Tag -> Name" against a stand-in for the main window: the live
// example, the placeholder check boxes, presets and "Ausführen" with undo.
#include "config/appfolder.h"
#include "rename/tagpattern.h"
#include "rename/ui/tagtonamepage.h"
#include "undo/undolog.h"

#include "../metadata/tagbytes.h"
#include "pagefixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TagToNamePageTest : public PageFixture<TagToNamePage> {
protected:
    // Writes 200 filler bytes and then the tag, because ID3v1 is read from the end of a file.
    // Returns the full path, ready for host.selection.
    QString song(const char* name, const char* artist, const char* title, int track)
    {
        // The comment stays at its default, so "%C" expands to nothing. ID3v1 has no field for a
        // disc, so "%D" is empty too.
        tagbytes::V1 v;
        v.artist = artist;
        v.title = title;
        v.track = track;
        const QString path = tmp.filePath(QString::fromUtf8(name));
        testutil::writeAll(path, QByteArray(200, '\x33') + tagbytes::id3v1(v));
        return path;
    }
    QLineEdit* pattern() const { return control<QLineEdit>("Edit6"); }
    // Returns the whole label, so expectations must include the "Beispiel: " prefix.
    QString example() const { return control<QLabel>("beispiel")->text(); }
};

} // namespace

TEST_F(TagToNamePageTest, ExampleFollowsPatternAndSelection)
{
    const QString a = song("a.mp3", "Band", "Song", 7);
    host.selection = {tmp.path(), a}; // a folder first: the first file is taken
    pattern()->setText(QStringLiteral("%T - %K\\%S"));
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 07 - Band") + QDir::separator() + QStringLiteral("Song.mp3"));
    // Setting the text is enough to update the check boxes; no click is involved.
    EXPECT_TRUE(control<QCheckBox>("CheckBox16")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CheckBox7")->isChecked());

    const QString b = song("b.mp3", "Other", "Tune", 12);
    host.selection = {b};
    emit host.pageSignals().entryClicked(b);
    EXPECT_EQ(example(), QStringLiteral("Beispiel: 12 - Other") + QDir::separator() + QStringLiteral("Tune.mp3"));

    // An empty file name shows the folder part alone.
    pattern()->setText(QStringLiteral("%K\\%C"));
    // The song has no comment, so the pattern expands to the artist, a separator and an empty
    // name. The bare ".mp3" that would follow is left out of the example.
    EXPECT_EQ(example(), QStringLiteral("Beispiel: Other") + QDir::separator());
}

TEST_F(TagToNamePageTest, CheckBoxesInsertAndRemovePlaceholders)
{
    pattern()->setText(QStringLiteral("%N - %K - %S"));
    auto* artist = control<QCheckBox>("CheckBox2");
    // Stops here if the box is off, since the click below would then insert "%K" instead of
    // removing it.
    ASSERT_TRUE(artist->isChecked());
    artist->click();
    // One " - " goes together with the placeholder; otherwise two separators would stand side by
    // side.
    EXPECT_EQ(pattern()->text(), QStringLiteral("%N - %S"));
    artist->click(); // the edit did not have the focus: appended
    EXPECT_EQ(pattern()->text(), QStringLiteral("%N - %S %K"));
    // Each click adds " -" again, unlike a placeholder, which is not inserted twice.
    control<QPushButton>("trenner")->click();
    control<QPushButton>("trenner")->click();
    EXPECT_EQ(pattern()->text(), QStringLiteral("%N - %S %K - -"));
}

// Checks the pure text functions behind the check boxes, without a page. The last four arguments
// of insertPlaceholder are whether the edit has the focus, the cursor, and the start and length of
// the selection, with -1 and 0 for none.
TEST(PlaceholderEditing, InsertAndRemove)
{
    using renaming::insertPlaceholder;
    using renaming::removePlaceholder;
    const QString p = QStringLiteral("%N - %S");
    // Cursor 4 lies right behind the dash: "%N -" plus " %K" plus " %S".
    EXPECT_EQ(insertPlaceholder(p, QStringLiteral("%K"), true, true, 4, -1, 0), QStringLiteral("%N - %K %S"));
    EXPECT_EQ(insertPlaceholder(p, QStringLiteral("%K"), true, false, 4, -1, 0), QStringLiteral("%N - %S %K"));
    EXPECT_EQ(insertPlaceholder(p, QStringLiteral("%S"), true, true, 0, -1, 0), p);
    // The selection covers "%S" (start 5, length 2) and is replaced by " %K". The blank before it
    // stays, hence two blanks in the result.
    EXPECT_EQ(insertPlaceholder(p, QStringLiteral("%K"), true, true, 0, 5, 2), QStringLiteral("%N -  %K"));
    // An empty pattern gets no leading blank.
    EXPECT_EQ(insertPlaceholder(QString(), QStringLiteral("%K"), true, true, 0, -1, 0), QStringLiteral("%K"));
    EXPECT_EQ(removePlaceholder(QStringLiteral("%N - %K - %S"), QStringLiteral("%K")), QStringLiteral("%N - %S"));
    EXPECT_EQ(removePlaceholder(QStringLiteral("%N - %S "), QStringLiteral("%S")), QStringLiteral("%N -"));
    EXPECT_EQ(removePlaceholder(QStringLiteral("%N"), QStringLiteral("%S")), QStringLiteral("%N"));
}

TEST_F(TagToNamePageTest, PresetsLoadSaveAndList)
{
    const QString folder = tmp.filePath(QStringLiteral("presets"));
    QDir().mkpath(folder);
    testutil::writeAll(folder + QStringLiteral("/Artist first.qtn"), "%K - %S\r\nignored\r\n");
    testutil::writeAll(folder + QStringLiteral("/by number.qtn"), "%N %S\r\n");
    testutil::writeAll(folder + QStringLiteral("/empty.qtn"), "");
    testutil::writeAll(folder + QStringLiteral("/other.txt"), "x");
    page->setPresetFolder(folder);
    auto* list = control<QListWidget>("ListBox3");
    // The empty .qtn file is listed and the .txt file is not. An assertion is needed because
    // item(0) is used next.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Artist first"));
    emit list->itemClicked(list->item(0));
    // The first line alone becomes the pattern, without its CR.
    EXPECT_EQ(pattern()->text(), QStringLiteral("%K - %S"));
    page->loadPreset(folder + QStringLiteral("/empty.qtn")); // unreadable or empty: the pattern stays
    EXPECT_EQ(pattern()->text(), QStringLiteral("%K - %S"));
}

TEST_F(TagToNamePageTest, AusfuehrenRenamesThroughTheBatchRoad)
{
    const QString a = song("x1.mp3", "Band", "One", 1);
    const QString b = song("x2.mp3", "Band", "Two", 2);
    pattern()->setText(QStringLiteral("%K\\%N %S"));
    control<QPushButton>("tagname")->click();
    // With no file selected, the command reports this to the host instead of renaming.
    EXPECT_EQ(host.nothingSelected, 1);
    host.selection = {a, b};
    // Counted beforehand because the log may already hold batches; the check below compares the
    // difference.
    const qsizetype batchesBefore = UndoLog().batches().size();
    host.hotKeys[5](); // hot key 6 runs the page's command
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("Band/01 One.mp3"))));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("Band/02 Two.mp3"))));
    EXPECT_EQ(host.refreshes, 1);
    UndoLog log;
    // Both renames share one batch, so a single undo restores both files.
    EXPECT_EQ(log.batches().size(), batchesBefore + 1);
    // Undo gives the names back.
    log.loadUndoHeaders();
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_TRUE(QFileInfo::exists(b));
}

// "Zielordner": the names go below the library folder, which the example
// shows by its last name; undo takes the files back and the folders away.
TEST_F(TagToNamePageTest, TargetFolderTakesTheNamesIntoALibrary)
{
    const QString a = song("x1.mp3", "Band", "One", 1);
    const QString library = tmp.filePath(QStringLiteral("Library"));
    host.selection = {a};
    // Without a disc the optional part vanishes along with its dash, leaving "01 One".
    pattern()->setText(QStringLiteral("%K\\%[%D-%]%T %S"));
    control<QLineEdit>("zielordner")->setText(library);
    // The ellipsis replaces the path above the library folder.
    EXPECT_EQ(example(), QStringLiteral("Beispiel: …") + QDir::separator() + QStringLiteral("Library") + QDir::separator()
                             + QStringLiteral("Band") + QDir::separator() + QStringLiteral("01 One.mp3"));
    control<QPushButton>("tagname")->click();
    EXPECT_TRUE(QFileInfo::exists(library + QStringLiteral("/Band/01 One.mp3")));
    UndoLog log;
    EXPECT_TRUE(log.undoLastBatch());
    EXPECT_TRUE(QFileInfo::exists(a));
    // The library folder did not exist before the rename, so undo removes it too, not just "Band"
    // inside it.
    EXPECT_FALSE(QFileInfo::exists(library));
}
