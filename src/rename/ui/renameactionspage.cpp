/*
 * Offers a set of rename actions as check boxes with parameters, shows their effect on one example
 * name and runs them over the selection. The controls hold the state: settings() gathers them into
 * one RenameActionSettings, which both the example and the batch use, so the two work from the
 * same choices. A change of a control passes through controlChanged to TabSheet3Show, which picks
 * the example entry, and on to showExample, but just while the page is visible; showEvent catches
 * up later. OkClick checks the actions and the selection before it starts the batch.
 */
#include "rename/ui/renameactionspage.h"

#include "config/filltext.h"
#include "config/messagetable.h"
#include "config/options.h"
#include "filelist/progress.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "rename/renameactionsworker.h"
#include "undo/sanitize.h"
#include "undo/ui/undoservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractItemView>
#include <QVBoxLayout>

#include <algorithm>

using namespace renaming;

namespace {

// Shared by the combo boxes and edits so that the rows line up; "Ausführen" is 2 pixels higher.
constexpr int kControlHeight = 20;

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Creates a combo box with its first item chosen. An editable box also takes free text, and a
// width of 0 leaves the size to the layout.
QComboBox* choiceBox(QWidget* parent, const char* name, const QStringList& items, bool editable, int width)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    box->setEditable(editable);
    box->setCurrentIndex(0);
    if (editable)
        box->setProperty("builtinItems", items); // stored as these words in any language
    if (editable)
        box->lineEdit()->setCursorPosition(0); // show a text's start, not its end
    // At least the width the layout plans for, and as wide as the longest
    // item needs in this style and font, also after a language pack has
    // replaced the items: no item is cut off.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setFixedHeight(kControlHeight);
    if (width > 0) {
        // The width is a lower limit, and the fixed policy holds the box at its size hint. With 96
        // planned, a hint of 70 gives 96 and a hint of 120 gives 120.
        box->setMinimumWidth(width);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    return box;
}

// Creates an edit of fixed size. A maxLength of 0 sets no limit of its own and leaves Qt's default
// in force.
QLineEdit* textEdit(QWidget* parent, const char* name, const QString& text, int maxLength, int width)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setFixedSize(width, kControlHeight);
    return edit;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps Qt from reading a caption as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A hint shows as a tool tip and in the status bar.
void setHint(QWidget* w, const QString& hint)
{
    w->setToolTip(hint);
    w->setStatusTip(hint);
}

// One line of the page: the widgets left to right, then free space. The gaps
// are placed by hand, so the free space at the end costs no gap: the page
// is tight.
QHBoxLayout* line(const QList<QWidget*>& widgets)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (QWidget* w : widgets) {
        // The gap goes before each widget but the first: three widgets get two gaps of 2 pixels.
        if (row->count() > 0)
            row->addSpacing(2);
        row->addWidget(w);
    }
    row->addStretch(1);
    return row;
}

// Turns the choice or typed text of an editable box into the fill text. It passes the items as
// they read now together with the built-in words, because a language pack may have replaced the
// former.
QString fillOf(const QComboBox* box, const QStringList& builtinItems)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return resolveFillText(box->currentText(), items, builtinItems);
}

QString lastComponent(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text; "a/b.mp3" has its
    // slash at 1 and gives "b.mp3".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

RenameActionsPage::RenameActionsPage(PageHost& mainWindow, QWidget* parent) : QWidget(parent), main_(&mainWindow)
{
    // Thirteen actions share the fixed operation pane: a point smaller than
    // the window's text keeps every caption whole.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    setFont(small);
    // Must come before the connections below, whose handlers write to the example label.
    buildControls();
    // The path is stored even while the page is hidden, for TabSheet3Show to use when the page
    // appears.
    connect(&main_->pageSignals(), &PageSignals::entryClicked, this, [this](const QString& path) {
        examplePath_ = path;
        if (isShowing())
            showExample(path);
    });
    // With nothing selected the example has no entry to speak of any more.
    connect(&main_->pageSignals(), &PageSignals::fileInfoCleared, this, [this] {
        examplePath_.clear();
        beispiel1_->setText(main_->message(msg::Beispiel));
    });
    // The hot key takes the same way as the button, including the checks in OkClick.
    main_->setHotKeyCommand(1, [this] { OkClick(); });
}

void RenameActionsPage::buildControls()
{
    // The box has no caption of its own: the combo boxes and labels beside it in the row form the
    // sentence.
    entfernen_ = checkBox(this, "entfernen", QString());
    wasentfernen_ = choiceBox(this, "wasentfernen", wasentfernenItems(), true, 96);
    inwasandern_ = choiceBox(this, "inwasandern", inwasandernItems(), true, 90);
    kuerzen_ = checkBox(this, "kuerzen", QStringLiteral("bis zur Nummer kürzen"));
    entklammern_ = checkBox(this, "entklammern", QStringLiteral("\"entklammer\""));
    wasentklammern_ = choiceBox(this, "wasentklammern",
                                {QStringLiteral("Nummern"), QStringLiteral("Namen (Alles)")}, false, 92);
    woentklammern_ = choiceBox(this, "woentklammern", {QStringLiteral("wenn vorne"), QStringLiteral("überall")},
                               false, 92);
    cutspaces_ = checkBox(this, "cutspaces", QStringLiteral("kürze mehr als ein Leerzeichen"));
    setHint(cutspaces_, QStringLiteral("Alle doppelten Leerzeichen werden gelöscht"));
    zweistellig_ = checkBox(this, "zweistellig", QStringLiteral("Nummer vorne 2-stellig machen"));
    insertspace_ = checkBox(this, "insertspace", QStringLiteral("vor Grossbuchstaben"));
    wasinsertspace_ = choiceBox(this, "wasinsertspace", spaceOrDotItems(), true, 90);
    loeschen_ = checkBox(this, "loeschen", QString());
    first_every_ = choiceBox(this, "first_every", {QStringLiteral("Erstes "), QStringLiteral("Jedes")}, false, 64);
    wasloeschen_ = textEdit(this, "wasloeschen", QString(), 0, 46);
    durchloeschen_ = textEdit(this, "durchloeschen", QString(), 0, 46);
    zeichenloeschen_ = checkBox(this, "zeichenloeschen", QStringLiteral("Bei Zeichen"));
    // The limit of 7 characters counts a sign too, so the field holds at most 9999999 or -999999.
    woloeschen_ = textEdit(this, "woloeschen", QStringLiteral("1"), 7, 30);
    anzahlzeichen_ = textEdit(this, "anzahlzeichen", QStringLiteral("1"), 7, 30);
    wasmachen_ = choiceBox(this, "wasmachen", {QStringLiteral("löschen"), QStringLiteral("einfügen")}, false, 72);
    tauschen_ = checkBox(this, "tauschen", QStringLiteral("Künstler<->Titel tauschen"));
    addieren_ = checkBox(this, "addieren", QStringLiteral("Bei Nummer"));
    increment_ = textEdit(this, "increment", QStringLiteral("1"), 10, 40);
    gkschreibung_ = checkBox(this, "gkschreibung", QStringLiteral("Gross/Kleinschreibung:"));
    // Width 0: this box is sized by its longest item alone. The index of the choice is what
    // settings() passes on, so the order of the items matters.
    wiegross_ = choiceBox(this, "wiegross",
                          {QStringLiteral("Anfang des \"Satzes\" gross"), QStringLiteral("jedes Wort gross"),
                           QStringLiteral("alles gross"), QStringLiteral("alles klein")},
                          false, 0);
    teileleer_ = checkBox(this, "teileleer", QStringLiteral("Zwischen \"Teilen\""));
    setHint(teileleer_, QStringLiteral("zwischen Nummer, Song, Artist gewähltes einfügen"));
    wasteileleer_ = choiceBox(this, "wasteileleer", spaceOrDotItems(), true, 90);
    groupname_ = checkBox(this, "groupname", QStringLiteral("Groupname entfernen (z.B.: *-NBD.mp3)"));

    beispiel1_ = new QLabel(main_->message(msg::Beispiel), this);
    beispiel1_->setObjectName(QStringLiteral("beispiel1"));
    beispiel1_->setTextFormat(Qt::PlainText); // an ampersand is shown as it is
    beispiel1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long example must not widen the page: it is cut at the edge.
    beispiel1_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ok_ = new QPushButton(QStringLiteral("Ausführen"), this);
    ok_->setObjectName(QStringLiteral("Ok"));
    ok_->setFixedHeight(kControlHeight + 2);

    // The page has the fixed size of the operation pane: the actions with
    // parameters on the left, those without on the right, the case choice
    // and "Ausführen" across, the example under everything.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    const QList<QList<QWidget*>> left{
        {entfernen_, wasentfernen_, caption(this, "inLabel", QStringLiteral("in")), inwasandern_, caption(this, "aendernLabel", QStringLiteral("ändern"))},
        {loeschen_, first_every_, wasloeschen_, caption(this, "durchLabel", QStringLiteral("durch")), durchloeschen_,
         caption(this, "ersetzenLabel", QStringLiteral("ersetzen"))},
        {entklammern_, wasentklammern_, woentklammern_},
        {insertspace_, wasinsertspace_, caption(this, "insertspaceLabel", QStringLiteral("einfügen"))},
        {zeichenloeschen_, woloeschen_, anzahlzeichen_, caption(this, "zeichenLabel", QStringLiteral("Zeichen")), wasmachen_},
        {teileleer_, wasteileleer_, caption(this, "teileleerLabel", QStringLiteral("einfügen"))},
    };
    const QList<QList<QWidget*>> right{
        {kuerzen_}, {cutspaces_}, {zweistellig_}, {tauschen_}, {addieren_, increment_, caption(this, "addierenLabel", QStringLiteral("addieren"))},
        {groupname_},
    };
    // Each inner list is one grid row, left in column 0 and right in column 1.
    for (int r = 0; r < left.size(); ++r)
        grid->addLayout(line(left.at(r)), r, 0);
    for (int r = 0; r < right.size(); ++r)
        grid->addLayout(line(right.at(r)), r, 1);
    // Tab walks the page as it reads: each row from left to right across both
    // columns, the case choice, then "Ausführen".
    QList<QWidget*> tabOrder;
    // Labels take no keyboard focus here and are left out of the chain.
    const auto takeStops = [&tabOrder](const QList<QWidget*>& row) {
        for (QWidget* w : row)
            if (!qobject_cast<QLabel*>(w))
                tabOrder << w;
    };
    // value() returns an empty list past the end, so the two columns may differ in length.
    for (int r = 0; r < std::max(left.size(), right.size()); ++r) {
        takeStops(left.value(r));
        takeStops(right.value(r));
    }
    takeStops({gkschreibung_, wiegross_, ok_});
    // setTabOrder links two neighbours at a time. The condition i + 1 < size stops at the last
    // pair and also holds for an empty list.
    for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i), tabOrder.at(i + 1));

    auto* caseRow = new QHBoxLayout;
    caseRow->setSpacing(3);
    caseRow->addWidget(gkschreibung_);
    caseRow->addWidget(wiegross_);
    caseRow->addStretch(1);
    caseRow->addWidget(ok_);
    // The rows follow from the length of the left column: with six action rows the case choice
    // sits in row 6 and the example in row 7, both across two columns. A right column longer than
    // the left one would run into them.
    grid->addLayout(caseRow, int(left.size()), 0, 1, 2);
    grid->addWidget(beispiel1_, int(left.size()) + 1, 0, 1, 2);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 2, 0, 0);
    page->addLayout(grid);
    page->addStretch(1);

    // Connected after the controls have their start values, so building the page sets off no
    // example. Boxes found by type include ones added later.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, &RenameActionsPage::controlChanged);
    for (QComboBox* box : findChildren<QComboBox*>())
        connect(box, &QComboBox::currentTextChanged, this, &RenameActionsPage::controlChanged);
    // The edits are named one by one because an editable combo box contains a QLineEdit of its
    // own, which a search by type would find as well; its typing is already reported by
    // currentTextChanged.
    for (QLineEdit* edit : {wasloeschen_, durchloeschen_, woloeschen_, anzahlzeichen_, increment_})
        connect(edit, &QLineEdit::textChanged, this, &RenameActionsPage::controlChanged);
    // These three fields hold numbers; eventFilter sees their keys before they do.
    for (QLineEdit* edit : {woloeschen_, anzahlzeichen_, increment_})
        edit->installEventFilter(this);
    connect(ok_, &QPushButton::clicked, this, &RenameActionsPage::OkClick);
}

// Takes a snapshot of the controls. Combo boxes with fixed items give their index, editable ones
// their resolved fill text. The number fields are passed as text, so a half-typed one is reported
// by the code that applies the actions and not here.
RenameActionSettings RenameActionsPage::settings() const
{
    RenameActionSettings s;
    s.groupname = groupname_->isChecked();
    s.entfernen = entfernen_->isChecked();
    s.kuerzen = kuerzen_->isChecked();
    s.entklammern = entklammern_->isChecked();
    s.cutspaces = cutspaces_->isChecked();
    s.zweistellig = zweistellig_->isChecked();
    s.insertspace = insertspace_->isChecked();
    s.loeschen = loeschen_->isChecked();
    s.zeichenloeschen = zeichenloeschen_->isChecked();
    s.tauschen = tauschen_->isChecked();
    s.addieren = addieren_->isChecked();
    s.gkschreibung = gkschreibung_->isChecked();
    s.teileleer = teileleer_->isChecked();
    s.wasentfernen = fillOf(wasentfernen_, wasentfernenItems());
    s.inwasandern = fillOf(inwasandern_, inwasandernItems());
    s.wasentklammern = wasentklammern_->currentIndex();
    s.woentklammern = woentklammern_->currentIndex();
    s.wasinsertspace = fillOf(wasinsertspace_, spaceOrDotItems());
    s.firstEvery = first_every_->currentIndex();
    s.wasloeschen = wasloeschen_->text();
    s.durchloeschen = durchloeschen_->text();
    s.woloeschen = woloeschen_->text();
    s.anzahlzeichen = anzahlzeichen_->text();
    s.wasmachen = wasmachen_->currentIndex();
    s.increment = increment_->text();
    s.wiegross = wiegross_->currentIndex();
    s.wasteileleer = fillOf(wasteileleer_, spaceOrDotItems());
    // Fill text and separator come from the program's options, not from this page, and are read
    // afresh on each call.
    s.fill = optionsFillText(main_->options());
    s.trenner = main_->options().trenner;
    return s;
}

// Checks in the order actions, then selection, so with both missing the user is told about the
// actions first.
void RenameActionsPage::OkClick()
{
    const RenameActionSettings s = settings();
    if (!s.anyAction()) {
        main_->prompt().error(main_->message(msg::KeineAktionen));
        return;
    }
    if (!main_->hasSelection()) {
        main_->showNothingSelected();
        return;
    }
    RenameActionsJob job;
    // The job gets its own copy of the settings, the same ones that passed the check above.
    job.selection = main_->getliste();
    job.settings = s;
    job.recursive = main_->isRekursiv();
    job.mask = main_->enumerationMask();
    UndoServices& undo = main_->undo();
    const RenameActionsRun run = runRenameActions(job, undo.environment(main_->progress()));
    if (!run.userError.isEmpty()) {
        // Nothing was renamed: the batch stops while the names are computed.
        main_->prompt().error(run.userError);
        return;
    }
    // Errors of single entries do not end the function: they are shown and the window is refreshed
    // afterwards. The return above skips the refresh, as no name has changed.
    undo.showRenameErrors(run.errors);
    main_->aktuClick();
}

// Chooses the entry for the example: the first selected one in the explorer style, otherwise the
// last clicked. Without a path the label keeps its text.
void RenameActionsPage::TabSheet3Show()
{
    QString path;
    if (main_->isExplorerStyle()) {
        const QStringList selected = main_->getliste();
        if (!selected.isEmpty())
            path = selected.first();
    } else {
        path = examplePath_;
    }
    if (!path.isEmpty())
        showExample(path);
}

void RenameActionsPage::showExample(const QString& path)
{
    // Works on the name alone, without its folder, and touches no file.
    const RenameActionsResult r = applyRenameActions(lastComponent(path), settings());
    // A half-typed number ("-") must not raise a box on every key: the label says it.
    beispiel1_->setText(r.ok() ? main_->message(msg::Beispiel) + sanitizeFileName(r.name) : r.error);
}

// A hidden page skips the work, since showEvent computes the example when the page appears.
void RenameActionsPage::controlChanged()
{
    if (isShowing())
        TabSheet3Show();
}

bool RenameActionsPage::isShowing() const
{
    // isVisible is also false when a parent is hidden, so a page on a tab in the background does
    // not count as showing.
    return isVisible();
}

void RenameActionsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    TabSheet3Show();
}

// Returns true for a key that the field must not receive. A digit or a sign gives false and
// passes, while "a" gives true. It looks at one key and not at the whole text, so "5-" can be
// typed.
bool RenameActionsPage::woloeschenKeyPress(const QString& text, int key) const
{
    if (key == Qt::Key_Backspace)
        return true;
    // The test for empty text has to come first, because at(0) needs at least one character.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false; // navigation, Delete, shortcuts such as pasting
    const QChar c = text.at(0);
    return !(c == u'+' || c == u'-' || (c >= u'0' && c <= u'9'));
}

bool RenameActionsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The cast below is valid for key events, hence the check of the type first.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true ends the event here, so the edit never sees the key.
        if (woloeschenKeyPress(key->text(), key->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
