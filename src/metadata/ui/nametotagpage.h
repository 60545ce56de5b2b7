#pragma once
// The page "Name -> Tag" (TabSheet4): shows the selected file's tag and
// deletes tags. Writing from the fields and from names is not built yet; its
// buttons stay disabled.
#include "metadata/tagrecord.h"
#include "metadata/tagremoval.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TLyricsCombobox;
class TLyricsEdit;
class TQuillbeck;
class TdropdownButton;
class Tschloss_button;

class NameToTagPage : public QWidget {
    Q_OBJECT
public:
    explicit NameToTagPage(TQuillbeck& window, QWidget* parent = nullptr);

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

private:
    void buildFields();
    void buildButtons();
    void buildMenus();
    void showNoTag();
    void emptyFields(int genreIndex);
    void setTagState(const QString& text, bool bold);
    void emptyDisplay();

    TQuillbeck& window_;
    TLyricsEdit* edit1_ = nullptr;
    TLyricsEdit* edit2_ = nullptr;
    TLyricsEdit* edit3_ = nullptr;
    QLineEdit* edit4_ = nullptr;
    TLyricsCombobox* edit5_ = nullptr;
    QLineEdit* edit8_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    TdropdownButton* clear_ = nullptr;
    QToolButton* speedButton6_ = nullptr;
    QMenu* tagloeschenPopup_ = nullptr;
    QMenu* tagclearPopupMenu_ = nullptr;
};
