// The main window's store in the settings file: what exit writes, what a
// restart restores, and a read-only file.
#include "config/inifile.h"
#include "config/ui/mainformkeys.h"
#include "filelist/ui/filelistview.h"
#include "mainwindowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolBar>

namespace {

// Runs the main window on a settings file and checks both directions: what closing or saving
// writes, and what the next window takes from it. Some tests let a first window write the file,
// others build an IniDocument and save it through SettingsFile before a window opens. SetUp() lays
// out an mp3, a wav and a folder, so that filter and folder results can be counted. Where the save
// on exit is tested, the window is closed before the file is read.
class MainStore : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The test framework calls just this override, so the fixture's own set-up has to be
        // called from here.
        MainWindowFixture::SetUp();
        testutil::writeAll(music + QStringLiteral("/a.mp3"), "x");
        testutil::writeAll(music + QStringLiteral("/b.wav"), "x");
        QDir().mkpath(music + QStringLiteral("/Album"));
    }
    // Loads the file anew at each call. The result is a snapshot, so a test has to call it again
    // after another window has written.
    IniDocument settingsFile() const { return SettingsFile(ini()).load(); }
};

const QString kSection = mainform::kSection;

} // namespace

TEST_F(MainStore, ExitWritesPlacementPropertiesAndExplicitEntriesInOrder)
{
    // The window is closed and destroyed within this statement, so the file is complete when it is
    // loaded.
    open(music)->close();
    const IniDocument doc = settingsFile();
    const QStringList keys = doc.keys(kSection);
    // The placement keys come first in the section, ahead of the properties.
    const QStringList placement{QStringLiteral("FormVersion"), QStringLiteral("Flags"), QStringLiteral("ShowCmd"),
                                QStringLiteral("PixelsPerInch"), QStringLiteral("MinMaxPos"), QStringLiteral("NormPos"),
                                QStringLiteral("Visible")};
    // The property keys in the order of the settings file's table, the
    // filter masks of the list aside (a section of their own).
    const QStringList properties{
        QStringLiteral("CheckBox1_Checked"), QStringLiteral("CheckBox2_Checked"), QStringLiteral("CheckBox3_Checked"),
        QStringLiteral("CheckBox4_Checked"), QStringLiteral("CheckBox5_Checked"), QStringLiteral("CheckBox6_Checked"),
        QStringLiteral("CheckBox7_Checked"), QStringLiteral("CheckBox8_Checked"), QStringLiteral("entklammern_Checked"),
        QStringLiteral("entfernen_Checked"), QStringLiteral("gkschreibung_Checked"), QStringLiteral("kuerzen_Checked"),
        QStringLiteral("loeschen_Checked"), QStringLiteral("Standart2_Checked"), QStringLiteral("zeichenloeschen_Checked"),
        QStringLiteral("ToolBar1_Top"), QStringLiteral("ToolBar1_Left"), QStringLiteral("ToolBar2_Top"),
        QStringLiteral("ToolBar2_Left"), QStringLiteral("ToolBar3_Top"), QStringLiteral("ToolBar3_Left"),
        QStringLiteral("ToolBar1_Visible"), QStringLiteral("ToolBar2_Visible"), QStringLiteral("ToolBar3_Visible"),
        QStringLiteral("StatusBar1_Visible"), QStringLiteral("Statusleiste2_Checked"), QStringLiteral("SpeedButton21_Down"),
        QStringLiteral("SpeedButton22_Down"), QStringLiteral("SpeedButton23_Down"), QStringLiteral("SpeedButton24_Down"),
        QStringLiteral("WinampBedienung1_Checked"), QStringLiteral("Menu2_Checked"), QStringLiteral("Ansicht_Checked"),
        QStringLiteral("playlistauto_Checked"), QStringLiteral("Edit7_Text"), QStringLiteral("inwasandern_Text"),
        QStringLiteral("wasloeschen_Text"), QStringLiteral("Edit6_Text"), QStringLiteral("tag_album_wahl_Text"),
        QStringLiteral("Ansicht1_Checked"), QStringLiteral("Menu1_Checked"), QStringLiteral("WinampBedienung2_Checked"),
        QStringLiteral("Standart1_Checked"), QStringLiteral("DateiInfolesen1_Checked"), QStringLiteral("Tagsuchen1_Checked"),
        QStringLiteral("cutspaces_Checked"), QStringLiteral("saveonexit1_Checked"), QStringLiteral("notagthere_Checked"),
        QStringLiteral("Verzeichnisseanzeigen1_Checked"), QStringLiteral("Laufwerke1_Checked"),
        QStringLiteral("Laufwerke2_Checked"), QStringLiteral("Filterbox3_Checked"), QStringLiteral("Filterbox1_Checked"),
        QStringLiteral("renamedir_Checked"), QStringLiteral("wasentfernen_Text"), QStringLiteral("durchloeschen_Text"),
        QStringLiteral("Panel1_Width"), QStringLiteral("groupname_Checked"), QStringLiteral("first_every_Text"),
        QStringLiteral("wasmachen_Text"), QStringLiteral("wiegross_Text"), QStringLiteral("woentklammern_Text"),
        QStringLiteral("wasentklammern_Text"), QStringLiteral("fast_tag_Text"), QStringLiteral("presets_Checked"),
        QStringLiteral("schnelltaggen_Checked"), QStringLiteral("leaveold_Checked"),
        QStringLiteral("PageControlEx1_ActivePage"), QStringLiteral("Filterbox2_Text"), QStringLiteral("Dirtreedir_Caption"),
        QStringLiteral("plain_text_Checked"), QStringLiteral("cddb_file_Checked"), QStringLiteral("force_extension_Checked"),
        QStringLiteral("ToolBar4_Visible"), QStringLiteral("ToolBar4_Top"), QStringLiteral("ToolBar4_Left"),
        QStringLiteral("ToolBar5_Visible"), QStringLiteral("ToolBar5_Top"), QStringLiteral("ToolBar5_Left"),
        QStringLiteral("ToolBar6_Left"), QStringLiteral("ToolBar6_Visible"), QStringLiteral("ToolBar6_Top"),
        QStringLiteral("ToolBar7_Top"), QStringLiteral("ToolBar7_Visible"), QStringLiteral("ToolBar7_Left"),
    };
    // Then the explicit entries: the five item indexes and the column widths.
    const QStringList explicitKeys{
        QStringLiteral("wiegross.itemindex"),       QStringLiteral("wasmachen.itemindex"),
        QStringLiteral("wasentklammern.itemindex"), QStringLiteral("woentklammern.itemindex"),
        QStringLiteral("first_every.itemindex"),    QStringLiteral("dateienliste.Columns[0]"),
        QStringLiteral("dateienliste.Columns[1]"),  QStringLiteral("dateienliste.Columns[2]"),
        QStringLiteral("dateienliste.Columns[3]"),  QStringLiteral("dateienliste.Columns[4]"),
    };
    // The three groups are compared as one string, which catches a missing key, an extra one and a
    // wrong order alike. A control that is newly stored has to be entered above at its exact
    // place.
    EXPECT_EQ(keys.join(u' ').toStdString(), (placement + properties + explicitKeys).join(u' ').toStdString());
    // The shell's own controls are all there, with their defaults.
    const struct {
        // A sample of values rather than all of them. Bars with the same Top share a row, as
        // ToolBar1 and ToolBar7 do at 28.
        const char* key;
        const char* value;
    } expected[] = {
        {"Standart2_Checked", "True"}, {"ToolBar1_Top", "28"},        {"ToolBar7_Top", "28"},
        {"ToolBar1_Visible", "True"},  {"StatusBar1_Visible", "True"}, {"SpeedButton21_Down", "False"},
        {"SpeedButton24_Down", "True"}, {"saveonexit1_Checked", "True"}, {"Verzeichnisseanzeigen1_Checked", "True"},
        {"Filterbox2_Text", "*.mp3 (Mp3's)"}, {"force_extension_Checked", "False"}, {"ToolBar4_Top", "2"},
        {"ToolBar5_Top", "2"}, {"ToolBar6_Top", "2"}, {"PageControlEx1_ActivePage", "TabSheet10"},
        {"dateienliste.Columns[0]", "300"}, {"dateienliste.Columns[4]", "57"}, {"wiegross.itemindex", "0"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(doc.readString(kSection, QString::fromLatin1(e.key)), QString::fromUtf8(e.value)) << e.key;
    EXPECT_EQ(doc.readString(kSection, QStringLiteral("Dirtreedir_Caption")), music);
    // Only the presence is checked, since the default width is not fixed by this test.
    EXPECT_TRUE(doc.hasKey(kSection, QStringLiteral("Panel1_Width")));
    // The masks stand in a section of their own. Of the box text "*.mp3 (Mp3's)" just the mask is
    // kept there.
    EXPECT_EQ(doc.readString(kSection + QStringLiteral(".dateienliste_Filters"), QStringLiteral("Item0")),
              QStringLiteral("*.mp3"));
}

TEST_F(MainStore, RestartRestoresViewFilterFolderSplitterAndBars)
{
    {
        // Starts one level below, so that the folder restored later is the one reached by going up
        // and not the one passed to open().
        auto w = open(music + QStringLiteral("/Album"));
        w->setViewStyle(TQuillbeck::List);
        auto* box = w->findChild<QComboBox*>(QStringLiteral("Filterbox2"));
        box->lineEdit()->setText(QStringLiteral("*.wav (Wave's)"));
        // Setting the text from code is not the same as the user confirming it, so the filter is
        // applied by an explicit call.
        w->applyFilterBox();
        w->findChild<QAction*>(QStringLiteral("levelup1"))->trigger();
        // The first number is the width of the left pane and is expected again as the width of
        // Panel1.
        w->findChild<QSplitter*>(QStringLiteral("Splitter1"))->setSizes({310, 500});
        w->command(QStringLiteral("Standart1"))->trigger(); // hide ToolBar1
        w->command(QStringLiteral("force_extension"))->trigger();
        w->close();
    }
    // No folder is given, so the start folder has to come from the settings.
    auto w = open(QString());
    EXPECT_EQ(w->viewStyle(), TQuillbeck::List);
    EXPECT_TRUE(w->command(QStringLiteral("Liste1"))->isChecked());
    EXPECT_TRUE(w->command(QStringLiteral("SpeedButton23"))->isChecked());
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("Filterbox2"))->currentText(), QStringLiteral("*.wav (Wave's)"));
    // The description in brackets is dropped: "*.wav (Wave's)" filters by "*.wav".
    EXPECT_EQ(w->dateienliste()->filters(), QStringList{QStringLiteral("*.wav")});
    EXPECT_EQ(w->currentFolder(), music);
    // The file a.mp3 is filtered out, while the folder is listed although it does not match the
    // mask.
    EXPECT_EQ(w->dateienliste()->count(), 2); // Album and b.wav
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("Panel1"))->width(), 310);
    EXPECT_TRUE(w->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->isHidden());
    // Two commands show the state of this one bar, and both have to follow it after the restart.
    EXPECT_FALSE(w->command(QStringLiteral("Standart1"))->isChecked());
    EXPECT_FALSE(w->command(QStringLiteral("Standart2"))->isChecked());
    EXPECT_TRUE(w->command(QStringLiteral("force_extension"))->isChecked());
}

TEST_F(MainStore, ToolBarRowsAndOrderComeBack)
{
    {
        // A first run writes a complete file, so that just the two positions below differ from the
        // defaults.
        auto w = open(music);
        w->close();
    }
    // Tools after Winamp in the second row, the list-style bar in a row of its own.
    IniDocument doc = settingsFile();
    // Left gives the order within a row: 600 puts ToolBar7 behind ToolBar3. Top gives the row: 54
    // lies below the 28 of ToolBar1.
    doc.writeInteger(kSection, QStringLiteral("ToolBar7_Left"), 600);
    doc.writeInteger(kSection, QStringLiteral("ToolBar2_Top"), 54);
    SettingsFile file(ini());
    ASSERT_EQ(file.save(doc), SettingsFile::SaveResult::Written);

    auto w = open(music);
    auto bar = [&](const char* name) { return w->findChild<QToolBar*>(QString::fromLatin1(name)); };
    // Positions are compared with each other and not with fixed pixels, because the real sizes
    // depend on style and font.
    EXPECT_LT(bar("ToolBar1")->x(), bar("ToolBar3")->x());
    EXPECT_LT(bar("ToolBar3")->x(), bar("ToolBar7")->x());
    EXPECT_EQ(bar("ToolBar1")->y(), bar("ToolBar7")->y());
    EXPECT_GT(bar("ToolBar2")->y(), bar("ToolBar1")->y());
    EXPECT_GT(bar("ToolBar1")->y(), bar("MenuBar1")->y());
    w->close();
    const IniDocument after = settingsFile();
    // The file gets the row values back as they were read, so repeated restarts do not make the
    // bars drift.
    EXPECT_EQ(after.readString(kSection, QStringLiteral("ToolBar2_Top")), QStringLiteral("54"));
    EXPECT_EQ(after.readString(kSection, QStringLiteral("ToolBar1_Top")), QStringLiteral("28"));
}

TEST_F(MainStore, ReadOnlyFileAndSaveOnExitOffLeaveTheFileAlone)
{
    open(music)->close();
    const QByteArray saved = testutil::readAll(ini());
    // If nothing had been written, the comparisons below would hold for an empty file and prove
    // nothing.
    ASSERT_FALSE(saved.isEmpty());

    {
        auto w = open(music);
        // Changes something that is stored, so a save that should not happen would alter the
        // bytes.
        w->setViewStyle(TQuillbeck::LargeIcons);
        w->command(QStringLiteral("saveonexit1"))->trigger(); // off
        w->close();
    }
    // Not even the switched-off option is stored. The next window therefore starts with saving on
    // exit switched on again, which the read-only case below relies on.
    EXPECT_EQ(testutil::readAll(ini()), saved);

    QFile::setPermissions(ini(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Read back instead of using the flags just set, because the system may report further ones
    // for the same file.
    const QFileDevice::Permissions readOnly = QFile::permissions(ini());
    {
        auto w = open(music + QStringLiteral("/Album"));
        w->setViewStyle(TQuillbeck::SmallIcons);
        // Two attempts meet the read-only file, this command and the close after it. Neither may
        // change the content or lift the protection.
        w->command(QStringLiteral("Jetztspeichern1"))->trigger();
        w->close();
    }
    EXPECT_EQ(testutil::readAll(ini()), saved);
    EXPECT_EQ(QFile::permissions(ini()), readOnly);

    // "Jetzt speichern" writes at once, whatever "Beim Beenden speichern" says.
    QFile::setPermissions(ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto w = open(music);
    w->setViewStyle(TQuillbeck::SmallIcons);
    w->command(QStringLiteral("Jetztspeichern1"))->trigger();
    // Read while the window is still open, so the value can only come from the command and not
    // from the exit.
    EXPECT_EQ(settingsFile().readString(kSection, QStringLiteral("SpeedButton22_Down")), QStringLiteral("True"));
}

TEST_F(MainStore, ExplicitEntriesAndColumnWidthsSurviveAbsentControls)
{
    // Holds just a few entries on purpose; whatever is missing has to be filled with defaults when
    // the window writes.
    IniDocument doc;
    doc.writeInteger(kSection, QStringLiteral("wiegross.itemindex"), 2);
    doc.writeInteger(kSection, QStringLiteral("woentklammern.itemindex"), 1);
    doc.writeInteger(kSection, QStringLiteral("dateienliste.Columns[0]"), 222);
    doc.writeString(kSection, QStringLiteral("Dirtreedir_Caption"), music);
    SettingsFile file(ini());
    ASSERT_EQ(file.save(doc), SettingsFile::SaveResult::Written);
    {
        auto w = open(QString());
        EXPECT_EQ(w->currentFolder(), music);
        // Column 0 takes the stored 222 instead of its default of 300.
        EXPECT_EQ(w->dateienliste()->columnWidths().value(0), 222);
        w->close();
    }
    const IniDocument after = settingsFile();
    // The chosen item indexes come back whether or not their page is built.
    EXPECT_EQ(after.readString(kSection, QStringLiteral("wiegross.itemindex")), QStringLiteral("2"));
    EXPECT_EQ(after.readString(kSection, QStringLiteral("woentklammern.itemindex")), QStringLiteral("1"));
    // This index was not in the file, so the default 0 is written beside the two that were kept.
    EXPECT_EQ(after.readString(kSection, QStringLiteral("wasmachen.itemindex")), QStringLiteral("0"));
    EXPECT_EQ(after.readString(kSection, QStringLiteral("dateienliste.Columns[0]")), QStringLiteral("222"));
    // Likewise, storing one column width leaves the others at their defaults.
    EXPECT_EQ(after.readString(kSection, QStringLiteral("dateienliste.Columns[1]")), QStringLiteral("80"));
}

// A negative version in the file makes the window ignore the rest of the stored state.
TEST_F(MainStore, NegativeFormVersionSkipsTheRestore)
{
    IniDocument doc;
    doc.writeInteger(kSection, QStringLiteral("FormVersion"), -1);
    // The two buttons ask for a view other than the default: 21 is down and 24, which is down by
    // default, is up.
    doc.writeString(kSection, QStringLiteral("SpeedButton21_Down"), QStringLiteral("True"));
    doc.writeString(kSection, QStringLiteral("SpeedButton24_Down"), QStringLiteral("False"));
    SettingsFile file(ini());
    ASSERT_EQ(file.save(doc), SettingsFile::SaveResult::Written);
    auto w = open(music);
    // Details is the view without any restore; a window that had followed the stored buttons would
    // show another one.
    EXPECT_EQ(w->viewStyle(), TQuillbeck::Details);
}
