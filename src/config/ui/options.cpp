/*
 * Runs the options dialog: it moves values between the controls, an Options object, the settings
 * file and the running program. setOptions() fills the controls and options() reads them back, so
 * the controls themselves hold the edited state, while inEffect_ holds what the run works with.
 * The ways of closing meet in done(), which stores and applies the controls' values unless
 * OkClick() has already done so. Album presets travel separately through presets_ and reach the
 * file in savePresets(). Effects outside the dialog go through the pointers and callbacks of
 * host_, which are tested before use because they may be unset.
 */
#include "config/ui/options.h"

#include "config/centeronscreen.h"
#include "config/filltext.h"
#include "config/inifile.h"
#include "config/languagepack.h"
#include "config/optionsfile.h"
#include "config/tagoptions.h"
#include "config/ui/colorpickerbutton.h"
#include "config/ui/hotkeyedit.h"
#include "platform/desktopentries.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTabWidget>

namespace {

// The nine preset fields in the order of the dialog: dir1name, dir2name,
// filename, then Titel, Künstler, Album, Kommentar, Jahr, Track.
constexpr std::array<QString Tname2tagrec::*, 9> kPresetMembers{
    &Tname2tagrec::dir1,     &Tname2tagrec::dir2,       &Tname2tagrec::filename,
    &Tname2tagrec::tagtitel, &Tname2tagrec::tagartist,  &Tname2tagrec::tagalbum,
    &Tname2tagrec::tagcomment, &Tname2tagrec::tagyear,  &Tname2tagrec::tagtrack,
};

// Row order is kept, so setOptions() puts the comments back in the order in which options() read
// them.
QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// The order of the steps matters. The controls must exist before connectEnabling() and
// setOptions() touch them, the defaults go in before the created callback, and the stored values
// come last so that they win. inEffect_ is empty until the file has been read; inEffect(),
// AbbrechenClick() and done() rely on it being set from then on.
TForm2::TForm2(OptionsDialogHost host, QWidget* parent) : QDialog(parent), host_(std::move(host))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Ovel's Mp3 Quillbeck"));
    setWindowModality(Qt::ApplicationModal);
    buildTabs();
    connectEnabling();
    adjustSize();
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
    // The built-in defaults, under everything a pack or the file brings.
    Options defaults;
    // Without a stored entry the label then names the pack settled for this run.
    defaults.sprachenfile = host_.languagePath;
    setOptions(defaults);
    if (host_.created)
        host_.created(this);
    restoreFromFile();
    // Read back from the controls instead of the file, so it includes what the controls made of
    // the stored values, such as the real state of the desktop box.
    inEffect_ = options();
    presets_.load(host_.settings ? name2tagstore::read(host_.settings->load()) : name2tagstore::builtInPresets());
    showPresetFields();
    writeMenuEntryWhenInstalled();
}

TForm2::~TForm2() = default;

// A plain snapshot of the controls that checks nothing; the target folder is tested separately by
// targetFolderMissing(). Each value read here has its counterpart in setOptions(), and a new
// option needs both.
Options TForm2::options() const
{
    Options o;
    o.achtungschreibschutz = achtungschreibschutz_->isChecked();
    o.programOnce = checkBox3_->isChecked();
    o.office97Style = checkBox4_->isChecked();
    o.showpreview = showpreview_->isChecked();
    o.sprachenfile = sprachenfile_->text();
    o.cddbemail = cddbemail_->text();
    o.server1 = server1_->currentText();
    o.anzahlundo = anzahlundo_->text();
    o.checkversion = checkversion_->isChecked();
    o.httpcddb = httpcddb_->isChecked();
    o.proxyHost = proxyEdits_[0]->text();
    o.proxyPort = proxyEdits_[1]->text();
    o.proxyUser = proxyEdits_[2]->text();
    o.proxyPassword = proxyEdits_[3]->text();
    o.useproxy = useproxy_->isChecked();
    o.spaceinfront = spaceinfront_->isChecked();
    o.trenner = trenner_->text();
    for (size_t i = 0; i < hotKeys_.size(); ++i)
        o.hotKeys[i] = hotKeys_[i]->hotKey();
    o.tagComments = items(listBox2_);
    o.showsplash = showsplash_->isChecked();
    o.afterrename = afterrename_->isChecked();
    o.afterrenamedir = afterrenamedir_->text();
    o.cddblog = cddblog_->isChecked();
    o.useFreedb = useFreedb_->isChecked();
    o.server2 = server2_->currentText();
    o.freedbPort = freedbPort_->text();
    o.dateiformat = dateiformat_->currentText();
    o.onlyReggedFiles = onlyReggedFiles_->isChecked();
    o.jolietColor = colorPicker_->selectionColor();
    o.jumpToNextFile = jumpToNextFile_->isChecked();
    o.lyrcstag = lyrcstag_->isChecked();
    o.notshowfulltag = notshowfulltag_->isChecked();
    o.id3v2lesen = id3v2lesen_->isChecked();
    // The choice is stored by its built-in text, whatever language the list shows.
    o.id3v2schreiben = tagoptions::writeChoices().value(id3v2schreiben_->currentIndex(), tagoptions::kWriteAlways);
    // An index outside the list, such as -1 when nothing is selected, gives the fallback
    // kNewTagV23.
    o.id3v2version = tagoptions::newTagVersionChoices().value(id3v2version_->currentIndex(), tagoptions::kNewTagV23);
    o.id3v1schreiben = tagoptions::writeChoices().value(id3v1schreiben_->currentIndex(), tagoptions::kWriteAlways);
    o.id3v1zeichensatz = id3v1zeichensatz_->currentText();
    o.tagjournal = tagjournal_->isChecked();
    o.tagPreview = tagvorschau_->isChecked();
    o.undoReadAtStart = checkBox1_->isChecked();
    o.undoDeleteAtExit = checkBox2_->isChecked();
    o.undoRemovesCreatedFolders = angelegteOrdnerEntfernen_->isChecked();
    o.markJoliet = checkBox5_->isChecked();
    o.ifconnected = ifconnected_->isChecked();
    o.kontextmenu = kontextmenu_->isChecked();
    o.afterrenameOnlydirs = afterrenameOnlydirs_->isChecked();
    o.zwischenraumwahl = fillWord();
    return o;
}

// Without a settings file restoreFromFile() puts inEffect_ back into the controls, so changing the
// field alone would lose the address there.
void TForm2::setCddbEmail(const QString& address)
{
    cddbemail_->setText(address);
    if (inEffect_)
        inEffect_->cddbemail = address;
}

void TForm2::setOptions(const Options& o)
{
    achtungschreibschutz_->setChecked(o.achtungschreibschutz);
    checkBox3_->setChecked(o.programOnce);
    checkBox4_->setChecked(o.office97Style);
    showpreview_->setChecked(o.showpreview);
    sprachenfile_->setText(o.sprachenfile);
    cddbemail_->setText(o.cddbemail);
    server1_->setCurrentText(o.server1);
    // Cut to what the field accepts: with a maximum length of 3, "12345" would become "123".
    anzahlundo_->setText(o.anzahlundo.left(anzahlundo_->maxLength()));
    checkversion_->setChecked(o.checkversion);
    httpcddb_->setChecked(o.httpcddb);
    proxyEdits_[0]->setText(o.proxyHost);
    proxyEdits_[1]->setText(o.proxyPort);
    proxyEdits_[2]->setText(o.proxyUser);
    proxyEdits_[3]->setText(o.proxyPassword);
    useproxy_->setChecked(o.useproxy);
    spaceinfront_->setChecked(o.spaceinfront);
    trenner_->setText(o.trenner);
    for (size_t i = 0; i < hotKeys_.size(); ++i)
        hotKeys_[i]->setHotKey(o.hotKeys[i]);
    listBox2_->clear();
    listBox2_->addItems(o.tagComments);
    showsplash_->setChecked(o.showsplash);
    afterrename_->setChecked(o.afterrename);
    afterrenamedir_->setText(o.afterrenamedir);
    cddblog_->setChecked(o.cddblog);
    useFreedb_->setChecked(o.useFreedb);
    server2_->setCurrentText(o.server2);
    freedbPort_->setText(o.freedbPort);
    dateiformat_->setCurrentText(o.dateiformat);
    onlyReggedFiles_->setChecked(o.onlyReggedFiles);
    colorPicker_->setSelectionColor(o.jolietColor);
    jumpToNextFile_->setChecked(o.jumpToNextFile);
    lyrcstag_->setChecked(o.lyrcstag);
    notshowfulltag_->setChecked(o.notshowfulltag);
    id3v2lesen_->setChecked(o.id3v2lesen);
    // A stored text the lists do not offer leaves the built-in choice.
    const QString write = o.id3v2schreiben.trimmed() == tagoptions::kWriteAlwaysBefore ? tagoptions::kWriteAlways
                                                                                         : o.id3v2schreiben.trimmed();
    // Matching is done against the built-in texts, not the items shown, so a translated list still
    // gets the right row. This needs the rows of the box to stand in the order of writeChoices().
    if (const int i = int(tagoptions::writeChoices().indexOf(write)); i >= 0)
        id3v2schreiben_->setCurrentIndex(i);
    if (const int i = int(tagoptions::newTagVersionChoices().indexOf(o.id3v2version.trimmed())); i >= 0)
        id3v2version_->setCurrentIndex(i);
    if (const int i = int(tagoptions::writeChoices().indexOf(o.id3v1schreiben.trimmed())); i >= 0)
        id3v1schreiben_->setCurrentIndex(i);
    // Looked up among the box's own items, without regard to case, unlike the three choices above.
    if (const int i = id3v1zeichensatz_->findText(o.id3v1zeichensatz, Qt::MatchFixedString); i >= 0)
        id3v1zeichensatz_->setCurrentIndex(i);
    tagjournal_->setChecked(o.tagjournal);
    tagvorschau_->setChecked(o.tagPreview);
    checkBox1_->setChecked(o.undoReadAtStart);
    checkBox2_->setChecked(o.undoDeleteAtExit);
    angelegteOrdnerEntfernen_->setChecked(o.undoRemovesCreatedFolders);
    checkBox5_->setChecked(o.markJoliet);
    ifconnected_->setChecked(o.ifconnected);
    kontextmenu_->setChecked(o.kontextmenu);
    afterrenameOnlydirs_->setChecked(o.afterrenameOnlydirs);
    showFillWord(o.zwischenraumwahl);
    // Must come after the boxes are set, because it replaces the stored kontextmenu value with the
    // state found on the desktop.
    syncDesktopBox();
    // Called outright because toggled is emitted only when a box changes; values equal to the
    // present ones would leave the dependent controls unrefreshed.
    updateEnabling();
}

// A chosen item is kept as its built-in word, so the fill text stays right
// whatever language the items are shown in; typed text is kept as it is.
QString TForm2::fillWord() const
{
    // The comparison is by text, not by current index, so typing exactly what an item shows counts
    // as choosing it. If the third item matches, the third built-in word is returned. The lower of
    // the two counts bounds the loop.
    const QString text = zwischenraumwahl_->currentText();
    const QStringList builtin = renaming::zwischenraumwahlItems();
    for (int i = 0; i < zwischenraumwahl_->count() && i < builtin.size(); ++i)
        if (zwischenraumwahl_->itemText(i) == text)
            return builtin.at(i);
    return text;
}

// Reverse of fillWord(): a built-in word selects the row with the same position, whatever text
// that row shows, and another word goes in as text.
void TForm2::showFillWord(const QString& word)
{
    const qsizetype i = renaming::zwischenraumwahlItems().indexOf(word);
    if (i >= 0 && i < zwischenraumwahl_->count())
        zwischenraumwahl_->setCurrentIndex(int(i));
    else
        zwischenraumwahl_->setCurrentText(word);
}

// Hands over the shown items together with the built-in ones, so a choice made in a translated
// list can be matched by position to its built-in word.
QString TForm2::fillText() const
{
    QStringList itemTexts;
    for (int i = 0; i < zwischenraumwahl_->count(); ++i)
        itemTexts << zwischenraumwahl_->itemText(i);
    return renaming::resolveFillText(zwischenraumwahl_->currentText(), itemTexts, renaming::zwischenraumwahlItems());
}

// A key missing from the file leaves its control as it is; without a file
// the values in effect stand.
void TForm2::restoreFromFile()
{
    // During construction inEffect_ is still empty, and the controls then get their own current
    // values back.
    if (!host_.settings || !QFileInfo::exists(host_.settings->path())) {
        setOptions(inEffect_.value_or(options()));
        return;
    }
    // Starting from the controls is what lets a missing key keep its value, since restore() works
    // on this copy.
    Options o = options();
    QString password;
    // Emptied first, so that a failed read from the credential store does not carry the password
    // now in the field into the restored options.
    o.proxyPassword.clear();
    if (host_.credentials && host_.credentials->readPassword(&password) == CredentialStore::Status::Ok)
        o.proxyPassword = password;
    optionsstore::restore(host_.settings->load(), o);
    setOptions(o);
}

// The box shows what is really in place on the desktop, whatever was stored.
void TForm2::syncDesktopBox()
{
    // With no desktop access the box is both disabled and unchecked.
    kontextmenu_->setEnabled(host_.desktop != nullptr);
    kontextmenu_->setChecked(host_.desktop && host_.desktop->openWithRegistered());
}

// A folder at the uninstaller's path does not count, as isFile() asks for a file.
void TForm2::writeMenuEntryWhenInstalled()
{
    if (host_.desktop && !host_.uninstaller.isEmpty() && QFileInfo(host_.uninstaller).isFile())
        host_.desktop->writeMenuEntry();
}

// Clears flags left from an earlier closing and drops unsaved preset edits by loading the list
// anew. The page is switched before the dialog is visible, so the folder check in the
// currentChanged handler stays quiet.
void TForm2::prepareShow()
{
    okDone_ = false;
    frameClose_ = false;
    pageControl_->setCurrentIndex(0);
    presets_.load(host_.settings ? name2tagstore::read(host_.settings->load()) : name2tagstore::builtInPresets());
    showPresetFields();
    restoreFromFile();
}

int TForm2::OptionenClick()
{
    prepareShow();
    return exec();
}

// Applies only while the box is checked. An empty path or the path of an ordinary file then counts
// as missing too.
bool TForm2::targetFolderMissing() const
{
    return afterrename_->isChecked() && !QFileInfo(afterrenamedir_->text()).isDir();
}

// Having no store to write to counts as success, so OkClick() can go on. A notice after a
// successful save is shown but does not stop it either.
bool TForm2::saveOptionsStore()
{
    if (!host_.settings || !host_.credentials)
        return true;
    OptionsFile file(*host_.settings, *host_.credentials);
    if (file.save(options()) == SettingsFile::SaveResult::Failed) {
        if (host_.showError)
            host_.showError(host_.settings->errorText());
        return false;
    }
    if (const QString notice = file.takeNotice(); !notice.isEmpty() && host_.showError)
        host_.showError(notice);
    return true;
}

bool TForm2::savePresets()
{
    if (!host_.settings)
        return true;
    // Writes the presets into the loaded document instead of an empty one, so that the entries
    // already in the file, the options among them, are saved along with them.
    IniDocument doc = host_.settings->load();
    name2tagstore::write(doc, presets_.presets());
    if (host_.settings->save(doc) == SettingsFile::SaveResult::Failed) {
        if (host_.showError)
            host_.showError(host_.settings->errorText());
        return false;
    }
    return true;
}

// A step that fails returns early and leaves the dialog open. Steps already done are not taken
// back: if savePresets() fails, the options are stored and applied all the same.
void TForm2::OkClick()
{
    if (targetFolderMissing()) {
        pageControl_->setCurrentIndex(0);
        afterrenamedir_->setFocus();
        return;
    }
    if (!saveOptionsStore())
        return;
    inEffect_ = options();
    if (host_.applyOptions)
        host_.applyOptions(*inEffect_);
    if (host_.applyFirstServerPort)
        host_.applyFirstServerPort(cddbport_->text());
    if (host_.applyStyle)
        host_.applyStyle(checkBox4_->isChecked());
    if (!savePresets())
        return;
    if (host_.presetsChanged)
        host_.presetsChanged(presets_.presets());
    // Compares the box with the real state, so the desktop is touched only on a difference:
    // checked and already registered does nothing, checked and unregistered registers.
    if (host_.desktop && kontextmenu_->isChecked() != host_.desktop->openWithRegistered()) {
        const QString error = kontextmenu_->isChecked() ? host_.desktop->registerOpenWith()
                                                        : host_.desktop->unregisterOpenWith();
        if (!error.isEmpty()) {
            if (host_.showError)
                host_.showError(error);
            return;
        }
    }
    if (host_.refreshFileList)
        host_.refreshFileList();
    // Must be set before accept(), which calls done() at once; otherwise done() would store and
    // apply the options a second time.
    okDone_ = true;
    accept();
}

void TForm2::AbbrechenClick()
{
    // Comes before restoreFromFile(), which starts from the controls: where the file has no entry
    // for this box, the value in effect remains instead of the edited one.
    checkBox1_->setChecked(inEffect_->undoReadAtStart);
    presets_.load(host_.settings ? name2tagstore::read(host_.settings->load()) : name2tagstore::builtInPresets());
    showPresetFields();
    restoreFromFile();
    // Names the base class on purpose. Plain reject() would lead straight back here, because
    // frameClose_ is false. The base version goes on to done(), which stores the restored values.
    QDialog::reject();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // QDialog::closeEvent() calls reject() on a visible dialog, and the flag must be set by then
    // so that the edits are kept instead of put back.
    frameClose_ = true;
    QDialog::closeEvent(event);
}

// Escape counts as Abbrechen; the frame keeps what was edited.
void TForm2::reject()
{
    if (frameClose_)
        QDialog::reject();
    else
        AbbrechenClick();
}

// Last station of OK, Abbrechen and the frame. busyClosing_ makes a call that arrives during
// closing return at once, so storing and applying do not run twice. The flags are cleared at the
// end because the same dialog object is shown again later.
void TForm2::done(int result)
{
    if (busyClosing_)
        return;
    busyClosing_ = true;
    // Reached without a completed OK. After Abbrechen the controls already hold the restored
    // values, after the frame the edited ones; either way they become the values in effect.
    if (!okDone_) {
        saveOptionsStore();
        inEffect_ = options();
        if (host_.applyOptions)
            host_.applyOptions(*inEffect_);
    }
    QDialog::done(result);
    frameClose_ = false;
    okDone_ = false;
    busyClosing_ = false;
}

void TForm2::clearUndoClick()
{
    if (host_.clearUndoList)
        host_.clearUndoList();
}

void TForm2::showPresetFields()
{
    // Clearing and refilling the box emits currentIndexChanged. Without the flag the handler would
    // call choose() with passing indexes such as -1 and enter this method again.
    filling_ = true;
    comboBox1_->clear();
    comboBox1_->addItems(presets_.names());
    comboBox1_->setCurrentIndex(presets_.chosen());
    // With no current preset the nine fields keep their texts.
    if (const Tname2tagrec* p = presets_.current())
        for (size_t i = 0; i < presetFields_.size(); ++i)
            presetFields_[i]->setText(p->*kPresetMembers[i]);
    filling_ = false;
}

// Collects all nine fields at each keystroke and passes them to the list as one record. The change
// stays in memory until OK; Abbrechen and the next showing load the stored list again.
void TForm2::presetFieldEdited()
{
    if (filling_)
        return;
    Tname2tagrec fields;
    for (size_t i = 0; i < presetFields_.size(); ++i)
        fields.*kPresetMembers[i] = presetFields_[i]->text();
    presets_.edit(fields);
}

void TForm2::addPresetClick()
{
    if (!host_.askName)
        return;
    const std::optional<QString> name = host_.askName(QString());
    if (!name)
        return;
    presets_.add(*name);
    // Adding to an empty box makes Qt select row 0 and signal it; the flag keeps that from
    // reaching choose().
    filling_ = true;
    comboBox1_->addItem(*name);
    comboBox1_->setCurrentIndex(presets_.chosen());
    filling_ = false;
}

void TForm2::removePresetClick()
{
    if (presets_.chosen() < 0)
        return;
    filling_ = true;
    // The row goes from the box first, while chosen() still names it; once removeChosen() has run,
    // that index can no longer be relied on.
    comboBox1_->removeItem(presets_.chosen());
    presets_.removeChosen();
    comboBox1_->setCurrentIndex(-1);
    filling_ = false;
}

void TForm2::HinzuClick()
{
    listBox2_->addItem(zufuegen_->text());
    zufuegen_->clear();
}

void TForm2::EntfernenClick()
{
    // A current item can be unselected in Qt, so both are required. Deleting the item also takes
    // it out of its list widget.
    if (QListWidgetItem* item = listBox2_->currentItem(); item && item->isSelected())
        delete item;
}

void TForm2::selectDirClick()
{
    if (!host_.chooseFolder)
        return;
    // Cancelling gives an empty text and leaves the field unchanged.
    const QString folder = host_.chooseFolder(afterrenamedir_->text());
    if (!folder.isEmpty())
        afterrenamedir_->setText(QDir::toNativeSeparators(folder));
}

// Disabling does not uncheck: with httpcddb_ off and useproxy_ on, the proxy fields are grey, yet
// options() still reports useproxy as true.
void TForm2::updateEnabling()
{
    ifconnected_->setEnabled(checkversion_->isChecked());
    afterrenameOnlydirs_->setEnabled(afterrename_->isChecked());
    useproxy_->setEnabled(httpcddb_->isChecked());
    const bool proxy = httpcddb_->isChecked() && useproxy_->isChecked();
    for (QLineEdit* e : proxyEdits_)
        e->setEnabled(proxy);
    for (QLabel* l : proxyLabels_)
        l->setEnabled(proxy);
}

void TForm2::connectEnabling()
{
    for (QCheckBox* box : {checkversion_, afterrename_, httpcddb_, useproxy_})
        connect(box, &QCheckBox::toggled, this, &TForm2::updateEnabling);
    afterrenamedir_->installEventFilter(this);
    connect(listBox1_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { languageListClick(listBox1_->row(item)); });
    // The page is recognised by being the parent of listBox1_, not by a number, so reordering the
    // tabs does not break it. The pack list is read again at each entry, which picks up packs
    // added meanwhile.
    connect(pageControl_, &QTabWidget::currentChanged, this, [this](int index) {
        if (pageControl_->widget(index) == listBox1_->parentWidget())
            fillLanguageList();
        // Leaving "Allgemeines" with a target folder that does not exist goes back to it.
        if (index != 0 && isVisible() && targetFolderMissing()) {
            // Emits currentChanged again with index 0, which fails the test above, so the handler
            // does not loop.
            pageControl_->setCurrentIndex(0);
            afterrenamedir_->setFocus();
        }
    });
    connect(comboBox1_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_)
            return;
        presets_.choose(index);
        showPresetFields();
    });
    // textEdited comes from typing only, so the setText() calls in showPresetFields() do not count
    // as edits.
    for (QLineEdit* e : presetFields_)
        connect(e, &QLineEdit::textEdited, this, &TForm2::presetFieldEdited);
}

// Enter on the number pad carries KeypadModifier, which is masked out so that it confirms too.
// Ctrl+Enter goes on to QDialog, as does Escape, which ends up in reject().
void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Keys the focused control takes itself (a hot key field, a list's
    // editor) never come here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        OkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden dialog is left alone, so the focus change when it closes does not pull the focus
    // back. The event itself is still passed on below.
    if (watched == afterrenamedir_ && event->type() == QEvent::FocusOut && isVisible() && targetFolderMissing()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The dialog losing the focus to another window is no leaving of the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(afterrenamedir_, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

// A name found in several folders is listed once, and the earlier folder wins: with the same pack
// name in the first and second folder, the row stands for the first one's file. Row and path are
// added together, which keeps languagePaths_ parallel to the rows.
void TForm2::fillLanguageList()
{
    listBox1_->clear();
    languagePaths_.clear();
    for (const QString& folder : host_.languageFolders)
        for (const QString& name : langpack::packNames(folder)) {
            if (listBox1_->findItems(name, Qt::MatchExactly).isEmpty()) {
                listBox1_->addItem(name);
                languagePaths_ << QDir(folder).filePath(name + QStringLiteral(".qlp"));
            }
        }
}

// Common end of both ways to choose a pack. The path goes into the label, from which options()
// reads it for storing, and the fill choice returns to its first item.
void TForm2::useLanguage(const QString& path, bool byList)
{
    sprachenfile_->setText(path);
    if (host_.languageChosen)
        host_.languageChosen(path, byList);
    zwischenraumwahl_->setCurrentIndex(0);
}

void TForm2::languageListClick(int row)
{
    // Ignores rows without a path, such as -1 for no row.
    if (row >= 0 && row < languagePaths_.size())
        useLanguage(languagePaths_.at(row), true);
}

void TForm2::languageFileClick()
{
    if (!host_.chooseLanguageFile)
        return;
    if (const QString path = host_.chooseLanguageFile(); !path.isEmpty())
        useLanguage(path, false);
}

// The pack in effect stays until the program starts again.
void TForm2::noLanguageClick()
{
    // An emptied label makes options() report no pack, so that is what the next save stores.
    sprachenfile_->clear();
    zwischenraumwahl_->setCurrentIndex(0);
    if (host_.noLanguage)
        host_.noLanguage();
}
