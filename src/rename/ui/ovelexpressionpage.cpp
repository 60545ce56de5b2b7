/*
 * Turns two patterns, a line of rename actions and a source-or-result choice into an expression
 * script, previews it on the first selected entry and applies it to the selection. An edit to a
 * script field, an entry click while the page is visible, or showing the page leads to
 * TabSheet2Show(). The preview and the rename both take their input from script() and context(),
 * so they work from the same fields and options. Presets fill the same text fields, which
 * refreshes the preview through their change signals. The folder of the preset list is kept only
 * as the text of presetsDir_.
 */
#include "rename/ui/ovelexpressionpage.h"

#include "links/ui/hoverlabel.h"

#include "config/appfolder.h"
#include "config/filltext.h"
#include "config/messagetable.h"
#include "config/options.h"
#include "config/ui/named.h"
#include "filelist/progress.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "rename/expressionfiles.h"
#include "rename/expressionrenameworker.h"
#include "undo/sanitize.h"
#include "undo/ui/undoservices.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString kOxnFilter = QStringLiteral("Ovels Expression (*.oxn)");

} // namespace

// buildControls() has to run first: the preview slot and setPresetFolder() use widgets that are
// null until then.
OvelExpressionPage::OvelExpressionPage(PageHost& host, QWidget* parent) : ExpressionTabPage(parent), host_(host)
{
    setObjectName(QStringLiteral("OvelExpressionPage"));
    buildControls();
    // Clicks are ignored while the page is hidden, which saves compiling a script nobody sees;
    // showEvent() catches up when the page appears.
    connect(&host_.pageSignals(), &PageSignals::entryClicked, this, [this] {
        if (isVisible())
            TabSheet2Show();
    });
    bindExpressionHotKey(host_, this);
    setPresetFolder(appFolder());
}

void OvelExpressionPage::buildControls()
{
    von_ = named(new QLineEdit(this), "von");
    nach_ = named(new QLineEdit(this), "nach");
    auto* group = named(new QGroupBox(QStringLiteral("folgende Umbenennen Aktionen durchführen: "), this), "GroupBox8");
    actions_ = named(new QLineEdit(group), "rename_actions");
    commandMenu_ = buildCommandMenu();
    // The command menu takes the place of the line edit's standard context menu.
    actions_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(actions_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { commandMenu_->popup(actions_->mapToGlobal(at)); });
    auto* actionButton = named(new QPushButton(QStringLiteral("..."), group), "action_button");
    actionButton->setFixedWidth(24);
    connect(actionButton, &QPushButton::clicked, this, [this, actionButton] {
        commandMenu_->popup(actionButton->mapToGlobal(QPoint(0, actionButton->height())));
    });
    quelle_ = named(new QRadioButton(QStringLiteral("Quelle"), group), "quelle");
    ergebnis_ = named(new QRadioButton(QStringLiteral("Ergebnis"), group), "ergebnis");
    ergebnis_->setChecked(true);
    // textChanged also fires for setText(), so inserted commands and loaded presets refresh the
    // example without a call of their own.
    for (QLineEdit* e : {von_, nach_, actions_})
        connect(e, &QLineEdit::textChanged, this, &OvelExpressionPage::TabSheet2Show);
    // The two radio buttons share a parent and exclude each other, so every switch toggles quelle_
    // and one connection is enough.
    connect(quelle_, &QRadioButton::toggled, this, &OvelExpressionPage::TabSheet2Show);

    auto* run = named(new QPushButton(QStringLiteral("Umbenennen"), this), "SpeedButton2");
    connect(run, &QPushButton::clicked, this, &OvelExpressionPage::SpeedButton2Click);
    beispiel2_ = named(new QLabel(host_.message(msg::Beispiel), this), "Beispiel2");
    // File names may contain characters such as "<"; without the plain format the label could take
    // them for rich text.
    beispiel2_->setTextFormat(Qt::PlainText);
    // A long example is cut at the edge instead of widening the page.
    beispiel2_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* help = named(new THoverLabel(QStringLiteral("für Hilfe Readme.txt lesen!"), this), "Label27");
    connect(help, &THoverLabel::clicked, this, &OvelExpressionPage::Label27Click);

    auto* load = named(new QPushButton(QStringLiteral("Laden"), this), "ovelladebutton");
    auto* save = named(new QPushButton(QStringLiteral("Speichern"), this), "ovelssavebutton");
    connect(load, &QPushButton::clicked, this, &OvelExpressionPage::ovelladebuttonClick);
    connect(save, &QPushButton::clicked, this, &OvelExpressionPage::ovelssavebuttonClick);
    presetsDir_ = named(new QLineEdit(this), "presets_dir");
    // presetFolder() reads this text back, so typing here would change the folder without
    // refilling the list.
    presetsDir_->setReadOnly(true);
    auto* chooseDir = named(new QPushButton(QStringLiteral("..."), this), "SpeedButton1");
    chooseDir->setFixedWidth(24);
    connect(chooseDir, &QPushButton::clicked, this, &OvelExpressionPage::SpeedButton1Click);
    listBox2_ = named(new QListWidget(this), "ListBox2");
    listBox2_->setSortingEnabled(true);
    listBox2_->setToolTip(QStringLiteral("Auswahl Fenster"));
    // The list holds names without the suffix: a click on "abc" loads "abc.oxn" from the folder
    // shown at that moment.
    connect(listBox2_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        loadPreset(QDir(presetFolder()).filePath(item->text() + QStringLiteral(".oxn")));
    });

    // The page has about 556 x 150 pixels: patterns, actions and example on
    // the left, the presets in a narrow column on the right.
    auto* patterns = new QHBoxLayout;
    patterns->setSpacing(4);
    patterns->addWidget(named(new QLabel(QStringLiteral("Von"), this), "Label25"));
    patterns->addWidget(von_, 1);
    patterns->addWidget(named(new QLabel(QStringLiteral("Nach"), this), "Label26"));
    patterns->addWidget(nach_, 1);
    auto* g = new QGridLayout(group);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(1);
    g->addWidget(actions_, 0, 0, 1, 4);
    g->addWidget(actionButton, 0, 4);
    g->addWidget(named(new QLabel(QStringLiteral("Anwenden auf"), group), "Label28"), 1, 0);
    g->addWidget(quelle_, 1, 1);
    g->addWidget(ergebnis_, 1, 2);
    // Column 3 is empty in the second row and takes the spare width, which keeps the two radio
    // buttons together on the left.
    g->setColumnStretch(3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help, 1);
    bottom->addWidget(run);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addLayout(patterns);
    left->addWidget(group);
    left->addWidget(beispiel2_);
    left->addStretch(1);
    left->addLayout(bottom);

    auto* presets = new QGridLayout;
    presets->setSpacing(2);
    presets->addWidget(load, 0, 0);
    presets->addWidget(save, 0, 1, 1, 2);
    presets->addWidget(presetsDir_, 1, 0, 1, 2);
    presets->addWidget(chooseDir, 1, 2);
    presets->addWidget(listBox2_, 2, 0, 1, 3);
    presetsDir_->setMinimumWidth(0);
    auto* presetsBox = new QWidget(this);
    presetsBox->setFixedWidth(160);
    presets->setContentsMargins(0, 0, 0, 0);
    presetsBox->setLayout(presets);

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(8);
    top->addLayout(left, 1);
    top->addWidget(presetsBox);
}

// Each entry pairs a caption that explains a command with the bare text to insert. The captions
// contain umlauts and are decoded as UTF-8, while the inserted texts are plain ASCII.
QMenu* OvelExpressionPage::buildCommandMenu()
{
    auto* menu = named(new QMenu(this), "actionPopupMenu2");
    const struct {
        const char* caption;
        const char* text;
    } items[] = {
        {"s(x/y) - x durch y ersetzen", "s(/)"},
        {"fs(x/y) - Erstes x durch y ersetzen", "fs(/)"},
        {"gk([AA][aa][Aa][Aaa]) - Gross/Kleinschreibung ändern", "gk()"},
        {"del(x/y) - bei x y Zeichen löschen", "del(/)"},
        {"ins(x/y[/z]) - bei x y Zeichen [z] einfuegen", "ins(/)"},
        {"del2#() - bis zur Nummer löschen", "del2#()"},
        {"rembr([x][1]/[y][n]) -  entklammer [Alles][Zahlen] wenn vorne [y]", "rembr(/)"},
        {"short() - mehr als ein Leerzeichen kürzen", "short()"},
        {"exp#() - Nummer 2-stellig machen", "exp#()"},
        {"insA(x) - vor Grossbuchstaben x einfügen", "insA()"},
        {"flip() - Künstler<->Titel tauschen", "flip()"},
        {"add(x) - Bei Nummer x addieren", "add()"},
        {"insP(x) - Zwischen Teilen x einfügen", "insP()"},
        {"rmgroup() - Groupname entfernen", "rmgroup()"},
        {"regexp(x/y) - Regular Expression", "regexp(/)"},
    };
    int n = 0;
    for (const auto& item : items) {
        QAction* a = menu->addAction(QString::fromUtf8(item.caption));
        // Names run from expcommand1 to expcommand15 in table order, so an entry added in the
        // middle shifts the names of those after it.
        a->setObjectName(QStringLiteral("expcommand%1").arg(++n));
        const QString text = QString::fromLatin1(item.text);
        // The text is captured by value because the loop variable is gone by the time the action
        // is triggered.
        connect(a, &QAction::triggered, this, [this, text] { insertCommand(text); });
    }
    return menu;
}

// Appends the command at the end of the line, wherever the cursor was, and adds no separator. The
// old length must be taken before setText(). With "short()" present and "s(/)" added, the cursor
// goes to 7 + 1 + 1 = 9, between "(" and "/".
void OvelExpressionPage::insertCommand(const QString& text)
{
    const qsizetype before = actions_->text().size();
    actions_->setText(actions_->text() + text);
    actions_->setFocus();
    // Right after the "(": the user types the argument at once.
    actions_->setCursorPosition(int(before + text.indexOf(QLatin1Char('(')) + 1));
}

void OvelExpressionPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TabSheet2Show();
}

// Reads the options afresh on each call, so a changed option counts from the next preview or
// rename on.
renaming::ScriptContext OvelExpressionPage::context() const
{
    return {renaming::optionsFillText(host_.options()), host_.options().trenner};
}

// Takes a snapshot of the fields. ergebnis_ is not read, since an unchecked quelle_ already means
// the result is chosen.
renaming::ExpressionScript OvelExpressionPage::script() const
{
    renaming::ExpressionScript s;
    s.von = von_->text();
    s.nach = nach_->text();
    s.actions = actions_->text();
    s.quelle = quelle_->isChecked();
    return s;
}

// Compiles the current script and applies it to the name of the first selected entry, without its
// folder. With nothing selected the label keeps its last text.
void OvelExpressionPage::TabSheet2Show()
{
    // The list-style view has no example on this page.
    if (!host_.isExplorerStyle())
        return;
    const QStringList selected = host_.fileListSelection();
    if (selected.isEmpty())
        return;
    const QFileInfo entry(selected.first());
    const renaming::RegexResult r =
        renaming::CompiledScript(script(), context()).apply(entry.fileName(), entry.isDir());
    // A regexp command that gave up on this name says so instead of a result.
    beispiel2_->setText(host_.message(msg::Beispiel) + (r.valid ? sanitizeFileName(r.text) : r.message));
}

// Collects the script, selection and enumeration settings into one job and hands it to the worker
// together with the undo environment. Errors are reported before the closing aktuClick().
void OvelExpressionPage::SpeedButton2Click()
{
    if (!host_.hasSelection()) {
        host_.showNothingSelected();
        return;
    }
    const renaming::ExpressionScript s = script();
    // Patterns count only as a pair, but actions can stand alone. "Von" filled with "Nach" and the
    // actions empty does nothing; adding "short()" to the actions lets the same input run.
    if ((s.von.isEmpty() || s.nach.isEmpty()) && s.actions.isEmpty())
        return;
    ExpressionRenameJob job;
    job.selection = host_.getliste();
    job.script = renaming::CompiledScript(s, context());
    job.recursive = host_.isRekursiv();
    job.mask = host_.enumerationMask();
    UndoServices& undo = host_.undo();
    const ExpressionBatchRun run = runExpressionRename(job, undo.environment(host_.progress()));
    undo.showRenameErrors(run.errors);
    host_.aktuClick();
}

// Reads into a local script first, so a file that fails to load leaves the fields as they were.
// Returns false after reporting the error.
bool OvelExpressionPage::loadPreset(const QString& path)
{
    renaming::ExpressionScript s = script();
    const QString error = renaming::loadOxnFile(path, s);
    if (!error.isEmpty()) {
        host_.prompt().error(path + QStringLiteral(": ") + error);
        return false;
    }
    // Each changed field triggers a preview, so the first ones may mix old and new texts; the last
    // change shows the preset's complete texts.
    von_->setText(s.von);
    nach_->setText(s.nach);
    actions_->setText(s.actions);
    return true;
}

bool OvelExpressionPage::savePreset(const QString& path)
{
    const QString error = renaming::saveOxnFile(path, script());
    if (!error.isEmpty())
        host_.prompt().error(path + QStringLiteral(": ") + error);
    // Setting the same folder again rereads it, so a preset saved there appears in the list at
    // once. One saved elsewhere does not, because the listed folder stays the same.
    setPresetFolder(presetFolder());
    return error.isEmpty();
}

// The dialog starts in the application folder, whichever folder the list shows, and loading from
// another place leaves the list alone. An empty path means the user cancelled.
void OvelExpressionPage::ovelladebuttonClick()
{
    const QString path = QFileDialog::getOpenFileName(host_.dialogParent(), QStringLiteral("Open"), appFolder(), kOxnFilter);
    if (!path.isEmpty())
        loadPreset(path);
}

void OvelExpressionPage::ovelssavebuttonClick()
{
    // QFileDialog asks before an existing file is replaced.
    QFileDialog dialog(host_.dialogParent(), QStringLiteral("Save as"), appFolder(), kOxnFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets one: "abc" becomes "abc.oxn", the form the preset list
    // relies on when it rebuilds the path.
    dialog.setDefaultSuffix(QStringLiteral("oxn"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    savePreset(dialog.selectedFiles().first());
}

void OvelExpressionPage::SpeedButton1Click()
{
    const QString folder = QFileDialog::getExistingDirectory(
        host_.dialogParent(), QString(), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // Cancelling returns an empty string, and the current preset folder then stays.
    if (!folder.isEmpty())
        setPresetFolder(folder);
}

// Does nothing if the command is not found or is disabled at the moment.
void OvelExpressionPage::Label27Click()
{
    // The readme window is the command of the Help menu.
    if (QAction* readme = host_.command(QStringLiteral("Readmetxt1")); readme && readme->isEnabled())
        readme->trigger();
}

// Changes the folder text and the list together, so that a clicked name belongs to the folder
// shown. Anything that switches folders should go through here.
void OvelExpressionPage::setPresetFolder(const QString& folder)
{
    presetsDir_->setText(folder);
    // The field is narrow: it shows the path's start, the tip the whole path.
    presetsDir_->setCursorPosition(0);
    presetsDir_->setToolTip(folder);
    // addItems() appends, so without clearing first the names of the previous folder would remain.
    listBox2_->clear();
    listBox2_->addItems(renaming::oxnPresetNames(folder));
}

QString OvelExpressionPage::presetFolder() const
{
    return presetsDir_->text();
}
