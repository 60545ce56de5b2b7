/*
 * Lets the user compose a file name pattern from tag placeholders, shows what it gives for one
 * entry and runs the rename batch. The text of edit6_ is the master state: the check boxes and the
 * example are derived from it in refreshExample, which runs on each change of the text. A click on
 * a check box or on the separator button edits that text at the caret position eventFilter noted
 * when the pointer arrived. tagnameClick copies the controls into a job, runs it and reports its
 * errors. Presets only carry the pattern, not the target folder.
 */
#include "rename/ui/tagtonamepage.h"

#include "config/appfolder.h"
#include "config/filltext.h"
#include "config/messagetable.h"
#include "config/options.h"
#include "config/presetfolder.h"
#include "config/ui/named.h"
#include "filelist/progress.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "metadata/id3v1.h"
#include "rename/tagpattern.h"
#include "rename/tagtonameworker.h"
#include "undo/ui/undoservices.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kQtnFilter = QStringLiteral("Quillbeck Tag->Name (*.qtn)");
// Appended to a list entry to get its file name, and handed to presetNames to pick the files;
// saveClick sets the same suffix without the dot.
const QString kExtension = QStringLiteral(".qtn");

} // namespace

// buildControls has to come first: the slots connected below and setPresetFolder use the widgets
// it creates. The host is kept by reference and must outlive the page.
TagToNamePage::TagToNamePage(PageHost& host, QWidget* parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("TagToNamePage"));
    buildControls();
    // A hidden page skips the work of reading a tag for each clicked entry; showEvent catches up
    // when the page appears.
    connect(&host_.pageSignals(), &PageSignals::entryClicked, this, [this] {
        if (isShowing())
            refreshExample();
    });
    // With nothing selected the example has no entry to speak of any more.
    connect(&host_.pageSignals(), &PageSignals::fileInfoCleared, this,
            [this] { beispiel_->setText(host_.message(msg::Beispiel)); });
    // The key command runs the same method as the button "Ausführen", with the same checks.
    host_.setHotKeyCommand(6, [this] { tagnameClick(); });
    setPresetFolder(appFolder());
}

void TagToNamePage::buildControls()
{
    // The default pattern is passed to the constructor, before textChanged is connected. Set after
    // the connect, it would run refreshExample while beispiel_ is still null.
    edit6_ = named(new QLineEdit(QStringLiteral("%N - %K - %S"), this), "Edit6");
    edit6_->setToolTip(QStringLiteral("Ein Backslash (\\) trennt Unterordner vom Dateinamen. %[ ... %] ist ein optionaler Teil: er entfällt, "
                                      "wenn alle Platzhalter darin leer sind (%[%D-%]%T %S gibt 2-03 Titel auf einer "
                                      "Doppel-CD, sonst 03 Titel)."));
    connect(edit6_, &QLineEdit::textChanged, this, &TagToNamePage::refreshExample);
    zielordner_ = named(new QLineEdit(this), "zielordner");
    zielordner_->setToolTip(QStringLiteral("Die Namen (mit ihren Unterordnern) werden unter diesem Ordner angelegt, "
                                           "etwa einer Musiksammlung; leer: unter dem Ordner jeder Datei"));
    connect(zielordner_, &QLineEdit::textChanged, this, &TagToNamePage::refreshExample);
    auto* zielordnerLabel = named(new QLabel(QStringLiteral("Zielordner:"), this), "Label_zielordner");
    zielordnerLabel->setBuddy(zielordner_);
    auto* selectZielordner = named(new QPushButton(QStringLiteral("..."), this), "select_zielordner");
    selectZielordner->setFixedWidth(24);
    connect(selectZielordner, &QPushButton::clicked, this, [this] {
        // Opens at the folder entered so far, or at the home folder when the field is empty.
        // Cancelling returns an empty string and keeps the field as it was.
        const QString folder = QFileDialog::getExistingDirectory(host_.dialogParent(), QStringLiteral("Zielordner"),
                                                                 zielordner_->text().isEmpty() ? QDir::homePath()
                                                                                               : zielordner_->text());
        if (!folder.isEmpty())
            zielordner_->setText(folder);
    });

    // The page has 590 x 180 pixels: two columns of placeholder boxes beside
    // a narrow preset column.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    // The order of the entries decides their place in the grid, and the cell arithmetic below
    // relies on %U being at index 8. The captions hold umlauts and are therefore read as UTF-8.
    const struct {
        const char* name;
        const char* caption;
        const char* placeholder;
    } items[] = {
        {"CheckBox7", "gezählte Nummer (%N)", "%N"}, {"CheckBox16", "ID3v1.1 Track Nummer (%T)", "%T"},
        {"CheckBox1", "Song (%S)", "%S"},            {"CheckBox2", "Künstler (%K)", "%K"},
        {"CheckBox3", "Album (%A)", "%A"},           {"CheckBox4", "Kommentar (%C)", "%C"},
        {"CheckBox5", "Jahr (%J)", "%J"},            {"CheckBox6", "Genre (%G)", "%G"},
        {"CheckBox8", "Nummer aus Kommentar (%U)", "%U"}, {"albumkuenstler", "Album-Künstler (%B)", "%B"},
        {"cdnummer", "CD-Nummer bei mehreren CDs (%D)", "%D"},
    };
    int i = 0;
    for (const auto& item : items) {
        auto* box = named(new QCheckBox(QString::fromUtf8(item.caption), this), item.name);
        // Pressing the box can take the focus from the pattern field, so the caret is noted
        // earlier, when the pointer enters.
        box->installEventFilter(this);
        placeholders_.append({box, QString::fromLatin1(item.placeholder)});
        // It must be clicked and not toggled: refreshExample calls setChecked on these boxes,
        // which emits toggled but not clicked. With toggled, typing a placeholder would edit the
        // pattern a second time.
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) { placeholderClicked(box, checked); });
        // %U has the row to itself: its caption is the longest.
        const int cell = i > 8 ? i + 1 : i;
        // Entries 0 to 7 fill rows 0 to 3. Entry 8 spans both columns of row 4; entry 9 then
        // becomes cell 10, row 5 on the left, and entry 10 becomes cell 11 beside it.
        grid->addWidget(box, cell / 2, cell % 2, 1, i == 8 ? 2 : 1);
        ++i;
    }
    trenner_ = named(new QPushButton(QStringLiteral("Trenner ('-')"), this), "trenner");
    trenner_->installEventFilter(this);
    connect(trenner_, &QPushButton::clicked, this, &TagToNamePage::trennerClick);

    beispiel_ = named(new QLabel(QStringLiteral("Beispiel:"), this), "beispiel");
    // Tag values may contain angle brackets, which automatic format detection could take for
    // markup.
    beispiel_->setTextFormat(Qt::PlainText);
    // A long example must not widen the page: it is cut at the edge.
    beispiel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tagname_ = named(new QPushButton(QStringLiteral("Ausführen"), this), "tagname");
    connect(tagname_, &QPushButton::clicked, this, &TagToNamePage::tagnameClick);

    auto* presetsBox = named(new QGroupBox(QStringLiteral("Presets"), this), "GroupBox6");
    presetsBox->setFixedWidth(150);
    auto* load = named(new QPushButton(QStringLiteral("Laden"), presetsBox), "load_tagname_button");
    auto* save = named(new QPushButton(QStringLiteral("Speichern"), presetsBox), "save_tagname_button");
    connect(load, &QPushButton::clicked, this, &TagToNamePage::loadClick);
    connect(save, &QPushButton::clicked, this, &TagToNamePage::saveClick);
    tagnameDir_ = named(new QLineEdit(presetsBox), "tagname_dir");
    // The field only displays the folder, but its text is also where the page stores it:
    // presetFolder reads it back. Changes go through setPresetFolder, so that the list follows.
    tagnameDir_->setReadOnly(true);
    tagnameDir_->setEnabled(false);
    auto* selectDir = named(new QPushButton(QStringLiteral("..."), presetsBox), "select_dir_tagname");
    selectDir->setFixedWidth(24);
    connect(selectDir, &QPushButton::clicked, this, &TagToNamePage::selectDirClick);
    listBox3_ = named(new QListWidget(presetsBox), "ListBox3");
    listBox3_->setSortingEnabled(true);
    listBox3_->setToolTip(QStringLiteral("Auswahl Fenster"));
    listBox3_->setStatusTip(QStringLiteral("Auswahl Fenster"));
    connect(listBox3_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        loadPreset(QDir(presetFolder()).filePath(item->text() + kExtension));
    });
    auto* pl = new QGridLayout(presetsBox);
    pl->setContentsMargins(3, 3, 3, 3);
    pl->setSpacing(2);
    pl->addWidget(load, 0, 0);
    pl->addWidget(save, 0, 1);
    pl->addWidget(tagnameDir_, 1, 0);
    pl->addWidget(selectDir, 1, 1, Qt::AlignLeft);
    pl->addWidget(listBox3_, 2, 0, 1, 2);
    tagnameDir_->setMinimumWidth(0);
    pl->setColumnStretch(0, 1);

    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    auto* patternRow = new QHBoxLayout;
    patternRow->addWidget(edit6_, 1);
    patternRow->addWidget(trenner_);
    left->addLayout(patternRow);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(zielordnerLabel);
    targetRow->addWidget(zielordner_, 1);
    targetRow->addWidget(selectZielordner);
    left->addLayout(targetRow);
    left->addLayout(grid);
    left->addStretch(1);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(beispiel_, 1);
    bottomRow->addWidget(tagname_);
    left->addLayout(bottomRow);
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(6);
    top->addLayout(left, 1);
    top->addWidget(presetsBox);
}

// isVisible is also false when a parent is hidden, so this covers a page on a tab that is not in
// front.
bool TagToNamePage::isShowing() const
{
    return isVisible();
}

// Watches the check boxes and the separator button. Without a selection, selectionStart gives -1
// and the length is 0. The event is passed on, so hover effects and clicks work as usual.
bool TagToNamePage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        hadFocus_ = edit6_->hasFocus();
        caret_ = edit6_->cursorPosition();
        selStart_ = edit6_->selectionStart();
        selLength_ = int(edit6_->selectedText().size());
    }
    return QWidget::eventFilter(watched, event);
}

void TagToNamePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshExample();
}

// A box just ticked inserts its placeholder at the noted caret or selection; one just cleared
// takes the placeholder out of the pattern. setText fires textChanged, so the example and all
// boxes are up to date before afterPatternEdit runs.
void TagToNamePage::placeholderClicked(QCheckBox* box, bool checked)
{
    if (!isShowing())
        return;
    QString placeholder;
    for (const auto& [b, p] : placeholders_)
        if (b == box)
            placeholder = p;
    const QString pattern = edit6_->text();
    edit6_->setText(checked ? renaming::insertPlaceholder(pattern, placeholder, true, hadFocus_, caret_, selStart_, selLength_)
                            : renaming::removePlaceholder(pattern, placeholder));
    afterPatternEdit();
}

void TagToNamePage::trennerClick()
{
    if (!isShowing())
        return;
    edit6_->setText(renaming::insertPlaceholder(edit6_->text(), QStringLiteral("-"), false, hadFocus_, caret_,
                                                selStart_, selLength_));
    afterPatternEdit();
}

// Must run after setText, which moves the caret to the end. Gives the focus back to the pattern,
// so that typing can go on: a caret noted at 4 is put at 7. In a shorter text it stays at the end.
void TagToNamePage::afterPatternEdit()
{
    edit6_->setFocus();
    edit6_->setCursorPosition(caret_ + 3);
}

// Builds the example with the same fill text and tag format options that tagnameClick gives its
// job. Without an example entry the label keeps its text, but the boxes are still matched to the
// pattern.
void TagToNamePage::refreshExample()
{
    if (const QString path = host_.exampleEntry(); !path.isEmpty()) {
        Ttagrec tag;
        QString foreignFormat;
        readTag(path, tag, nullptr, tagformat::fromOptions(host_.options()), &foreignFormat);
        const QString fill = renaming::optionsFillText(host_.options());
        const QString expanded = renaming::expandTagPattern(edit6_->text(), tag, 1, fill);
        const QString extension = renaming::tagNameExtension(path, foreignFormat);
        QString rel = renaming::tagPatternRelativePath(expanded, extension);
        // Nothing stands between the last separator and the extension, so the pattern gave no file
        // name for this entry; the bare extension is not shown as if it were one.
        if (rel.endsWith(QDir::separator() + extension) || rel == extension)
            rel = renaming::tagPatternSubfolders(rel);
        // The example is narrow: of the target folder only its last name shows.
        const QString target = zielordner_->text().trimmed();
        // cleanPath drops a trailing separator, without which fileName would be empty:
        // "/srv/musik/" becomes "/srv/musik" and then "musik". The tool tip below carries the
        // target folder in full.
        const QString targetName = QFileInfo(QDir::cleanPath(target)).fileName();
        const QString shown = target.isEmpty() ? rel : QStringLiteral("…") + QDir::separator() + withBackslash(targetName) + rel;
        beispiel_->setText(host_.message(msg::Beispiel) + shown);
        beispiel_->setToolTip(target.isEmpty() ? rel : withBackslash(target) + rel);
    }
    // Also ticks boxes for placeholders typed by hand, loaded from a preset or standing inside an
    // optional part: "%[%D-%]" ticks the box of %D.
    for (const auto& [box, placeholder] : placeholders_)
        box->setChecked(edit6_->text().contains(placeholder));
}

// Reached from the button and from the key command. The controls are read at this moment, so the
// job holds what the page shows now.
void TagToNamePage::tagnameClick()
{
    if (!host_.hasSelection()) {
        host_.showNothingSelected();
        return;
    }
    TagToNameJob job;
    job.selection = host_.getliste();
    job.pattern = edit6_->text();
    job.fill = renaming::optionsFillText(host_.options());
    job.recursive = host_.isRekursiv();
    job.mask = host_.enumerationMask();
    job.tagFormat = tagformat::fromOptions(host_.options());
    job.targetFolder = zielordner_->text().trimmed();
    // A relative folder such as "Musik" would depend on the program's working directory, so it is
    // refused before anything is renamed. An empty field is allowed, and blanks alone count as
    // empty because of the trim.
    if (!job.targetFolder.isEmpty() && !QDir::isAbsolutePath(job.targetFolder)) {
        host_.prompt().error(QStringLiteral("Der Zielordner muss ein vollständiger Pfad sein: ") + job.targetFolder);
        return;
    }
    UndoServices& undo = host_.undo();
    const BatchResult result = runTagToName(job, undo.environment(host_.progress()));
    undo.showRenameErrors(result.errors);
    // Called whether or not the batch reported errors, since some files may have been renamed
    // before or beside a failed one.
    host_.aktuClick();
}

// Shared by the preset list and the open dialog. If the file can't be read, the current pattern
// stays.
void TagToNamePage::loadPreset(const QString& path)
{
    bool ok = false;
    const QString pattern = presets::readPatternFile(path, &ok);
    if (ok)
        edit6_->setText(pattern);
    // setText emits textChanged only when the text differs, so this call covers a preset equal to
    // the current pattern and a failed read.
    refreshExample();
}

void TagToNamePage::loadClick()
{
    const QString path = QFileDialog::getOpenFileName(host_.dialogParent(), QStringLiteral("Open"), appFolder(), kQtnFilter);
    if (!path.isEmpty())
        loadPreset(path);
    else
        refreshExample();
}

void TagToNamePage::saveClick()
{
    // A dialog object is used because the default suffix has to be set on it: a typed name "Rock"
    // is returned as "Rock.qtn".
    QFileDialog dialog(host_.dialogParent(), QStringLiteral("Save as"), appFolder(), kQtnFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("qtn"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    const QString error = presets::writePatternFile(path, edit6_->text());
    if (!error.isEmpty())
        host_.prompt().error(path + QStringLiteral(": ") + error);
    // Setting the same folder again rereads it, so a preset saved there appears in the list. The
    // list stays on its folder even when the file was saved elsewhere.
    setPresetFolder(presetFolder());
}

void TagToNamePage::selectDirClick()
{
    const QString folder = QFileDialog::getExistingDirectory(host_.dialogParent(), QString(), QDir::homePath());
    if (!folder.isEmpty())
        setPresetFolder(folder);
}

// The one place that changes the preset folder; it keeps the field, its tip and the list in step.
// The list is cleared first, otherwise a second call would show the names twice.
void TagToNamePage::setPresetFolder(const QString& folder)
{
    tagnameDir_->setText(folder);
    // The field is narrow: it shows the path's start, the tip the whole path.
    tagnameDir_->setCursorPosition(0);
    tagnameDir_->setToolTip(folder);
    listBox3_->clear();
    listBox3_->addItems(presets::presetNames(folder, kExtension));
}

QString TagToNamePage::presetFolder() const
{
    return tagnameDir_->text();
}

// The change of text refreshes the example through textChanged. Whether the path is absolute is
// only checked in tagnameClick.
void TagToNamePage::setTargetFolder(const QString& folder)
{
    zielordner_->setText(folder);
}
