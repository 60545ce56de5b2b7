#pragma once
// The page "Name -> Tag" (TabSheet4): shows the selected file's tag, writes
// the fields or tags taken from the names into the selected files, and
// deletes tags.
#include "config/name2tag.h"
#include "metadata/tagrecord.h"
#include "metadata/tagremoval.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QLabel;
class TagChangesDialog;
struct NameToTagJob;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TForm5;
class TLyricsCombobox;
class TLyricsEdit;
class PageHost;
class TdropdownButton;
class Tschloss_button;

class NameToTagPage : public QWidget {
    Q_OBJECT
public:
    explicit NameToTagPage(PageHost& window, QWidget* parent = nullptr);

    // Puts the record into the fields. With several entries selected a field
    // that differs from the record is emptied (notshowfulltag) or set.
    void showTag(const Ttagrec& tag, bool severalSelected, bool notshowfulltag);
    // showTag with the window's selection and options.
    void showTag(const Ttagrec& tag);
    // The selection reaction: read the file's tag and show it, or show that
    // there is none.
    void readTagOf(const QString& path);
    // Empties the fields and leaves the genre box without a choice.
    void clearFields();
    // "Reget TAG".
    void SpeedButton6Click();
    // "TAG löschen" clicked: opens tagloeschen_popup beside the button.
    void clearClick();
    // One of the deletion commands over the selection.
    void removeTagsCommand(TagRemoval what);
    // Replaces the items of Edit5 by the comment list of the options.
    void refreshComments();
    // "TAG schreiben": the fields into every selected file.
    void TaggitClick();
    // "Tags erstellen": tags from the names, then the tag read again.
    void button1Click();
    // The album presets offered by tag_album_wahl.
    void setAlbumPresets(const Tname2tag& presets);
    TForm5& lyricsEditor() const { return *lyricsEditor_; }

private:
    void warnOfUnknownCodes();
    void placeLyricsEditor();
    void buildFields();
    void buildButtons();
    void buildMenus();
    QGroupBox* buildRecognition();
    bool runNameToTagOnSelection(bool fromName);
    // With the option "Tag-Änderungen vor dem Schreiben zeigen": the changes
    // shown first; false when the user cancelled (nothing is written).
    bool confirmTagChanges(const NameToTagJob& job);
    void showFirstSelectedTag(bool sayNothingSelected);
    void writeAutoPlaylist(const QString& firstFile);
    void showNoTag();
    void emptyFields(int genreIndex);
    void setTagState(const QString& text, bool bold);
    void emptyDisplay();

    PageHost& window_;
    TLyricsEdit* edit1_ = nullptr;
    TLyricsEdit* edit2_ = nullptr;
    TLyricsEdit* edit3_ = nullptr;
    QLineEdit* edit4_ = nullptr;
    TLyricsCombobox* edit5_ = nullptr;
    QLineEdit* edit8_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QList<Tschloss_button*> locks_;
    QRadioButton* presets_ = nullptr;
    QComboBox* tagAlbumWahl_ = nullptr;
    QRadioButton* schnelltaggen_ = nullptr;
    QLineEdit* fastTag_ = nullptr;
    TagChangesDialog* tagChanges_ = nullptr; // made at the first tag write that asks
    QLabel* legend_ = nullptr; // the codes, or a warning of a code name to tag does not know
    bool legendWarns_ = false;
    QString legendText_; // the legend as the language pack left it, while a warning stands there
    QCheckBox* leaveold_ = nullptr;
    QCheckBox* notagthere_ = nullptr;
    QCheckBox* playlistauto_ = nullptr;
    QLineEdit* edit7_ = nullptr;
    Tname2tag albumPresets_;
    TForm5* lyricsEditor_ = nullptr;
    bool lyricsEditorPlaced_ = false;
    TdropdownButton* clear_ = nullptr;
    QToolButton* speedButton6_ = nullptr;
    QMenu* tagloeschenPopup_ = nullptr;
    QMenu* tagclearPopupMenu_ = nullptr;
};
