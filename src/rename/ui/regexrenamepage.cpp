/*
 * Lets the user build a list of regular expression pairs, shows what the list does to one example
 * name, and runs it over the selected files. Edits of the two fields, list changes, loading,
 * showing the page and clicks on an entry while it is visible lead to regmatchChange, which
 * computes the example anew from the controls. The list widget itself is the store: entries()
 * reads it for the example, for saving and for the run, so there is no second copy to keep in
 * step. Renaming is handed to runRegexRename with a job filled from the host window.
 */
#include "rename/ui/regexrenamepage.h"

#include "config/appfolder.h"
#include "config/messagetable.h"
#include "config/ui/named.h"
#include "filelist/progress.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "rename/expressionfiles.h"
#include "rename/expressionlist.h"
#include "rename/regexrenameworker.h"
#include "rename/transforms.h"
#include "undo/ui/undoservices.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kRexFilter = QStringLiteral("Regular Expression (*.rex)");
// Stands in for a real entry, so the example works before anything is selected or clicked.
const QString kSampleName = QStringLiteral("01 artist - song.mp3");
const QString kNoValidExpression = QStringLiteral("No valid expression");

} // namespace

// The controls must exist before the signals are connected, because regmatchChange reads the
// fields and writes the labels.
RegexRenamePage::RegexRenamePage(PageHost& host, QWidget* parent) : ExpressionTabPage(parent), host_(host)
{
    setObjectName(QStringLiteral("RegexRenamePage"));
    buildControls();
    // The path is remembered even while the page is hidden; the example is then brought up to date
    // by showEvent.
    connect(&host_.pageSignals(), &PageSignals::entryClicked, this, [this](const QString& path) {
        clickedPath_ = path;
        if (isVisible())
            regmatchChange();
    });
    bindExpressionHotKey(host_, this);
}

void RegexRenamePage::buildControls()
{
    regex_ = named(new QLineEdit(this), "regex");
    regmatch_ = named(new QLineEdit(this), "regmatch");
    // From here on a text change runs regmatchChange, which uses the list and both labels. They
    // are created further down, so no text may be set on the fields before that.
    connect(regex_, &QLineEdit::textChanged, this, &RegexRenamePage::regmatchChange);
    connect(regmatch_, &QLineEdit::textChanged, this, &RegexRenamePage::regmatchChange);
    rulesButton_ = named(new QPushButton(QStringLiteral("..."), this), "rules_button");
    rulesButton_->setFixedWidth(24);
    ruleslist_ = buildRulesMenu();
    // Opens the menu at the button's lower left corner: x 0 and y equal to the button's height,
    // mapped to the screen.
    connect(rulesButton_, &QPushButton::clicked, this,
            [this] { ruleslist_->popup(rulesButton_->mapToGlobal(QPoint(0, rulesButton_->height()))); });
    auto* add = named(new QPushButton(QStringLiteral("-> Hinzu ->"), this), "addbutton");
    connect(add, &QPushButton::clicked, this, &RegexRenamePage::addbuttonClick);

    listBox1_ = named(new QListWidget(this), "ListBox1");
    listBox1_->setContextMenuPolicy(Qt::CustomContextMenu);
    listPopup_ = named(new QMenu(this), "expressionlistpopup");
    auto* remove = named(listPopup_->addAction(QStringLiteral("Entfernen")), "entfernen1");
    remove->setShortcut(QKeySequence::Delete);
    // Del acts on the list only, not on the file list of the window.
    remove->setShortcutContext(Qt::WidgetShortcut);
    // Being in the popup menu is not enough for the key: a shortcut with widget context works
    // through the widget that holds the action, here the list.
    listBox1_->addAction(remove);
    connect(remove, &QAction::triggered, this, &RegexRenamePage::entfernen1Click);
    connect(listBox1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { listPopup_->popup(listBox1_->viewport()->mapToGlobal(at)); });

    auto* load = named(new QPushButton(QStringLiteral("Laden"), this), "ladeexp");
    load->setToolTip(QStringLiteral("expressions laden"));
    auto* save = named(new QPushButton(QStringLiteral("Speichern"), this), "speichernexp");
    save->setToolTip(QStringLiteral("Expressionts speichern"));
    auto* run = named(new QPushButton(QStringLiteral("Ausführen"), this), "Button12");
    connect(load, &QPushButton::clicked, this, &RegexRenamePage::ladeexpClick);
    connect(save, &QPushButton::clicked, this, &RegexRenamePage::speichernexpClick);
    connect(run, &QPushButton::clicked, this, &RegexRenamePage::Button12Click);

    label33_ = named(new QLabel(QStringLiteral("Beispiel:"), this), "Label33");
    label33_->setTextFormat(Qt::PlainText);
    // A long example is cut at the edge instead of widening the page.
    label33_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label34_ = named(new QLabel(this), "Label34");
    QFont bold = label34_->font();
    bold.setBold(true);
    label34_->setFont(bold);

    // The page has about 556 x 150 pixels: the fields and the example on the
    // left, the list with its buttons on the right.
    auto* fields = new QGridLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setHorizontalSpacing(4);
    fields->setVerticalSpacing(2);
    fields->addWidget(named(new QLabel(QStringLiteral("Regular Expression:"), this), "Label31"), 0, 0, 1, 2);
    fields->addWidget(regex_, 1, 0);
    fields->addWidget(rulesButton_, 1, 1);
    fields->addWidget(named(new QLabel(QStringLiteral("Ersetzen durch:"), this), "Label32"), 2, 0, 1, 2);
    fields->addWidget(regmatch_, 3, 0, 1, 2);
    auto* addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(add);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addLayout(fields);
    left->addLayout(addRow);
    left->addWidget(label33_);
    left->addWidget(label34_);
    left->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(run);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(named(new QLabel(QStringLiteral("Expressions:"), this), "Label35"));
    right->addWidget(listBox1_, 1);
    right->addLayout(buttons);

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(8);
    top->addLayout(left, 5);
    top->addLayout(right, 6);
}

// Builds the menu of expression parts. A null entry in the table becomes a separator; the others
// need a tab between the description and the text to append.
QMenu* RegexRenamePage::buildRulesMenu()
{
    auto* menu = named(new QMenu(this), "ruleslist");
    // The text after the tab of a caption is what the item appends.
    const char* const items[] = {
        "Any Character\t.",          "Character in Group\t[ ]",  "Character not in Group\t[^ ]",
        "Beginning of line\t^",      "End of line\t$",           "Tagged Expression\t( )",
        "Or\t|",                     "0 or more matches\t*",     "1 or more matches\t+",
        nullptr,                     "Alphanumeric Characters\t[0-z]", "Alphabetic Characters\t[A-z]",
        "Numeric Characters\t[0-9]",
    };
    for (const char* item : items) {
        if (!item) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromLatin1(item));
        // Takes what follows the tab: in "Or\t|" the tab is at index 2, so mid(3) yields "|". The
        // part goes to the end of the field, not to the cursor, and setText refreshes the example
        // through textChanged.
        connect(a, &QAction::triggered, this, [this, a] {
            const QString caption = a->text();
            regex_->setText(regex_->text() + caption.mid(caption.indexOf(QLatin1Char('\t')) + 1));
        });
    }
    return menu;
}

// Selection and clicks may have changed while the page was hidden, so the example is computed
// again.
void RegexRenamePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    regmatchChange();
}

// Returns the texts from top to bottom, each holding expression, separator and replacement as
// addbuttonClick joined them or a file supplied them.
QStringList RegexRenamePage::entries() const
{
    QStringList list;
    for (int i = 0; i < listBox1_->count(); ++i)
        list << listBox1_->item(i)->text();
    return list;
}

// Picks the name for the example: the first selected entry in the explorer style, otherwise the
// last clicked one, provided something is still selected. An empty path gives an empty file name
// and so the sample.
QString RegexRenamePage::exampleName() const
{
    QString path;
    if (host_.isExplorerStyle()) {
        const QStringList selected = host_.fileListSelection();
        if (!selected.isEmpty())
            path = selected.first();
    } else if (host_.selectedEntryCount() > 0) {
        path = clickedPath_;
    }
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? kSampleName : name;
}

// Applies the list first and then the pair in the fields to its result, so the user sees what the
// pair would do as the next entry.
void RegexRenamePage::regmatchChange()
{
    const QString name = exampleName();
    const QString extension = renaming::extensionOf(name);
    // The expressions see the name without its extension, which is put back for display. For the
    // sample, a 4-character extension leaves 16 of 20 characters.
    const QString stem = name.left(name.size() - extension.size());
    renaming::RegexResult r = renaming::ExpressionList::fromTexts(entries()).applyToStem(stem);
    if (r.valid)
        r = renaming::regexReplace(r.text, regex_->text(), regmatch_->text());
    // Catches a failure of the list as well as one of the fields. Label33 keeps the previous
    // example, and the reason is in the tool tip of Label34.
    if (!r.valid) {
        label34_->setText(kNoValidExpression);
        label34_->setToolTip(r.message);
        return;
    }
    // An empty result shows the bare caption instead of an extension standing alone.
    label33_->setText(host_.message(msg::Beispiel) + (r.text.isEmpty() ? QString() : r.text + extension));
    label34_->clear();
    label34_->setToolTip(QString());
}

void RegexRenamePage::addbuttonClick()
{
    // Both texts must be read before the fields are cleared.
    listBox1_->addItem(regex_->text() + renaming::kEntrySeparator + regmatch_->text());
    regex_->clear();
    regmatch_->clear();
    // Clearing fields that are already empty sends no textChanged, yet the list has grown, so the
    // example is refreshed explicitly.
    regmatchChange();
}

void RegexRenamePage::entfernen1Click()
{
    QListWidgetItem* item = listBox1_->currentItem();
    // The current item can be unselected; then nothing is removed.
    if (!item || !item->isSelected())
        return;
    // Deleting a QListWidgetItem also takes it out of its list.
    delete item;
    regmatchChange();
}

// Adds to the entries already there, so loading the same file twice doubles them. On an error the
// list stays as it was.
bool RegexRenamePage::loadExpressions(const QString& path)
{
    QStringList lines;
    const QString error = renaming::loadRexFile(path, lines);
    if (!error.isEmpty()) {
        host_.prompt().error(path + QStringLiteral(": ") + error);
        return false;
    }
    listBox1_->addItems(lines);
    regmatchChange();
    return true;
}

bool RegexRenamePage::saveExpressions(const QString& path)
{
    const QString error = renaming::saveRexFile(path, entries());
    if (error.isEmpty())
        return true;
    host_.prompt().error(path + QStringLiteral(": ") + error);
    return false;
}

void RegexRenamePage::ladeexpClick()
{
    const QString path = QFileDialog::getOpenFileName(host_.dialogParent(), QStringLiteral("Open"), appFolder(), kRexFilter);
    // The path is empty when the dialog was cancelled.
    if (!path.isEmpty())
        loadExpressions(path);
}

void RegexRenamePage::speichernexpClick()
{
    // QFileDialog asks before an existing file is replaced.
    QFileDialog dialog(host_.dialogParent(), QStringLiteral("Save as"), appFolder(), kRexFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets ".rex".
    dialog.setDefaultSuffix(QStringLiteral("rex"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    saveExpressions(dialog.selectedFiles().first());
}

// Runs the list alone: a pair still in the fields takes part in the example but not in the
// renaming until it is added.
void RegexRenamePage::Button12Click()
{
    if (!host_.hasSelection()) {
        host_.showNothingSelected();
        return;
    }
    RegexRenameJob job;
    job.list = renaming::ExpressionList::fromTexts(entries());
    // A list that does not compile would rename nothing at all; say why
    // instead of running a batch that silently does nothing.
    if (const QStringList invalid = job.list.invalidEntries(); !invalid.isEmpty()) {
        host_.prompt().error(kNoValidExpression + QStringLiteral(":\n") + invalid.join(QLatin1Char('\n')));
        return;
    }
    // The job takes selection, recursion and mask from the window as they are at the moment of the
    // click.
    job.selection = host_.getliste();
    job.recursive = host_.isRekursiv();
    job.mask = host_.enumerationMask();
    UndoServices& undo = host_.undo();
    const ExpressionBatchRun run = runRegexRename(job, undo.environment(host_.progress()));
    undo.showRenameErrors(run.errors);
    // Refreshes the window after the batch, also when some entries reported errors.
    host_.aktuClick();
}
