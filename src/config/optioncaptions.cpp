/*
 * Ties the stored option keys to the captions and pages of the options dialog, in German from a
 * constant table and in English from a language pack. The English texts are built by looking up
 * the caption object and page object of a row in the pack, with the German text as the fallback.
 * Both results keep the order of the table, so a caller can match them by position.
 */
#include "config/optioncaptions.h"

#include "config/languagepack.h"

#include <QStringList>

namespace {

// The values are indices into optionPageTitles() and kPageObjects, so all three lists must stay in
// the same order. kCddb is 3, which leads to the title "cddb/freedb" and the object TabSheet4. A
// new page needs an entry in both lists, since kPageObjects is indexed without a range check.
enum Page { kAllgemeines, kTags, kSprachen, kCddb, kUndo, kDateinamen, kShortcuts, kListen };

// One line of the table, in plain pointers to literals; optionCaptions() turns it into Qt strings.
// Several keys may share a caption object: server2_Text and freedb_port_Text both point to Label5,
// because one label stands for both fields. Such rows repeat the German text, and the copies must
// be changed together.
struct Row {
    const char* key;
    const char* captionObject;
    // Captions contain umlauts and must go through fromUtf8; the keys and object names are plain
    // ASCII, for which QLatin1String is enough.
    const char* german; // UTF-8
    Page page;
};

// The dialog's own texts; a test holds each against the dialog.
const Row kRows[] = {
    {"achtungschreibschutz_Checked", "achtungschreibschutz", "Schreibschutz beachten", kAllgemeines},
    {"CheckBox3_Checked", "CheckBox3", "Programm nur einmal starten", kAllgemeines},
    {"CheckBox4_Checked", "CheckBox4", "Office 97 Button und Menu Style", kAllgemeines},
    {"showpreview_Checked", "showpreview", "Vorschau vorm Umbenennen anzeigen", kAllgemeines},
    {"sprachenfile_Caption", "Label2", "Aktuelle Datei:", kSprachen},
    {"cddbemail_Text", "Label6", "Email:", kCddb},
    {"server1_Text", "Label3", "1. Server:", kCddb},
    {"anzahlundo_Text", "Label12", "Anzahl Einträge im Undomenu:", kUndo},
    {"checkversion_Checked", "checkversion", "Beim Start auf neue Version testen", kAllgemeines},
    {"httpcddb_Checked", "httpcddb", "Benutze Http-Protokoll", kCddb},
    {"Edit1_Text", "Label7", "Proxy:", kCddb},
    {"Edit2_Text", "Label8", "Port:", kCddb},
    {"Edit3_Text", "Label9", "Benutzername:", kCddb},
    {"Edit4_Text", "Label10", "Passwort:", kCddb},
    {"useproxy_Checked", "useproxy", "Benutze Proxy", kCddb},
    {"spaceinfront_Checked", "spaceinfront", "Zwischenraum davor und danach", kDateinamen},
    {"trenner_Text", "Label27", "Standard Trenner", kDateinamen},
    {"HotKey1_HotKey", "Label30", "Umbenennen Aktionen ausführen:", kShortcuts},
    {"HotKey2_HotKey", "Label31", "Tag schreiben:", kShortcuts},
    {"HotKey3_HotKey", "Label32", "Tag erkennen und schreiben:", kShortcuts},
    {"HotKey4_HotKey", "Label33", "Tag löschen:", kShortcuts},
    {"HotKey5_HotKey", "Label34", "Tag neu einlesen:", kShortcuts},
    {"HotKey6_HotKey", "Label35", "Tag->Name ausführen:", kShortcuts},
    {"HotKey7_HotKey", "Label36", "Expression's ausführen:", kShortcuts},
    {"HotKey8_HotKey", "Label37", "cddb Umbenennen ausführen:", kShortcuts},
    {"HotKey9_HotKey", "Label38", "von Datei benennen:", kShortcuts},
    {"options.ListBox2_Items", "GroupBox3", "Tag Kommentare", kListen},
    {"showsplash_Checked", "showsplash", "Splashscreen zeigen", kAllgemeines},
    {"afterrename_Checked", "afterrename", "Nach dem Umbennen hierhin verschieben", kAllgemeines},
    {"afterrenamedir_Text", "afterrename", "Nach dem Umbennen hierhin verschieben", kAllgemeines},
    {"cddblog_Checked", "cddblog", "Logfile erstellen (debug)", kCddb},
    {"use_freedb_Checked", "use_freedb", "2. Server versuchen, falls kein Treffer gefunden", kCddb},
    {"server2_Text", "Label5", "2. Server:", kCddb},
    {"freedb_port_Text", "Label5", "2. Server:", kCddb},
    {"dateiformat_Text", "GroupBox2", "cddb Datei-Namen", kDateinamen},
    {"only_regged_files_Checked", "only_regged_files", "nur bei bekannten Dateien Infos lesen", kAllgemeines},
    {"ColorPickerButton1_SelectionColor", "CheckBox5", "Nicht Joliet kompatible Dateien markieren", kAllgemeines},
    {"JumpToNextFile_Checked", "JumpToNextFile", "Nach Taggen automatisch zu nächstem File springen", kTags},
    {"lyrcstag_Checked", "lyrcstag", "Lyrics3v2.00 Tag benutzen bei langen Beschreibungen", kTags},
    {"notshowfulltag_Checked", "notshowfulltag", "Bei \"mehrfach selekt\" nur gleiche Tag-Teile zeigen", kTags},
    {"CheckBox1_Checked", "CheckBox1", "Undo-Liste bei Start einlesen", kUndo},
    {"CheckBox2_Checked", "CheckBox2", "Undo-Listen-Datei beim Beenden löschen", kUndo},
    {"CheckBox5_Checked", "CheckBox5", "Nicht Joliet kompatible Dateien markieren", kAllgemeines},
    {"ifconnected_Checked", "ifconnected", "nur bei Verbindung", kAllgemeines},
    {"kontextmenu_Checked", "kontextmenu", "Programm im Kontextmenu anzeigen", kAllgemeines},
    {"afterrename_onlydirs_Checked", "afterrename_onlydirs", "nur komplette Verzeichnisse verschieben", kAllgemeines},
    {"zwischenraumwahl_Text", "Label26", "Zwischenräume als", kDateinamen},
    {"id3v2lesen_Checked", "id3v2lesen", "ID3v2 Tags lesen", kTags},
    {"id3v2schreiben_Text", "Label_id3v2schreiben", "ID3v2 Tag schreiben:", kTags},
    {"id3v2version_Text", "Label_id3v2version", "Neue ID3v2 Tags als:", kTags},
    {"id3v1schreiben_Text", "Label_id3v1schreiben", "ID3v1 Tag schreiben:", kTags},
    {"id3v1zeichensatz_Text", "Label_id3v1zeichensatz", "ID3v1 Zeichensatz:", kTags},
    {"tagjournal_Checked", "tagjournal", "Tag-Änderungen aufzeichnen (rückgängig machbar)", kTags},
    {"tagvorschau_Checked", "tagvorschau", "Tag-Änderungen vor dem Schreiben zeigen", kTags},
    {"angelegteordnerentfernen_Checked", "angelegteordnerentfernen",
     "Beim Rückgängigmachen angelegte Ordner entfernen, wenn sie leer sind", kUndo},
};

// The dialog's pages in the English pack ("PageControl1.TabSheet1.Caption"
// and so on): their objects in page order.
const char* const kPageObjects[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                    "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet8"};

} // namespace

const std::vector<OptionCaption>& optionCaptions()
{
    // The lambda runs once, on the first call, and the language guarantees that this happens only
    // once even with several threads. Later calls hand out the same vector, so references to it
    // and its rows stay valid while the program runs.
    static const std::vector<OptionCaption> table = [] {
        std::vector<OptionCaption> rows;
        for (const Row& r : kRows)
            rows.push_back({QLatin1String(r.key), QLatin1String(r.captionObject), QString::fromUtf8(r.german), int(r.page)});
        return rows;
    }();
    return table;
}

const QStringList& optionPageTitles()
{
    // In the order of Page, and used as the fallback when the pack has no text for a page object.
    static const QStringList titles{QStringLiteral("Allgemeines"), QStringLiteral("Tags"),
                                    QStringLiteral("Sprachen"),    QStringLiteral("cddb/freedb"),
                                    QStringLiteral("Undo"),        QStringLiteral("Dateinamen-Format"),
                                    QStringLiteral("Shortcuts"),   QStringLiteral("Listen")};
    return titles;
}

// Reads the pack once into a map from control name to caption, then walks the German table and
// replaces what the map knows. For cddbemail_Text the caption is looked up under Label6, else it
// is "Email:"; its page is looked up under TabSheet4, else it is "cddb/freedb".
std::vector<OptionCaptionTexts> englishCaptions(const QStringList& packFolders)
{
    const std::optional<langpack::LanguagePack> pack =
        langpack::readPack(langpack::packPathFor(QStringLiteral("English"), packFolders));
    // Control captions and page titles share this map, because both are Caption entries of the
    // section "Form2". If a control occurs twice, the later entry replaces the earlier one.
    QHash<QString, QString> captions;
    // Without a readable pack the map stays empty and the result is the German text throughout,
    // with the same number of rows.
    if (pack)
        for (const langpack::Entry& e : pack->section(QStringLiteral("Form2")))
            if (const langpack::Target t = langpack::splitKey(e.key); t.property == QLatin1String("Caption"))
                captions.insert(t.control, e.value);
    std::vector<OptionCaptionTexts> texts;
    // The default passed to value() applies only when the control is absent from the map. A
    // caption that the pack holds as an empty text therefore stays empty and does not fall back to
    // German.
    for (const OptionCaption& c : optionCaptions()) {
        const QString page = optionPageTitles().value(c.page);
        texts.push_back({captions.value(c.captionObject, c.german),
                         captions.value(QLatin1String(kPageObjects[c.page]), page)});
    }
    return texts;
}
