#pragma once
// The options dialog TForm2 "Ovel's Mp3 Quillbeck": the program's options on
// eight tabs. It is created once at start-up and shown modally by
// "Optionen"; while hidden its controls keep the values in effect.
//
// OK validates, saves the options store, applies the values to the run,
// writes the album presets and registers or removes the "open with" entry.
// Abbrechen puts every control back to the stored value. Closing by the
// frame keeps the edited values and stores them, without OK's other steps.
// Whenever it closes, the options store is written once more.
#include "config/albumpresetlist.h"
#include "config/options.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class ColorPickerButton;
class CredentialStore;
class HotKeyEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class SettingsFile;
namespace platform {
class DesktopEntries;
}

class TForm2;

// What the dialog reaches outside itself.
struct OptionsDialogHost {
    SettingsFile* settings = nullptr;
    CredentialStore* credentials = nullptr;
    // Null where the desktop's "open with" entries are not available.
    platform::DesktopEntries* desktop = nullptr;
    QString uninstaller; // full path; the menu entry is written only when it is there
    std::function<void(const Options&)> applyOptions;   // the values the run works with
    // The port typed beside "1. Server": for this run only, never stored.
    std::function<void(const QString& port)> applyFirstServerPort;
    std::function<void(bool office97)> applyStyle;       // button-and-menu style of the main window
    std::function<void(const Tname2tag&)> presetsChanged; // after OK wrote them
    std::function<void()> clearUndoList;
    std::function<void()> refreshFileList;
    // The one-line name dialog; nothing when cancelled.
    std::function<std::optional<QString>(const QString&)> askName;
    // The folder browser; empty when cancelled.
    std::function<QString(const QString& start)> chooseFolder;
    std::function<void(const QString&)> showError;

    // Language packs: the folders listed on the tab "Sprachen", the pack
    // chosen there (byList: from the list, else by "Datei suchen..."), the
    // open dialog for a pack (empty when cancelled) and "keine".
    QStringList languageFolders;
    QString languagePath; // the pack settled for this run
    std::function<void(const QString& path, bool byList)> languageChosen;
    std::function<QString()> chooseLanguageFile;
    std::function<void()> noLanguage;
    // Called once the controls exist, before the stored values are read into
    // them, so a language pack's texts go under the stored values.
    std::function<void(TForm2*)> created;
};

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(OptionsDialogHost host, QWidget* parent = nullptr);
    ~TForm2() override;

    // The values of the controls (the password included).
    Options options() const;
    void setOptions(const Options& options);
    // The CD-database address the user gave when asked: shown here and in
    // effect, so that leaving the dialog does not bring the old one back.
    void setCddbEmail(const QString& address);
    // The options the run works with since the last closing.
    const Options& inEffect() const { return *inEffect_; }
    // The fill text of "Zwischenräume als", resolved against the box's items.
    QString fillText() const;
    const AlbumPresetList& albumPresets() const { return presets_; }

    // What every showing does: first tab, presets and options from the file.
    void prepareShow();
    // "Optionen": prepares and shows the dialog modally.
    int OptionenClick();

    void OkClick();
    void AbbrechenClick();
    // "Undo-Liste leeren".
    void clearUndoClick();
    // "hinzufügen" and "entfernen" of the album presets.
    void addPresetClick();
    void removePresetClick();
    // "Hinzu" and "Entfernen" of the tag comments.
    void HinzuClick();
    void EntfernenClick();

    // The tab "Sprachen": the list of packs, a pack chosen from it, "Datei suchen..." and "keine".
    void fillLanguageList();
    void languageListClick(int row);
    void languageFileClick();
    void noLanguageClick();

    QTabWidget* pages() const { return pageControl_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter confirms, as the OK of any dialog does (OK is a flat tool
    // button here, which a dialog cannot make its default).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTabs();
    QWidget* buildAllgemeines();
    QWidget* buildTags();
    QWidget* buildSprachen();
    QWidget* buildCddb();
    QWidget* buildUndo();
    QWidget* buildDateinamen();
    QGroupBox* buildPresetGroup(QWidget* parent);
    QWidget* buildShortcuts();
    QWidget* buildListen();
    void connectEnabling();
    void updateEnabling();
    void restoreFromFile();
    void syncDesktopBox();
    void writeMenuEntryWhenInstalled();
    bool targetFolderMissing() const;
    void showPresetFields();
    void presetFieldEdited();
    void selectDirClick();
    bool savePresets();
    bool saveOptionsStore();
    void useLanguage(const QString& path, bool byList);
    QString fillWord() const;
    void showFillWord(const QString& word);

    OptionsDialogHost host_;
    std::optional<Options> inEffect_;
    AlbumPresetList presets_;
    bool filling_ = false;     // fields are being filled, not edited
    bool frameClose_ = false;
    bool okDone_ = false;
    bool busyClosing_ = false;

    QTabWidget* pageControl_ = nullptr;
    // Allgemeines
    QCheckBox* showsplash_ = nullptr;
    QCheckBox* achtungschreibschutz_ = nullptr;
    QCheckBox* onlyReggedFiles_ = nullptr;
    QCheckBox* kontextmenu_ = nullptr;
    QCheckBox* checkBox4_ = nullptr;
    QCheckBox* checkBox3_ = nullptr;
    QCheckBox* showpreview_ = nullptr;
    QCheckBox* checkBox5_ = nullptr;
    ColorPickerButton* colorPicker_ = nullptr;
    QCheckBox* checkversion_ = nullptr;
    QCheckBox* ifconnected_ = nullptr;
    QCheckBox* afterrename_ = nullptr;
    QLineEdit* afterrenamedir_ = nullptr;
    QToolButton* selectdir_ = nullptr;
    QCheckBox* afterrenameOnlydirs_ = nullptr;
    // Tags
    QCheckBox* notshowfulltag_ = nullptr;
    QCheckBox* lyrcstag_ = nullptr;
    QCheckBox* id3v2lesen_ = nullptr;
    QComboBox* id3v2schreiben_ = nullptr;
    QComboBox* id3v2version_ = nullptr;
    QComboBox* id3v1schreiben_ = nullptr;
    QComboBox* id3v1zeichensatz_ = nullptr;
    QCheckBox* tagjournal_ = nullptr;
    QCheckBox* tagvorschau_ = nullptr;
    QCheckBox* jumpToNextFile_ = nullptr;
    // Sprachen
    QListWidget* listBox1_ = nullptr;
    QLabel* sprachenfile_ = nullptr;
    QStringList languagePaths_; // the pack of each row of ListBox1
    // cddb/freedb
    QComboBox* server1_ = nullptr;
    QLineEdit* cddbport_ = nullptr;
    QComboBox* server2_ = nullptr;
    QLineEdit* freedbPort_ = nullptr;
    QLineEdit* cddbemail_ = nullptr;
    QCheckBox* useFreedb_ = nullptr;
    QCheckBox* httpcddb_ = nullptr;
    QCheckBox* useproxy_ = nullptr;
    std::array<QLineEdit*, 4> proxyEdits_{};  // Edit1..Edit4
    std::array<QLabel*, 4> proxyLabels_{};
    QCheckBox* cddblog_ = nullptr;
    // Undo
    QCheckBox* checkBox1_ = nullptr;
    QCheckBox* checkBox2_ = nullptr;
    QCheckBox* angelegteOrdnerEntfernen_ = nullptr;
    QLineEdit* anzahlundo_ = nullptr;
    // Dateinamen-Format
    QComboBox* comboBox1_ = nullptr;
    std::array<QLineEdit*, 9> presetFields_{}; // dir1name, dir2name, filename, Edit6..Edit11
    QComboBox* dateiformat_ = nullptr;
    QComboBox* zwischenraumwahl_ = nullptr;
    QLineEdit* trenner_ = nullptr;
    QCheckBox* spaceinfront_ = nullptr;
    // Shortcuts
    std::array<HotKeyEdit*, 9> hotKeys_{};
    // Listen
    QLineEdit* zufuegen_ = nullptr;
    QListWidget* listBox2_ = nullptr;
};
