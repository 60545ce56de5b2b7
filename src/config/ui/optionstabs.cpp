// The eight tabs of the options dialog and their controls.
#include "config/cddbservers.h"
#include "config/filltext.h"
#include "config/tagoptions.h"
#include "config/ui/colorpickerbutton.h"
#include "config/ui/hotkeyedit.h"
#include "config/ui/named.h"
#include "config/ui/options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// named() hands the widget back with its own type, so creating, naming and storing a control fit
// into one expression.
QCheckBox* box(const QString& text, const char* name, QWidget* parent)
{
    return named(new QCheckBox(text, parent), name);
}

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    return named(new QPushButton(text, parent), name);
}

// The page starts without a parent; addTab() in buildTabs() puts it into the tab widget, which
// owns it from then on.
QWidget* sheet(const char* name)
{
    return named(new QWidget, name);
}

// Handing w to the constructor installs the grid as the layout of w. Call it once per widget,
// because Qt does not replace a layout that is already set.
QGridLayout* compactGrid(QWidget* w)
{
    auto* l = new QGridLayout(w);
    l->setContentsMargins(8, 6, 8, 6);
    l->setHorizontalSpacing(6);
    l->setVerticalSpacing(3);
    return l;
}

// Both flat, and neither takes the focus, so the field being edited keeps it.
QToolButton* flatButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Both button texts are short, so this minimum gives OK and Abbrechen the same width.
    b->setMinimumWidth(90);
    return b;
}

} // namespace

// Builds the pages and then the button row below them. The control members point at widgets only
// after the build function of their page has run, so nothing may read them earlier. The order of
// the addTab() calls fixes the index of each tab: Allgemeines is 0, Listen is 7.
void TForm2::buildTabs()
{
    pageControl_ = named(new QTabWidget(this), "PageControl1");
    pageControl_->addTab(buildAllgemeines(), QStringLiteral("Allgemeines"));
    pageControl_->addTab(buildTags(), QStringLiteral("Tags"));
    pageControl_->addTab(buildSprachen(), QStringLiteral("Sprachen"));
    pageControl_->addTab(buildCddb(), QStringLiteral("cddb/freedb"));
    pageControl_->addTab(buildUndo(), QStringLiteral("Undo"));
    pageControl_->addTab(buildDateinamen(), QStringLiteral("Dateinamen-Format"));
    pageControl_->addTab(buildShortcuts(), QStringLiteral("Shortcuts"));
    pageControl_->addTab(buildListen(), QStringLiteral("Listen"));

    QToolButton* ok = flatButton(QStringLiteral("OK"), "SpeedButton1", this);
    QToolButton* cancel = flatButton(QStringLiteral("Abbrechen"), "SpeedButton2", this);
    // The buttons are connected by hand to the form's own handlers, which decide what happens to
    // the values in the controls.
    connect(ok, &QToolButton::clicked, this, &TForm2::OkClick);
    connect(cancel, &QToolButton::clicked, this, &TForm2::AbbrechenClick);

    auto* buttons = new QHBoxLayout;
    // The stretch comes first and takes all the spare width, which pushes both buttons to the
    // right edge.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Constructed with this, so it becomes the layout of the form itself; addLayout() below makes
    // it the owner of the button row.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(pageControl_);
    layout->addLayout(buttons);
}

// Creates the controls first and places them in a second step. Creation order is also the default
// order of the Tab key, so moving a line in the upper half changes keyboard navigation even if the
// grid stays the same.
QWidget* TForm2::buildAllgemeines()
{
    QWidget* w = sheet("TabSheet1");
    showsplash_ = box(QStringLiteral("Splashscreen zeigen"), "showsplash", w);
    achtungschreibschutz_ = box(QStringLiteral("Schreibschutz beachten"), "achtungschreibschutz", w);
    onlyReggedFiles_ = box(QStringLiteral("nur bei bekannten Dateien Infos lesen"), "only_regged_files", w);
    kontextmenu_ = box(QStringLiteral("Programm im Kontextmenu anzeigen"), "kontextmenu", w);
    checkBox4_ = box(QStringLiteral("Office 97 Button und Menu Style"), "CheckBox4", w);
    checkBox3_ = box(QStringLiteral("Programm nur einmal starten"), "CheckBox3", w);
    showpreview_ = box(QStringLiteral("Vorschau vorm Umbenennen anzeigen"), "showpreview", w);
    checkBox5_ = box(QStringLiteral("Nicht Joliet kompatible Dateien markieren"), "CheckBox5", w);
    colorPicker_ = named(new ColorPickerButton(w), "ColorPickerButton1");
    checkversion_ = box(QStringLiteral("Beim Start auf neue Version testen"), "checkversion", w);
    ifconnected_ = box(QStringLiteral("nur bei Verbindung"), "ifconnected", w);
    afterrename_ = box(QStringLiteral("Nach dem Umbennen hierhin verschieben"), "afterrename", w);
    afterrenamedir_ = named(new QLineEdit(w), "afterrenamedir");
    selectdir_ = named(new QToolButton(w), "selectdir");
    selectdir_->setText(QStringLiteral("..."));
    connect(selectdir_, &QToolButton::clicked, this, &TForm2::selectDirClick);
    afterrenameOnlydirs_ = box(QStringLiteral("nur komplette Verzeichnisse verschieben"), "afterrename_onlydirs", w);

    QGridLayout* l = compactGrid(w);
    // row counts on as lines are filled, and only the last widget of a line increments it. The
    // seven boxes of the loop take rows 0 to 6, checkBox5_ and the colour button share row 7, and
    // afterrenameOnlydirs_ lands in row 11.
    int row = 0;
    for (QCheckBox* b : {showsplash_, achtungschreibschutz_, onlyReggedFiles_, kontextmenu_, checkBox4_, checkBox3_,
                         showpreview_})
        l->addWidget(b, row++, 0, 1, 3);
    l->addWidget(checkBox5_, row, 0, 1, 2);
    l->addWidget(colorPicker_, row++, 2, Qt::AlignLeft);
    l->addWidget(checkversion_, row, 0);
    l->addWidget(ifconnected_, row++, 1, 1, 2);
    l->addWidget(afterrename_, row++, 0, 1, 3);
    l->addWidget(afterrenamedir_, row, 0, 1, 2);
    l->addWidget(selectdir_, row++, 2, Qt::AlignLeft);
    l->addWidget(afterrenameOnlydirs_, row++, 0, 1, 3);
    // row is now 12, one past the last used line. This empty row takes the spare height, so the
    // controls stay together at the top.
    l->setRowStretch(row, 1);
    // Column 1 takes the spare width. The directory field spans columns 0 and 1 and grows with the
    // page, while the "..." button in column 2 keeps its size.
    l->setColumnStretch(1, 1);
    return w;
}

// Four boxes, four labelled combo boxes and two more boxes in a grid of two columns. The combo
// texts come from tagoptions, so an entry's index is its position in the list returned there;
// reordering such a list changes what an index means.
QWidget* TForm2::buildTags()
{
    QWidget* w = sheet("TabSheet2");
    notshowfulltag_ = box(QStringLiteral("Bei \"mehrfach selekt\" nur gleiche Tag-Teile zeigen"), "notshowfulltag", w);
    lyrcstag_ = box(QStringLiteral("Lyrics3v2.00 Tag benutzen bei langen Beschreibungen"), "lyrcstag", w);
    jumpToNextFile_ = box(QStringLiteral("Nach Taggen automatisch zu nächstem File springen"), "JumpToNextFile", w);
    id3v2lesen_ = box(QStringLiteral("ID3v2 Tags lesen"), "id3v2lesen", w);
    id3v2schreiben_ = named(new QComboBox(w), "id3v2schreiben");
    id3v2schreiben_->addItems(tagoptions::writeChoices());
    id3v2version_ = named(new QComboBox(w), "id3v2version");
    id3v2version_->addItems(tagoptions::newTagVersionChoices());
    id3v1schreiben_ = named(new QComboBox(w), "id3v1schreiben");
    // Filled from the same function as the ID3v2 combo box above, so both offer the same choices.
    id3v1schreiben_->addItems(tagoptions::writeChoices());
    id3v1zeichensatz_ = named(new QComboBox(w), "id3v1zeichensatz");
    id3v1zeichensatz_->addItems(tagoptions::codePageNames());
    tagjournal_ = box(QStringLiteral("Tag-Änderungen aufzeichnen (rückgängig machbar)"), "tagjournal", w);
    tagvorschau_ = box(QStringLiteral("Tag-Änderungen vor dem Schreiben zeigen"), "tagvorschau", w);
    QGridLayout* l = compactGrid(w);
    l->addWidget(notshowfulltag_, 0, 0, 1, 2);
    l->addWidget(lyrcstag_, 1, 0, 1, 2);
    l->addWidget(jumpToNextFile_, 2, 0, 1, 2);
    l->addWidget(id3v2lesen_, 3, 0, 1, 2);
    QLabel* write = caption(QStringLiteral("ID3v2 Tag schreiben:"), "Label_id3v2schreiben", w);
    // The buddy ties the label to its combo box: an & in the label text would make a shortcut that
    // moves the focus there. The same goes for the three labels below.
    write->setBuddy(id3v2schreiben_);
    l->addWidget(write, 4, 0);
    l->addWidget(id3v2schreiben_, 4, 1, Qt::AlignLeft);
    QLabel* version = caption(QStringLiteral("Neue ID3v2 Tags als:"), "Label_id3v2version", w);
    version->setBuddy(id3v2version_);
    l->addWidget(version, 5, 0);
    l->addWidget(id3v2version_, 5, 1, Qt::AlignLeft);
    QLabel* id3v1 = caption(QStringLiteral("ID3v1 Tag schreiben:"), "Label_id3v1schreiben", w);
    id3v1->setBuddy(id3v1schreiben_);
    l->addWidget(id3v1, 6, 0);
    l->addWidget(id3v1schreiben_, 6, 1, Qt::AlignLeft);
    QLabel* codepage = caption(QStringLiteral("ID3v1 Zeichensatz:"), "Label_id3v1zeichensatz", w);
    codepage->setBuddy(id3v1zeichensatz_);
    l->addWidget(codepage, 7, 0);
    l->addWidget(id3v1zeichensatz_, 7, 1, Qt::AlignLeft);
    l->addWidget(tagjournal_, 8, 0, 1, 2);
    l->addWidget(tagvorschau_, 9, 0, 1, 2);
    l->setRowStretch(10, 1);
    // Column 2 holds no widget. Giving it the spare width keeps the combo boxes right beside their
    // labels.
    l->setColumnStretch(2, 1);
    return w;
}

// The language list on the left, its two buttons on the right and the current file underneath.
QWidget* TForm2::buildSprachen()
{
    QWidget* w = sheet("TabSheet3");
    listBox1_ = named(new QListWidget(w), "ListBox1");
    // Empty at first; the text has to be set from elsewhere once a language file is known. It can
    // be selected with the mouse so that the path can be copied.
    sprachenfile_ = caption(QString(), "sprachenfile", w);
    sprachenfile_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QGridLayout* l = compactGrid(w);
    l->addWidget(caption(QStringLiteral("Sprache wählen:"), "Label1", w), 0, 0, 1, 2);
    l->addWidget(listBox1_, 1, 0, 3, 1);
    // The buttons are kept in local variables only: w is their parent and deletes them, and their
    // clicked signals are all that is needed here.
    QPushButton* search = button(QStringLiteral("Datei suchen..."), "Button1", w);
    QPushButton* none = button(QStringLiteral("keine"), "Button3", w);
    connect(search, &QPushButton::clicked, this, &TForm2::languageFileClick);
    connect(none, &QPushButton::clicked, this, &TForm2::noLanguageClick);
    l->addWidget(search, 1, 1);
    l->addWidget(none, 2, 1);
    l->addWidget(caption(QStringLiteral("Aktuelle Datei:"), "Label2", w), 4, 0, 1, 2);
    l->addWidget(sprachenfile_, 5, 0, 1, 2);
    // The list covers rows 1 to 3, but the buttons use only rows 1 and 2. Stretching row 3 lets
    // the list grow without pulling the buttons apart.
    l->setRowStretch(3, 1);
    l->setColumnStretch(0, 1);
    return w;
}

// Two servers with their ports, the e-mail address, the switches and the proxy data, in a grid of
// six columns shared by all lines.
QWidget* TForm2::buildCddb()
{
    QWidget* w = sheet("TabSheet4");
    server1_ = named(new QComboBox(w), "server1");
    // Editable, so a server that is not in the list can be typed in. Read the current text, not
    // the index, to get such an entry.
    server1_->setEditable(true);
    server1_->addItems(cddbservers::firstServerList());
    server2_ = named(new QComboBox(w), "server2");
    server2_->setEditable(true);
    server2_->addItems(cddbservers::secondServerList());
    // Both ports start out with the same default, and the fields hold it as text.
    cddbport_ = named(new QLineEdit(QString::number(cddbservers::kDefaultPort), w), "cddbport");
    freedbPort_ = named(new QLineEdit(QString::number(cddbservers::kDefaultPort), w), "freedb_port");
    for (QLineEdit* port : {cddbport_, freedbPort_})
        port->setFixedWidth(56);
    cddbemail_ = named(new QLineEdit(w), "cddbemail");
    useFreedb_ = box(QStringLiteral("2. Server versuchen, falls kein Treffer gefunden"), "use_freedb", w);
    httpcddb_ = box(QStringLiteral("Benutze Http-Protokoll"), "httpcddb", w);
    useproxy_ = box(QStringLiteral("Benutze Proxy"), "useproxy", w);
    cddblog_ = box(QStringLiteral("Logfile erstellen (debug)"), "cddblog", w);
    // The three arrays run parallel to proxyEdits_ and proxyLabels_: index 0 is the proxy, 1 its
    // port, 2 the user name, 3 the password. They have four entries each, so proxyEdits_ must not
    // grow without them.
    const char* editNames[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
    const char* labelNames[] = {"Label7", "Label8", "Label9", "Label10"};
    const QString labelTexts[] = {QStringLiteral("Proxy:"), QStringLiteral("Port:"), QStringLiteral("Benutzername:"),
                                  QStringLiteral("Passwort:")};
    for (size_t i = 0; i < proxyEdits_.size(); ++i) {
        proxyEdits_[i] = named(new QLineEdit(w), editNames[i]);
        proxyLabels_[i] = caption(labelTexts[i], labelNames[i], w);
    }
    // Index 3 is the password field. The echo mode hides the characters on screen only; text()
    // still returns them as typed.
    proxyEdits_[3]->setEchoMode(QLineEdit::Password);

    QGridLayout* l = compactGrid(w);
    l->addWidget(caption(QStringLiteral("1. Server:"), "Label3", w), 0, 0);
    // The combo box spans columns 1 to 3, the colon stands in 4 and the port in 5. The proxy lines
    // divide the same columns differently: label, field, label in 0 to 2, and a second field
    // across 3 to 5.
    l->addWidget(server1_, 0, 1, 1, 3);
    l->addWidget(caption(QStringLiteral(":"), "Label4", w), 0, 4);
    l->addWidget(cddbport_, 0, 5);
    l->addWidget(caption(QStringLiteral("2. Server:"), "Label5", w), 1, 0);
    l->addWidget(server2_, 1, 1, 1, 3);
    l->addWidget(caption(QStringLiteral(":"), "Label11", w), 1, 4);
    l->addWidget(freedbPort_, 1, 5);
    l->addWidget(caption(QStringLiteral("Email:"), "Label6", w), 2, 0);
    l->addWidget(cddbemail_, 2, 1, 1, 5);
    l->addWidget(useFreedb_, 3, 0, 1, 6);
    l->addWidget(httpcddb_, 4, 0, 1, 3);
    l->addWidget(useproxy_, 4, 3, 1, 3);
    l->addWidget(proxyLabels_[0], 5, 0);
    l->addWidget(proxyEdits_[0], 5, 1);
    l->addWidget(proxyLabels_[1], 5, 2);
    l->addWidget(proxyEdits_[1], 5, 3, 1, 3);
    l->addWidget(proxyLabels_[2], 6, 0);
    l->addWidget(proxyEdits_[2], 6, 1);
    l->addWidget(proxyLabels_[3], 6, 2);
    l->addWidget(proxyEdits_[3], 6, 3, 1, 3);
    l->addWidget(cddblog_, 7, 0, 1, 6);
    l->setRowStretch(8, 1);
    // Columns 1 and 3 share the spare width, so the proxy fields on both sides grow, and the
    // server boxes spanning them grow too.
    l->setColumnStretch(1, 1);
    l->setColumnStretch(3, 1);
    return w;
}

// The button for emptying the undo list, three switches and the number of entries for the undo
// menu.
QWidget* TForm2::buildUndo()
{
    QWidget* w = sheet("TabSheet5");
    QPushButton* clear = button(QStringLiteral("Undo-Liste leeren"), "Button2", w);
    connect(clear, &QPushButton::clicked, this, &TForm2::clearUndoClick);
    checkBox1_ = box(QStringLiteral("Undo-Liste bei Start einlesen"), "CheckBox1", w);
    checkBox2_ = box(QStringLiteral("Undo-Listen-Datei beim Beenden löschen"), "CheckBox2", w);
    angelegteOrdnerEntfernen_ =
        box(QStringLiteral("Beim Rückgängigmachen angelegte Ordner entfernen, wenn sie leer sind"), "angelegteordnerentfernen", w);
    anzahlundo_ = named(new QLineEdit(w), "anzahlundo");
    // Three characters limit the number to 999 at most. The limit counts characters, not digits,
    // so letters are still accepted.
    anzahlundo_->setMaxLength(3);
    anzahlundo_->setFixedWidth(40);
    QGridLayout* l = compactGrid(w);
    // Without the alignment the button would be stretched to the full width of its column.
    l->addWidget(clear, 0, 0, Qt::AlignLeft);
    l->addWidget(checkBox1_, 1, 0, 1, 2);
    l->addWidget(checkBox2_, 2, 0, 1, 2);
    l->addWidget(caption(QStringLiteral("Anzahl Einträge im Undomenu:"), "Label12", w), 3, 0);
    l->addWidget(anzahlundo_, 3, 1, Qt::AlignLeft);
    l->addWidget(angelegteOrdnerEntfernen_, 4, 0, 1, 2);
    l->setRowStretch(5, 1);
    l->setColumnStretch(1, 1);
    return w;
}

// Builds the group for the album formats: a combo box for the presets and nine fields for one
// preset. presetFields_ holds the three path parts first (two directories, file name), then the
// six tag fields from Titel to Track. Code that uses the fields by index depends on this order.
QGroupBox* TForm2::buildPresetGroup(QWidget* parent)
{
    auto* g = named(new QGroupBox(QStringLiteral("Alben Datei Format (Name->Tag):"), parent), "GroupBox1");
    comboBox1_ = named(new QComboBox(g), "ComboBox1");
    QPushButton* add = button(QStringLiteral("hinzufügen"), "Button6", g);
    QPushButton* remove = button(QStringLiteral("entfernen"), "Button7", g);
    connect(add, &QPushButton::clicked, this, &TForm2::addPresetClick);
    connect(remove, &QPushButton::clicked, this, &TForm2::removePresetClick);
    // fieldNames, labelNames and labels are read with the index of presetFields_, so a new field
    // needs an entry at the same place in each of them.
    const char* fieldNames[] = {"dir1name", "dir2name", "filename", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};
    const char* labelNames[] = {"Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label20", "Label21", "Label22"};
    const QString labels[] = {QStringLiteral("Verzeichnis 1"), QStringLiteral("Verzeichnis 2"), QStringLiteral("Dateiname"),
                              QStringLiteral("Titel"),         QStringLiteral("Künstler"),      QStringLiteral("Album"),
                              QStringLiteral("Kommentar"),     QStringLiteral("Jahr"),          QStringLiteral("Track")};
    QGridLayout* l = compactGrid(g);
    l->addWidget(comboBox1_, 0, 0, 1, 3);
    l->addWidget(add, 0, 3);
    l->addWidget(remove, 0, 4, 1, 2);
    l->addWidget(caption(QStringLiteral("Verzeichnis1\\Verzeichnis2\\Dateiname"), "Label13", g), 1, 0, 1, 6);
    for (size_t i = 0; i < presetFields_.size(); ++i) {
        presetFields_[i] = named(new QLineEdit(g), fieldNames[i]);
        // Three fields per line, each taking a label column and an edit column. For i = 4
        // (Künstler) this gives row 4, label in column 2, field in column 3; for i = 7 (Jahr) row
        // 5 with the same columns. Row 3 stays free for the TAG caption added after the loop.
        const int row = i < 3 ? 2 : (i < 6 ? 4 : 5);
        const int col = int(i % 3) * 2;
        l->addWidget(caption(labels[i], labelNames[i], g), row, col);
        l->addWidget(presetFields_[i], row, col + 1);
    }
    l->addWidget(caption(QStringLiteral("TAG: (%old nehmen um alten Tag zu übernehmen)"), "Label23", g), 3, 0, 1, 6);
    // The odd columns hold the edit fields; they share the spare width while the labels between
    // them stay narrow.
    for (int c : {1, 3, 5})
        l->setColumnStretch(c, 1);
    return g;
}

// The preset group fills the top line over all four columns. Below it stand the cddb patterns on
// the left and the settings for spaces and separator on the right.
QWidget* TForm2::buildDateinamen()
{
    QWidget* w = sheet("TabSheet6");
    auto* cddbGroup = named(new QGroupBox(QStringLiteral("cddb Datei-Namen"), w), "GroupBox2");
    dateiformat_ = named(new QComboBox(cddbGroup), "dateiformat");
    dateiformat_->setEditable(true);
    // The first entry becomes the current one, because the combo box was empty before. The box is
    // editable, so other patterns can be typed.
    dateiformat_->addItems({QStringLiteral("%N %S"), QStringLiteral("%N - %S"), QStringLiteral("%N %K - %S"),
                            QStringLiteral("(%N) %K - %S")});
    auto* cl = compactGrid(cddbGroup);
    // Spans two rows, so that the two captions explaining the placeholders fit one above the other
    // beside it.
    cl->addWidget(dateiformat_, 0, 0, 2, 1);
    cl->addWidget(caption(QStringLiteral("%N=Nummer"), "Label24", cddbGroup), 0, 1);
    cl->addWidget(caption(QStringLiteral("%S=cddb-name"), "Label25", cddbGroup), 1, 1);
    cl->setColumnStretch(0, 1);

    zwischenraumwahl_ = named(new QComboBox(w), "zwischenraumwahl");
    zwischenraumwahl_->setEditable(true);
    zwischenraumwahl_->addItems(renaming::zwischenraumwahlItems());
    trenner_ = named(new QLineEdit(QStringLiteral("-"), w), "trenner");
    trenner_->setFixedWidth(40);
    spaceinfront_ = box(QStringLiteral("Zwischenraum davor und danach"), "spaceinfront", w);

    QGridLayout* l = compactGrid(w);
    l->addWidget(buildPresetGroup(w), 0, 0, 1, 4);
    l->addWidget(cddbGroup, 1, 0, 2, 2);
    l->addWidget(caption(QStringLiteral("Zwischenräume als"), "Label26", w), 1, 2);
    l->addWidget(zwischenraumwahl_, 1, 3);
    l->addWidget(caption(QStringLiteral("Standard Trenner"), "Label27", w), 2, 2);
    // A nested row lets the separator field and its check box share a single grid cell.
    auto* sep = new QHBoxLayout;
    sep->addWidget(trenner_);
    sep->addWidget(spaceinfront_);
    l->addLayout(sep, 2, 3);
    l->setRowStretch(3, 1);
    l->setColumnStretch(1, 1);
    return w;
}

// One line per shortcut, label on the left and key field on the right. The index in hotKeys_
// decides which action a field belongs to, and labels must have a text for each index.
QWidget* TForm2::buildShortcuts()
{
    QWidget* w = sheet("TabSheet7");
    const QString labels[] = {QStringLiteral("Umbenennen Aktionen ausführen:"), QStringLiteral("Tag schreiben:"),
                              QStringLiteral("Tag erkennen und schreiben:"),    QStringLiteral("Tag löschen:"),
                              QStringLiteral("Tag neu einlesen:"),              QStringLiteral("Tag->Name ausführen:"),
                              QStringLiteral("Expression's ausführen:"),        QStringLiteral("cddb Umbenennen ausführen:"),
                              QStringLiteral("von Datei benennen:")};
    QGridLayout* l = compactGrid(w);
    // Overrides the spacing of 3 set by compactGrid(), to keep the many lines low.
    l->setVerticalSpacing(1);
    for (size_t i = 0; i < hotKeys_.size(); ++i) {
        // Names are numbered from 1 and labels from 30: i = 0 gives HotKey1 and Label30, i = 8
        // gives HotKey9 and Label38. Both arrays are variables so that the pointers from
        // constData() stay valid during the calls below.
        const QByteArray editName = "HotKey" + QByteArray::number(int(i) + 1);
        const QByteArray labelName = "Label" + QByteArray::number(int(i) + 30);
        hotKeys_[i] = named(new HotKeyEdit(w), editName.constData());
        l->addWidget(caption(labels[i], labelName.constData(), w), int(i), 0);
        l->addWidget(hotKeys_[i], int(i), 1);
    }
    l->setRowStretch(int(hotKeys_.size()), 1);
    l->setColumnStretch(1, 1);
    return w;
}

// The list of tag comments with an input line above it. HinzuClick and EntfernenClick are
// connected to the two buttons.
QWidget* TForm2::buildListen()
{
    QWidget* w = sheet("TabSheet8");
    auto* g = named(new QGroupBox(QStringLiteral("Tag Kommentare"), w), "GroupBox3");
    zufuegen_ = named(new QLineEdit(g), "zufuegen");
    listBox2_ = named(new QListWidget(g), "ListBox2");
    QPushButton* add = button(QStringLiteral("Hinzu"), "Button4", g);
    QPushButton* remove = button(QStringLiteral("Entfernen"), "Button5", g);
    connect(add, &QPushButton::clicked, this, &TForm2::HinzuClick);
    connect(remove, &QPushButton::clicked, this, &TForm2::EntfernenClick);
    QGridLayout* gl = compactGrid(g);
    gl->addWidget(zufuegen_, 0, 0);
    gl->addWidget(add, 0, 1);
    // The list covers rows 1 and 2, and the remove button sits at the top of row 1 beside it.
    gl->addWidget(listBox2_, 1, 0, 2, 1);
    gl->addWidget(remove, 1, 1, Qt::AlignTop);
    gl->setColumnStretch(0, 1);
    QGridLayout* l = compactGrid(w);
    // The group is the only item of the page and no empty row takes the spare height, so the list
    // grows with the dialog.
    l->addWidget(g, 0, 0);
    return w;
}
