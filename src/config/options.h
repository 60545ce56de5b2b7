#pragma once
// The program-wide options, persisted in the section "options" of the
// settings file. The options dialog edits them and every worker reads them.
#include "config/inifile.h"

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

struct Options {
    bool achtungschreibschutz = false; // respect files' read-only state
    bool programOnce = true;           // CheckBox3
    bool office97Style = true;         // CheckBox4
    bool showpreview = true;
    QString sprachenfile;              // active language pack, empty for none
    QString cddbemail;
    QString server1;
    QString anzahlundo = QStringLiteral("6");
    bool checkversion = false;
    bool httpcddb = false;
    QString proxyHost;                 // Edit1
    QString proxyPort;                 // Edit2
    QString proxyUser;                 // Edit3
    QString proxyPassword;             // Edit4: kept in the credential store only
    bool useproxy = false;
    bool spaceinfront = true;
    QString trenner = QStringLiteral("-");
    int hotKeys[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0}; // HotKey1..HotKey9
    QStringList tagComments;           // ListBox2 items
    bool showsplash = true;
    bool afterrename = false;
    QString afterrenamedir;
    bool cddblog = false;
    bool useFreedb = true;
    QString server2;
    QString freedbPort;
    QString dateiformat = QStringLiteral("%N %S");
    bool onlyReggedFiles = false;
    int jolietColor = 255;             // ColorPickerButton1, 0x00BBGGRR
    bool jumpToNextFile = true;
    bool lyrcstag = true;
    bool notshowfulltag = true;
    bool undoReadAtStart = true;       // CheckBox1
    bool undoDeleteAtExit = false;     // CheckBox2
    bool markJoliet = true;            // CheckBox5
    bool ifconnected = true;
    bool kontextmenu = false;
    bool afterrenameOnlydirs = true;
    QString zwischenraumwahl = QStringLiteral("Leerzeichen");
    // Tags beyond ID3v1.1: read an ID3v2 tag, keep it in step when writing
    // ("nur vorhandene", "immer (v2.4)", "nie"), and the code page of ID3v1
    // and Lyrics3 texts.
    bool id3v2lesen = true;
    // New tags in Unicode: a file without an ID3v2 tag gets one, of the
    // version id3v2version says.
    QString id3v2schreiben = QStringLiteral("immer");
    QString id3v2version = QStringLiteral("v2.3");
    QString id3v1schreiben = QStringLiteral("immer"); // immer, nur vorhandene, nie
    QString id3v1zeichensatz = QStringLiteral("Windows-1252");
    // Tag writes are recorded in the tag journal, so that they can be undone.
    bool tagjournal = true;
    // The window shows what a tag write changes, and waits for OK.
    bool tagPreview = true;
    // Undoing a rename batch removes the folders it created, once they are
    // empty again; off keeps them, as the undo always did.
    bool undoRemovesCreatedFolders = true;

    Options();
};

// One persisted property of the options: its key and where it lives.
struct OptionKey {
    QString key;
    std::variant<bool Options::*, QString Options::*, int Options::*, QStringList Options::*, int> member;
    // For the hot keys, member holds the index into Options::hotKeys.
    // Options added since live in sections of their own ("" is "options"),
    // so that the section "options" keeps exactly the properties of the
    // options dialog it always had.
    QString section;
    bool isList() const { return std::holds_alternative<QStringList Options::*>(member); }
};

namespace optionsstore {

inline const QString kSection = QStringLiteral("options");
inline const QString kListSection = QStringLiteral("options.ListBox2_Items");
inline const QString kTagSection = QStringLiteral("Tags");
inline const QString kUndoSection = QStringLiteral("Undo");
inline const QString kPasswordKey = QStringLiteral("Edit4_Text");

// The 47 properties of "options" in the order they are written, then those
// of "Tags" and "Undo".
const std::vector<OptionKey>& keys();
// The section or key name of a property ("options.ListBox2_Items" for the list).
QString storedName(const OptionKey& k);
// The section the property is stored in.
const QString& sectionOf(const OptionKey& k);

// Value of a property as its settings text ("True", "6", list items joined by '|').
QString valueText(const Options& o, const OptionKey& k);
// Sets a property from a settings text by the reading rules; false when the
// text is not accepted (a Boolean other than True/False).
bool setFromText(Options& o, const OptionKey& k, const QString& text);
const OptionKey* find(const QString& key);

// Reads the section into o; absent keys keep their values. The password is
// taken from "Edit4_Text" only when o has none (the credential store's value
// is applied before).
void restore(const IniDocument& doc, Options& o);
// Writes "FormVersion", the properties, the list section and "Tags"; never the
// password, and an old "Edit4_Text" entry is removed.
void save(IniDocument& doc, const Options& o);

} // namespace optionsstore
