/*
 * Builds the tag page and runs its commands: showing a file's tag in the fields, writing tags from
 * the fields or from file names, and removing tags. The constructor creates fields, buttons and
 * menus in that order, because each step uses what the one before made, then listens to the
 * window's signals and takes four hot keys. Both write commands gather the page's state into one
 * job, have it confirmed where the options ask for a preview, and run it while the changes are
 * recorded. Afterwards the window's list is refreshed.
 */
#include "rename/ui/nametotagpage.h"

#include "rename/nametotagplan.h"
#include "rename/taggen.h"
#include "rename/ui/tagchangesdialog.h"

#include "config/appfolder.h"
#include "config/centeronscreen.h"
#include "config/filltext.h"
#include "config/messagetable.h"
#include "config/options.h"
#include "config/placebeside.h"
#include "config/ui/named.h"
#include "filelist/m3u.h"
#include "filelist/progress.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "metadata/editor/lyrics3editor.h"
#include "metadata/genres.h"
#include "metadata/id3v1.h"
#include "metadata/tagchange.h"
#include "metadata/tagformat.h"
#include "metadata/ui/tagwidgets.h"
#include "rename/nametotagworker.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The status-bar note on texts the ID3v1 code page could not hold.
QString unencodableNote(const QStringList& pathsAndMembers, const TagFormat& format)
{
    // The list alternates path and member, so six entries make three. It must not be empty, as its
    // first two entries are read below without a check.
    const qsizetype files = pathsAndMembers.size() / 2;
    // The count goes in first; the three texts follow in one arg call, which substitutes them in a
    // single pass, so a file name that contains "%4" is not taken for a placeholder.
    QString note = QStringLiteral("%1 Datei(en): Zeichen, die %2 nicht kennt, als '?' geschrieben (%3: %4)")
                       .arg(files)
                       .arg(format.codec.name(), QFileInfo(pathsAndMembers.at(0)).fileName(), pathsAndMembers.at(1));
    if (format.writeId3v2 != Id3v2Write::Never)
        note += QStringLiteral("; der ID3v2 Tag hält den ganzen Text");
    return note;
}

// A field's text by the several-selected rule.
void showField(QLineEdit* field, const QString& value, bool several, bool notshowfulltag)
{
    // With several entries selected and notshowfulltag set, a value that differs from the shown
    // one blanks the field: "Abba" followed by "Cher" leaves nothing. A second "Cher" differs from
    // the empty text too, so the field stays blank.
    if (several && field->text() != value && notshowfulltag)
        field->clear();
    else
        field->setText(value);
}

} // namespace

NameToTagPage::NameToTagPage(PageHost& window, QWidget* parent)
    : QWidget(parent)
    , window_(window)
{
    setObjectName(QStringLiteral("NameToTagPage"));
    buildFields();
    buildButtons();
    buildMenus();
    // Filling an empty combo box selects its first entry; the genre that addItems chose in
    // buildFields is taken back here.
    comboBox1_->setCurrentIndex(-1);
    refreshComments();

    connect(&window_.pageSignals(), &PageSignals::readTagRequested, this, &NameToTagPage::readTagOf);
    connect(&window_.pageSignals(), &PageSignals::fileInfoCleared, this, &NameToTagPage::clearFields);
    connect(&window_.pageSignals(), &PageSignals::windowActivated, this, &NameToTagPage::refreshComments);
    // The hot keys call the same methods as the buttons, so both ways pass the same checks for a
    // selection.
    window_.setHotKeyCommand(2, [this] { TaggitClick(); });
    window_.setHotKeyCommand(3, [this] { button1Click(); });
    window_.setHotKeyCommand(4, [this] { clearClick(); });
    window_.setHotKeyCommand(5, [this] { SpeedButton6Click(); });
}

void NameToTagPage::buildFields()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    edit1_ = named(new TLyricsEdit(this), "Edit1");
    edit2_ = named(new TLyricsEdit(this), "Edit2");
    edit3_ = named(new TLyricsEdit(this), "Edit3");
    edit4_ = named(new QLineEdit(this), "Edit4");
    edit4_->setMaxLength(255);
    edit5_ = named(new TLyricsCombobox(this), "Edit5");
    edit5_->lineEdit()->setMaxLength(255);
    edit8_ = named(new QLineEdit(this), "Edit8");
    edit8_->setMaxLength(3);
    comboBox1_ = named(new QComboBox(this), "ComboBox1");
    comboBox1_->setEditable(true);
    // Without NoInsert, pressing Enter would add the typed text to the list of genres.
    comboBox1_->setInsertPolicy(QComboBox::NoInsert);
    comboBox1_->setMaxVisibleItems(25);
    QStringList genres = genreNames();
    // Sorted for the eye, so an index in this box is not a genre number; showTag therefore finds
    // its entry by name.
    std::sort(genres.begin(), genres.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    comboBox1_->addItems(genres);
    // Long genre names and comments must not widen the fixed-size page.
    for (QComboBox* box : {static_cast<QComboBox*>(edit5_), comboBox1_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
    }

    // Lock buttons: title, artist, album, year, comment, genre, track.
    const char* locks[] = {"CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox13", "CheckBox14", "CheckBox15"};
    Tschloss_button* lock[7];
    for (int i = 0; i < 7; ++i) {
        // The position in locks_ is the position of the field in job.fields:
        // runNameToTagOnSelection copies the lock states by index. A new field has to go into both
        // at the same place.
        lock[i] = named(new Tschloss_button(this), locks[i]);
        locks_ << lock[i];
    }

    // The buddy makes the "&" letter of the label move the focus to the field. The row number is
    // independent of the lock number, since year and track get no row of their own.
    auto row = [&](int r, QLabel* label, QWidget* field, Tschloss_button* lockButton) {
        label->setBuddy(field);
        grid->addWidget(label, r, 0);
        grid->addWidget(field, r, 1);
        grid->addWidget(lockButton, r, 2);
    };
    row(0, caption(QStringLiteral("&Titel"), "Label1", this), edit1_, lock[0]);
    row(1, caption(QStringLiteral("&Künstler"), "Label2", this), edit2_, lock[1]);
    row(2, caption(QStringLiteral("&Album"), "Label3", this), edit3_, lock[2]);
    row(3, caption(QStringLiteral("&Kommentar"), "Label5", this), edit5_, lock[4]);

    auto* genreLabel = caption(QStringLiteral("&Genre"), "Label6", this);
    row(4, genreLabel, comboBox1_, lock[5]);

    // Year and track are short enough to share the last row, which spans the three columns of the
    // rows above. Their locks, numbers 3 and 6, are placed here.
    auto* small = new QHBoxLayout;
    small->setSpacing(4);
    auto* yearLabel = caption(QStringLiteral("&Jahr"), "Label4", this);
    yearLabel->setBuddy(edit4_);
    edit4_->setFixedWidth(48);
    auto* trackLabel = caption(QStringLiteral("T&rack"), "Label7", this);
    trackLabel->setBuddy(edit8_);
    edit8_->setFixedWidth(36);
    for (QWidget* w : {static_cast<QWidget*>(yearLabel), static_cast<QWidget*>(edit4_), static_cast<QWidget*>(lock[3]),
                       static_cast<QWidget*>(trackLabel), static_cast<QWidget*>(edit8_), static_cast<QWidget*>(lock[6])})
        small->addWidget(w);
    small->addWidget(caption(QStringLiteral("(ID3 Tag v1.1)"), "Label8", this));
    small->addStretch(1);
    grid->addLayout(small, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->addWidget(buildRecognition(), 0, 3, 6, 1);

    // Passing this installs the box as the page's layout; buildButtons fetches it again through
    // layout() and appends the button row.
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 4, 6, 4);
    top->setSpacing(4);
    top->addLayout(grid);
}

void NameToTagPage::placeLyricsEditor()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    // The title bar is not known before the first showing; allow for one.
    constexpr int kFrame = 32;
    // Screen coordinates are needed, because the editor is a window of its own and not a part of
    // this page.
    const QRect pane(mapToGlobal(QPoint(0, 0)), size());
    // Eight pixels of width and 32 of height stand for the frame, so an editor of 400 x 300 is
    // placed as 408 x 332.
    const QSize outer = lyricsEditor_->size() + QSize(8, kFrame);
    const QPoint at = placeBeside(pane, outer, screen->availableGeometry());
    // Whole on the screen, its buttons included, frame and all.
    const QRect fitted = fittedOnScreen(QRect(at, outer), screen->availableGeometry());
    // Of the 32 pixels allowed for the frame, 28 are left above the editor's position and 4 remain
    // below it.
    lyricsEditor_->move(fitted.topLeft() + QPoint(0, kFrame - 4));
}

void NameToTagPage::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    auto* taggit = named(new QPushButton(QStringLiteral("TAG schreiben"), this), "Taggit");
    auto* button1 = named(new QPushButton(window_.message(msg::TagsErstellen), this), "button1");
    auto* lyrics3 = named(new QPushButton(QStringLiteral("Lyrics3 Tag"), this), "lyrics3button");
    lyrics3->setCheckable(true);
    // Created once and then only shown or hidden. showTag and showNoTag use the editor without a
    // null check, so it has to exist before the first tag is shown.
    lyricsEditor_ = new TForm5(window_, window_.dialogParent());
    connect(lyrics3, &QPushButton::toggled, this, [this](bool down) {
        if (down && !lyricsEditorPlaced_) {
            placeLyricsEditor();
            lyricsEditorPlaced_ = true; // later the user's own position stands
        }
        lyricsEditor_->setVisible(down);
    });
    // Closing the editor by its own means has to release the button as well; otherwise the next
    // click would only uncheck it and the editor would stay hidden.
    connect(lyricsEditor_, &TForm5::closed, lyrics3, [lyrics3] { lyrics3->setChecked(false); });
    connect(taggit, &QPushButton::clicked, this, &NameToTagPage::TaggitClick);
    connect(button1, &QPushButton::clicked, this, &NameToTagPage::button1Click);
    clear_ = named(new TdropdownButton(QStringLiteral("TAG löschen"), this), "clear");
    speedButton6_ = named(new QToolButton(this), "SpeedButton6");
    speedButton6_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    speedButton6_->setToolTip(QStringLiteral("Reget TAG"));
    speedButton6_->setAutoRaise(true);
    connect(clear_, &QPushButton::clicked, this, &NameToTagPage::clearClick);
    connect(speedButton6_, &QToolButton::clicked, this, &NameToTagPage::SpeedButton6Click);
    buttons->addWidget(taggit);
    buttons->addWidget(button1);
    buttons->addWidget(clear_);
    buttons->addWidget(lyrics3);
    buttons->addStretch(1);
    buttons->addWidget(speedButton6_);
    // The cast relies on buildFields having installed a QVBoxLayout; a different layout there has
    // to be followed here.
    static_cast<QVBoxLayout*>(layout())->addLayout(buttons);
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
}

void NameToTagPage::buildMenus()
{
    tagloeschenPopup_ = named(new QMenu(this), "tagloeschen_popup");
    // Adds one entry, names it for lookup by object name and connects it with the page as context,
    // so the connection ends with the page.
    auto add = [this](QMenu* menu, const QString& text, const char* name, std::function<void()> run) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    add(tagloeschenPopup_, QStringLiteral("Alle"), "Alle1", [this] { removeTagsCommand(TagRemoval::All); });
    add(tagloeschenPopup_, QStringLiteral("ID3v2 Tags"), "ID3v2Tags1", [this] { removeTagsCommand(TagRemoval::Id3v2); });
    add(tagloeschenPopup_, QStringLiteral("Lyrics3v2 Tags"), "Lyrics3v2Tags1",
        [this] { removeTagsCommand(TagRemoval::Lyrics3); });

    // The second menu hangs on the drop-down part of the "clear" button, while tagloeschenPopup_
    // opens from clearClick.
    tagclearPopupMenu_ = named(new QMenu(this), "tagclearPopupMenu");
    add(tagclearPopupMenu_, QStringLiteral("ID3 Tag löschen"), "ID3Tagloeschen1",
        [this] { removeTagsCommand(TagRemoval::Id3v1); });
    add(tagclearPopupMenu_, QStringLiteral("LyricsTag löschen"), "LyricsTagloeschen1",
        [this] { removeTagsCommand(TagRemoval::Lyrics3); });
    tagclearPopupMenu_->addSeparator();
    add(tagclearPopupMenu_, QStringLiteral("beides löschen"), "beidesloeschen1", [this] { clear_->click(); });
    clear_->setDropDownMenu(tagclearPopupMenu_);
}

void NameToTagPage::setTagState(const QString& text, bool bold)
{
    // The label belongs to the window and is fetched by name on each call, so the page keeps no
    // pointer to it.
    QLabel* l = window_.label(QStringLiteral("Label22"));
    l->setText(text);
    // font() gives read access only; the weight is changed on a copy, which is then set.
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}

void NameToTagPage::showTag(const Ttagrec& tag, bool several, bool notshowfulltag)
{
    // Indexed by lyricsKind: 0 stands for a plain ID3v1 tag, and values above 2 are cut to 2 so
    // that the index stays inside the table. Each text ends in a blank because the "found" message
    // is appended to it.
    static const char* const kinds[] = {"ID3v1 ", "Lyrics3v1 ", "Lyrics3v2 "};
    const QString found = window_.message(msg::TagGefunden);
    // A file whose values all come from its ID3v2 tag has no trailing tag to name.
    if (tag.hasId3v1)
        setTagState(QString::fromLatin1(kinds[qMin<int>(tag.lyricsKind, 2)]) + found, true);
    else
        setTagState(QString(), false);
    // Without an ID3v2 tag the label is left as it is, which is why showFirstSelectedTag clears it
    // beforehand.
    if (tag.id3v2Version) {
        QLabel* v2 = window_.label(QStringLiteral("id3v2tag_found"));
        v2->setText(QStringLiteral("ID3v2.%1 ").arg(tag.id3v2Version) + found);
        QFont f = v2->font();
        f.setBold(true);
        v2->setFont(f);
    }
    showField(edit1_, tag.title, several, notshowfulltag);
    showField(edit2_, tag.artist, several, notshowfulltag);
    showField(edit3_, tag.album, several, notshowfulltag);
    showField(edit4_, tag.year, several, notshowfulltag);
    showField(edit5_->lineEdit(), tag.comment, several, notshowfulltag);
    showField(edit8_, tag.track, several, notshowfulltag);

    // MatchFixedString alone would ignore case. A genre name that is not in the list gives -1,
    // which leaves the box without a choice.
    const int entry = comboBox1_->findText(genreName(tag.genre), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (several && comboBox1_->currentIndex() != entry && notshowfulltag)
        comboBox1_->setCurrentIndex(-1);
    else
        comboBox1_->setCurrentIndex(entry);

    // Recolouring comes after the texts are set, so that it works on the new contents.
    for (TLyricsEdit* e : {edit1_, edit2_, edit3_})
        e->recolour();
    edit5_->recolour();
    lyricsEditor_->showTag(tag, several, notshowfulltag);
}

void NameToTagPage::showTag(const Ttagrec& tag)
{
    // The rule for several files depends on the selection at this moment, not on how many tags
    // have been shown before.
    showTag(tag, window_.selectedEntryCount() > 1, window_.options().notshowfulltag);
}

void NameToTagPage::emptyFields(int genreIndex)
{
    // The initializer list needs one element type, hence the casts to the common base QLineEdit.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edit1_), static_cast<QLineEdit*>(edit2_),
                         static_cast<QLineEdit*>(edit3_), edit4_, edit5_->lineEdit(), edit8_})
        e->clear();
    comboBox1_->setCurrentIndex(genreIndex);
    for (TLyricsEdit* e : {edit1_, edit2_, edit3_})
        e->recolour();
    edit5_->recolour();
}

void NameToTagPage::showNoTag()
{
    // 0 picks the first entry of the sorted genre list, whereas clearFields passes -1 and leaves
    // no genre chosen.
    emptyFields(0);
    setTagState(window_.message(msg::KeinTagGefunden), false);
    // A file without a tag has no Lyrics3 texts either: the editor must not
    // keep showing the last file's.
    lyricsEditor_->showTag(Ttagrec(), false, window_.options().notshowfulltag);
}

void NameToTagPage::readTagOf(const QString& path)
{
    Ttagrec tag;
    // readTag can return false and still have filled in id3v2Version, which the code after
    // showNoTag relies on. The tag must therefore be kept beyond this test.
    if (readTag(path, tag, nullptr, tagformat::fromOptions(window_.options()))) {
        showTag(tag);
        return;
    }
    showNoTag();
    // A file with only an ID3v2 tag still says so.
    if (tag.id3v2Version)
        window_.label(QStringLiteral("id3v2tag_found"))
            ->setText(QStringLiteral("ID3v2.%1 ").arg(tag.id3v2Version) + window_.message(msg::TagGefunden));
}

void NameToTagPage::clearFields()
{
    emptyFields(-1);
}

void NameToTagPage::SpeedButton6Click()
{
    showFirstSelectedTag(true);
}

void NameToTagPage::showFirstSelectedTag(bool sayNothingSelected)
{
    // The flag separates a user's request, which deserves an answer when nothing is selected, from
    // the display after a batch, which passes over it silently.
    if (window_.selectedEntryCount() == 0) {
        if (sayNothingSelected)
            window_.showNothingSelected();
        return;
    }
    // value(0) gives an empty path instead of failing should the list be empty.
    const QString first = window_.getliste().value(0);
    // Both labels are cleared before reading, since showTag writes the ID3v2 one only for a file
    // that has such a tag, and the last file's text would otherwise stay.
    window_.label(QStringLiteral("Label24"))->clear();
    window_.label(QStringLiteral("id3v2tag_found"))->clear();
    Ttagrec tag;
    if (readTag(first, tag, nullptr, tagformat::fromOptions(window_.options()))) {
        showTag(tag);
        return;
    }
    // Only the state text changes here; unlike showNoTag, this leaves the contents of the fields
    // and the Lyrics3 editor alone.
    setTagState(window_.message(msg::KeinTagGefunden), false);
}

void NameToTagPage::clearClick()
{
    // The point (width, 0) is the button's upper right corner, so the menu opens beside the button
    // and does not cover it.
    tagloeschenPopup_->popup(clear_->mapToGlobal(QPoint(clear_->width(), 0)));
}

void NameToTagPage::emptyDisplay()
{
    // showNoTag leaves the window's other two labels alone, so they are cleared separately.
    showNoTag();
    window_.label(QStringLiteral("Label24"))->clear();
    window_.label(QStringLiteral("id3v2tag_found"))->clear();
}

void NameToTagPage::removeTagsCommand(TagRemoval what)
{
    if (!window_.hasSelection()) {
        window_.showNothingSelected();
        return;
    }
    // The display is emptied before the removal starts, so it no longer shows values that are
    // about to go, whichever kind of tag is removed.
    emptyDisplay();
    TagRemovalSettings settings;
    settings.recursive = window_.isRekursiv();
    settings.mask = window_.enumerationMask().text();
    settings.respectReadOnly = window_.options().achtungschreibschutz;
    settings.nothingSelected = window_.message(msg::KeineDateien);
    // One copy of the selection serves both the recording and the removal, so the two work on the
    // same entries.
    const QStringList selection = window_.getliste();
    {
        // The sink has to live while removeTags runs. The inner scope ends the recording before
        // the list is refreshed.
        std::unique_ptr<TagChangeSink> recording = window_.recordTagWrites(selection);
        removeTags(what, selection, settings, window_.prompt(), window_.progress());
    }
    window_.aktuClick();
}

void NameToTagPage::refreshComments()
{
    // clear() also empties the edit line and addItems selects the first comment, so the text is
    // saved first and put back last. As this runs whenever the window is activated, a half-typed
    // comment would otherwise be lost.
    const QString text = edit5_->currentText();
    edit5_->clear();
    edit5_->addItems(window_.options().tagComments);
    edit5_->setEditText(text);
}

namespace {
const QString kLegend = QStringLiteral("%S Titel  %A Album  %C Kommentar\n%K Künstler  %J Jahr  %N Track");
}

void NameToTagPage::warnOfUnknownCodes()
{
    const QList<renaming::UnknownNameCode> unknown = renaming::unknownQuickPatternCodes(fastTag_->text());
    if (unknown.isEmpty()) {
        // legendText_ holds the legend as it stood when the warning began, so it is put back only
        // while a warning shows. Before the first warning there is nothing in it to restore.
        if (legendWarns_)
            legend_->setText(legendText_);
        legendWarns_ = false;
        legend_->setStyleSheet(QString());
        return;
    }
    // The language pack may have put its own legend there.
    if (!legendWarns_)
        legendText_ = legend_->text();
    // Only the first unknown code is named; once it is corrected, the next change of the text
    // brings up the following one.
    const renaming::UnknownNameCode& u = unknown.first();
    // arg replaces "%1" and leaves the "%" before it, so the letter T gives "%T gibt es hier
    // nicht".
    QString text = QStringLiteral("%%1 gibt es hier nicht").arg(u.letter);
    // A null character means that there is no suggestion for this letter.
    if (!u.meant.isNull())
        text += QStringLiteral(" - gemeint ist wohl %%1").arg(u.meant);
    legend_->setText(text + QStringLiteral("\n") + QStringLiteral("%S %A %C %K %J %N"));
    legendWarns_ = true;
    legend_->setStyleSheet(QStringLiteral("color: #b00000"));
}

QGroupBox* NameToTagPage::buildRecognition()
{
    auto* group = named(new QGroupBox(QStringLiteral("Wie erkennen"), this), "GroupBox3");
    presets_ = named(new QRadioButton(QStringLiteral("Presets"), group), "presets");
    presets_->setChecked(true);
    tagAlbumWahl_ = named(new QComboBox(group), "tag_album_wahl");
    tagAlbumWahl_->setEditable(true);
    tagAlbumWahl_->setInsertPolicy(QComboBox::NoInsert);
    // currentTextChanged also fires when the program changes the text, not just when the user
    // does; setAlbumPresets has to save and restore the choice of mode because of this.
    connect(tagAlbumWahl_, &QComboBox::currentTextChanged, this, [this] { presets_->setChecked(true); });
    schnelltaggen_ = named(new QRadioButton(QStringLiteral("\"schnelles Taggen\""), group), "schnelltaggen");
    fastTag_ = named(new QLineEdit(QStringLiteral("%N %A - %S"), group), "fast_tag");
    // textEdited fires for typing only, so setting the pattern from code does not switch the mode.
    // The legend check below uses textChanged and sees both.
    connect(fastTag_, &QLineEdit::textEdited, this, [this] { schnelltaggen_->setChecked(true); });
    auto* legend = caption(kLegend, "Label9", group);
    legend_ = legend;
    connect(fastTag_, &QLineEdit::textChanged, this, &NameToTagPage::warnOfUnknownCodes);
    // The warning repeats a letter the user typed, which must not be read as markup.
    legend->setTextFormat(Qt::PlainText);
    QFont small = legend->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    legend->setFont(small);
    // Two whole lines, descenders included ("%J Jahr").
    legend->setMinimumHeight(2 * QFontMetrics(small).lineSpacing() + 2);
    leaveold_ = named(new QCheckBox(QStringLiteral("wenn locked, altes belassen"), group), "leaveold");
    leaveold_->setToolTip(QStringLiteral("sonst eingetragenes erzwingen"));
    leaveold_->setStatusTip(leaveold_->toolTip());
    notagthere_ = named(new QCheckBox(QStringLiteral("nur wenn kein Tag vorhanden"), group), "notagthere");
    playlistauto_ = named(new QCheckBox(QStringLiteral("Playlist erstellen"), group), "playlistauto");
    edit7_ = named(new QLineEdit(QStringLiteral("<directoryname>.m3u"), group), "Edit7");

    // The group takes the width its texts need; the fields beside it the rest.
    group->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* l = new QGridLayout(group);
    l->setContentsMargins(4, 2, 4, 2);
    l->setHorizontalSpacing(8);
    l->setVerticalSpacing(1);
    l->addWidget(presets_, 0, 0);
    l->addWidget(tagAlbumWahl_, 0, 1);
    l->addWidget(schnelltaggen_, 1, 0);
    l->addWidget(fastTag_, 1, 1);
    l->addWidget(legend, 2, 0, 1, 2);
    l->addWidget(leaveold_, 3, 0, 1, 2);
    l->addWidget(notagthere_, 4, 0, 1, 2);
    l->addWidget(playlistauto_, 5, 0);
    l->addWidget(edit7_, 5, 1);
    l->setColumnStretch(1, 1);
    // Each field as wide as its usual text: a preset name, the pattern, the
    // playlist name.
    tagAlbumWahl_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tagAlbumWahl_->setMinimumWidth(100);
    tagAlbumWahl_->setFixedHeight(20);
    // Measured once from the text present now, plus 24 pixels and at least 100 in all; longer
    // texts entered later scroll within the field.
    for (QLineEdit* e : {fastTag_, edit7_})
        e->setFixedSize(std::max(100, e->fontMetrics().horizontalAdvance(e->text()) + 24), 20);
    // Comes last, because it uses both radio buttons, the preset box and the playlist field, which
    // must all exist by then.
    setAlbumPresets(name2tagstore::read(SettingsFile(settingsPath()).load()));
    return group;
}

void NameToTagPage::setAlbumPresets(const Tname2tag& presets)
{
    albumPresets_ = presets;
    const QString current = tagAlbumWahl_->currentText();
    // Clearing and refilling the box changes its text, and the connection made in buildRecognition
    // then checks "Presets". The mode is therefore remembered before the box is touched.
    const bool wasPresets = presets_->isChecked();
    tagAlbumWahl_->clear();
    for (const Tname2tagrec& r : presets)
        tagAlbumWahl_->addItem(r.name);
    // The box is editable, so a typed name that matches none of the new presets is kept as well.
    // If there was no text, the first preset stays selected.
    if (!current.isEmpty())
        tagAlbumWahl_->setCurrentText(current);
    presets_->setChecked(wasPresets);
    // Both calls are needed: Qt does not let the checked button of an exclusive group be
    // unchecked, so going back to "schnelles Taggen" works only by checking that button, which
    // releases the other.
    schnelltaggen_->setChecked(!wasPresets);
    // Show the start of the texts in the narrow boxes, not their end.
    tagAlbumWahl_->lineEdit()->setCursorPosition(0);
    edit7_->setCursorPosition(0);
}

bool NameToTagPage::confirmTagChanges(const NameToTagJob& job)
{
    // The plan is made from the same job that runNameToTag gets afterwards, so the dialog judges
    // the same settings. An empty plan has nothing to ask and counts as agreed.
    const QList<PlannedTagWrite> plan = planNameToTag(job, window_.progress());
    if (plan.isEmpty())
        return true;
    // Made on first need and reused for later previews.
    if (!tagChanges_)
        tagChanges_ = new TagChangesDialog(window_.dialogParent());
    return tagChanges_->confirm(plan);
}

bool NameToTagPage::runNameToTagOnSelection(bool fromName)
{
    // false tells the callers that the batch did not run, and they then skip the refresh and the
    // step to the next entry.
    if (!window_.hasSelection()) {
        window_.showNothingSelected();
        return false;
    }
    const Options& options = window_.options();
    NameToTagJob job;
    job.selection = window_.getliste();
    job.fromName = fromName;
    job.recursive = window_.isRekursiv();
    job.mask = window_.enumerationMask();
    job.parsing.presets = presets_->isChecked();
    // The loop does not stop at a hit, so of two presets with the same name the later one is used.
    // A name without a match leaves the job's preset at its default.
    for (const Tname2tagrec& r : albumPresets_)
        if (r.name == tagAlbumWahl_->currentText())
            job.parsing.preset = r;
    job.parsing.fastTag = fastTag_->text();
    job.parsing.fill = renaming::optionsFillText(options);
    // Title, artist, album, year, comment, genre, track: the same order as locks_, whose states
    // are copied by index below.
    job.fields = {edit1_->text(), edit2_->text(), edit3_->text(), edit4_->text(),
                  edit5_->currentText(), comboBox1_->currentText(), edit8_->text()};
    for (int i = 0; i < locks_.size(); ++i)
        job.locks[size_t(i)] = locks_.at(i)->isChecked();
    job.leaveold = leaveold_->isChecked();
    job.notagthere = notagthere_->isChecked();
    job.respectReadOnly = options.achtungschreibschutz;
    job.allowLyrics3 = options.lyrcstag;
    job.tagFormat = tagformat::fromOptions(options);
    // Asked before the playlist is written and the recording starts, so declining leaves both
    // undone.
    if (options.tagPreview && !confirmTagChanges(job))
        return false;
    // The first entry of the selection decides where the playlist goes; value(0) turns an empty
    // list into an empty path, which writeAutoPlaylist ignores.
    if (playlistauto_->isChecked())
        writeAutoPlaylist(job.selection.value(0));
    std::unique_ptr<TagChangeSink> recording = window_.recordTagWrites(job.selection);
    const NameToTagResult result = runNameToTag(job, window_.progress());
    // The recording ends as soon as the batch is done, before the messages below and before the
    // callers refresh the list.
    recording.reset();
    QString status = result.written == 1 ? QStringLiteral("1 Tag geschrieben")
                                         : QStringLiteral("%1 Tags geschrieben").arg(result.written);
    // Lost characters are only noted in the status bar; they do not count as errors.
    if (!result.unencodable.isEmpty())
        status += QStringLiteral(" - ") + unencodableNote(result.unencodable, job.tagFormat);
    window_.showStatusText(status);
    if (!result.errors.isEmpty()) {
        QStringList lines;
        // Errors come in pairs of path and message, so four entries make two lines. The bound i +
        // 1 keeps the second read inside the list.
        for (qsizetype i = 0; i + 1 < result.errors.size(); i += 2)
            lines << result.errors.at(i) + QStringLiteral(": ") + result.errors.at(i + 1);
        window_.prompt().error(lines.join(QLatin1Char('\n')));
    }
    // True even when single files failed: the batch ran, so the callers still refresh the list.
    return true;
}

void NameToTagPage::writeAutoPlaylist(const QString& firstFile)
{
    if (firstFile.isEmpty())
        return;
    const QString path = playlist::autoPlaylistPath(firstFile, edit7_->text());
    QStringList names;
    // Only the bare file names go into the list, without their folders.
    for (const QString& f : window_.fileListSelection())
        names << QFileInfo(f).fileName();
    // An empty return value means success; anything else is shown together with the playlist's
    // path.
    const QString error = playlist::schreibeplaylist(path, names, window_.fileListCount() > 0, window_.prompt(),
                                                     window_.message(msg::ZurPlaylist));
    if (!error.isEmpty())
        window_.prompt().error(path + QStringLiteral(": ") + error);
}

void NameToTagPage::TaggitClick()
{
    // false takes the values from the fields; button1Click passes true to take them from the file
    // names.
    if (!runNameToTagOnSelection(false))
        return;
    // The next entry is selected before the refresh, and only after a batch that ran, so a
    // declined preview stays on the same file.
    if (window_.options().jumpToNextFile)
        window_.selectNextEntry();
    window_.aktuClick();
}

void NameToTagPage::button1Click()
{
    if (!runNameToTagOnSelection(true))
        return;
    window_.aktuClick();
    // The written tag of the first selected entry, if one is selected: the
    // list-style list runs on all its entries with none selected, and the
    // batch went well.
    showFirstSelectedTag(false);
}
