/*
 * Runs the rename preview as a modal dialog around a PreviewModel. showPreview fills the model
 * through fillRows, waits for the user, then writes the ticked pairs back into the caller's lists.
 * Ticks and edits go to the model, whose dataChanged signal refreshes the caption and the
 * collision marks. The bulk method holds those refreshes back while many rows change and runs them
 * once at the end. After a showing, teardown_ keeps selection changes from touching the status
 * line until fillRows clears it.
 */
#include "undo/ui/preview.h"

#include "config/appfolder.h"
#include "config/centeronscreen.h"
#include "undo/renamebatch.h"
#include "undo/ui/progressform.h"
#include "undo/ui/renamedlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Auto-default is switched off because a focused push button in a QDialog would otherwise take
// Enter for itself, in place of the Ok button.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// A fallback rename dialog or progress window gets this dialog as parent and is deleted with it;
// windows passed in keep their own owner.
Tpreview1::Tpreview1(TrenameDlg* renameDlg, TForm6* progress, QWidget* parent)
    : QDialog(parent), renameDlg_(renameDlg ? renameDlg : new TrenameDlg(this)),
      progress_(progress ? progress : new TForm6(this))
{
    setObjectName(QStringLiteral("preview1"));
    setWindowTitle(QStringLiteral("Vorschau"));
    resize(696, 480);

    model_ = new PreviewModel(this);
    ListView1 = new QTreeView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setModel(model_);
    ListView1->setRootIsDecorated(false);
    // Equal row heights let the view measure one row instead of each, which matters for long
    // lists.
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No in-place editor: new names are typed in the rename dialog. Clicks on the check boxes
    // still reach the model's setData, as the delegate handles them without an editor.
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView1->header()->setSectionsClickable(false);
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnWidth(0, 325);
    ListView1->setColumnWidth(1, 325);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    collisionLabel_ = new QLabel(this);
    collisionLabel_->setObjectName(QStringLiteral("collisionLabel"));
    collisionLabel_->setStyleSheet(QStringLiteral("color: red"));
    collisionLabel_->hide();
    // As a permanent widget the label stays visible beside the folder text that updateStatus shows
    // as a temporary message.
    StatusBar1->addPermanentWidget(collisionLabel_);

    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("Ok"));
    SpeedButton2 = button(this, "SpeedButton2", QStringLiteral("Abbrechen"));
    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("alles wählen"));
    SpeedButton4 = button(this, "SpeedButton4", QStringLiteral("nichts wählen"));
    SpeedButton5 = button(this, "SpeedButton5", QStringLiteral("Aktionen"));
    // Enter anywhere in the dialog confirms, Escape cancels: the list and the
    // check boxes pass Enter on to the dialog, which clicks its default button.
    SpeedButton1->setDefault(true);
    CheckBox1 = new QCheckBox(QStringLiteral("Verzeichnisse anzeigen"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("nur relative Verzeichnisse anzeigen"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setEnabled(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* rename = PopupMenu1->addAction(QStringLiteral("Umbennen"), this, &Tpreview1::umbenennen);
    rename->setObjectName(QStringLiteral("Umbennen1"));
    // F2 itself is taken in the list (eventFilter); here it is only shown.
    rename->setShortcut(Qt::Key_F2);
    rename->setShortcutContext(Qt::WidgetShortcut);
    ListView1->installEventFilter(this);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("wählen"), this, &Tpreview1::waehlen)->setObjectName(QStringLiteral("whlen1"));
    PopupMenu1->addAction(QStringLiteral("nicht wählen"), this, &Tpreview1::nichtWaehlen)->setObjectName(QStringLiteral("nichtwhlen1"));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("invertieren"), this, &Tpreview1::invertieren)->setObjectName(QStringLiteral("invertieren1"));
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("alles wählen"), this, &Tpreview1::allesWaehlen)->setObjectName(QStringLiteral("alleswhlen1"));
    PopupMenu1->addAction(QStringLiteral("nichts wählen"), this, &Tpreview1::nichtsWaehlen)->setObjectName(QStringLiteral("nichtswhlen1"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    buttons->addSpacing(12);
    buttons->addWidget(SpeedButton3);
    buttons->addWidget(SpeedButton4);
    buttons->addWidget(SpeedButton5);
    buttons->addStretch();
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    checks->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 7, 7, 0);
    layout->addWidget(ListView1, 1);
    layout->addLayout(checks);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar1);

    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton3, &QPushButton::clicked, this, &Tpreview1::allesWaehlen);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tpreview1::nichtsWaehlen);
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        PopupMenu1->popup(SpeedButton5->mapToGlobal(SpeedButton5->rect().topRight()));
    });
    // Connected to clicked, which setChecked does not emit, so showPreview can reset both boxes
    // without changing the display here; fillRows sets the matching mode itself.
    connect(CheckBox1, &QCheckBox::clicked, this, &Tpreview1::folderDisplayClicked);
    connect(CheckBox2, &QCheckBox::clicked, this, &Tpreview1::folderDisplayClicked);
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(p)); });
    // Flips just the topmost highlighted row. It needs no bulk, since a single dataChanged does
    // the refresh.
    connect(ListView1, &QAbstractItemView::doubleClicked, this, [this] {
        const QList<int> rows = highlightedRows();
        if (!rows.isEmpty())
            model_->flip({rows.first()});
    });
    // markCollisions reports changed marks through this same signal, with ForegroundRole. Running
    // updateCollisions for those as well would call markCollisions again from inside itself.
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (bulk_)
                    return;
                updateCaption();
                if (!roles.contains(Qt::ForegroundRole)) // not the marks themselves
                    updateCollisions();
            });
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!teardown_)
            updateStatus();
    });
}

// Takes plain Space and F2 before the list sees them. Returning true ends the key's handling, so
// the view cannot also act on it; with a modifier such as Ctrl the key passes through.
bool Tpreview1::eventFilter(QObject* watched, QEvent* event)
{
    // Space ticks or unticks the highlighted rows, whichever column the
    // cursor is in.
    if (watched == ListView1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Space is swallowed even when nothing is highlighted.
        const QList<int> rows = highlightedRows();
        if (!rows.isEmpty())
            bulk([this, &rows] { model_->flip(rows); });
        return true;
    }
    if (watched == ListView1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        umbenennen();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The selection model gives no useful order, so the rows are sorted: callers take first() as the
// topmost highlighted row. selectedRows lists rows selected across all columns, which SelectRows
// guarantees.
QList<int> Tpreview1::highlightedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : ListView1->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The caption counts what is left out: with 5 rows and 3 ticked it names 2. The test for "all"
// comes first, so an empty list (0 of 0) reads "alles gewählt".
void Tpreview1::updateCaption()
{
    const int total = model_->rowCount();
    const int ticked = model_->tickedCount();
    QString tail;
    if (ticked == total)
        tail = QStringLiteral("alles gewählt");
    else if (ticked == 0)
        tail = QStringLiteral("NICHTS gewählt");
    else
        tail = QString::number(total - ticked) + QStringLiteral(" ") + QStringLiteral(" nicht gewählt");
    setWindowTitle(QStringLiteral("Vorschau") + QStringLiteral(" - ") + tail);
}

QString Tpreview1::statusText() const
{
    return StatusBar1->currentMessage();
}

// Shows the old folder of the topmost highlighted row, so the folder can be seen even while the
// list shows names only.
void Tpreview1::updateStatus()
{
    const QList<int> rows = highlightedRows();
    if (rows.isEmpty()) {
        StatusBar1->clearMessage();
        return;
    }
    StatusBar1->showMessage(folderOfPath(model_->rows().at(rows.first()).oldPath) + QStringLiteral("..."));
}

// Ticking 200 rows one by one emits 200 dataChanged signals; with bulk_ set they are ignored, and
// one refresh follows. The flag must be cleared before that refresh. The work must not call bulk
// itself, as the inner call would clear the flag too early.
void Tpreview1::bulk(const std::function<void()>& work)
{
    bulk_ = true;
    work();
    bulk_ = false;
    updateCaption();
    updateCollisions();
}

// Marks first, then counts. With one collision and three rows held back the label reads "1 neuer
// Name ist schon vergeben (rot); 3 Dateien behalten ihren Namen (orange)"; with neither it is
// hidden.
void Tpreview1::updateCollisions()
{
    const qsizetype n = model_->markCollisions();
    const qsizetype held = model_->heldBackCount();
    QStringList texts;
    if (n > 0)
        texts << (n == 1 ? QStringLiteral("1 neuer Name ist schon vergeben (rot)")
                         : QStringLiteral("%1 neue Namen sind schon vergeben (rot)").arg(n));
    if (held > 0)
        texts << (held == 1 ? QStringLiteral("1 Datei behält ihren Namen (orange)")
                            : QStringLiteral("%1 Dateien behalten ihren Namen (orange)").arg(held));
    collisionLabel_->setText(texts.join(QStringLiteral("; ")));
    collisionLabel_->setVisible(!texts.isEmpty());
}

// Ticks the held-back rows too; their reason stays in the model and keeps being shown.
void Tpreview1::allesWaehlen()
{
    bulk([this] { model_->setAllTicked(true); });
}

void Tpreview1::nichtsWaehlen()
{
    bulk([this] { model_->setAllTicked(false); });
}

// Without a highlight setTicked gets an empty list and nothing changes. The check of bulk_ keeps
// one bulk from starting inside another.
void Tpreview1::waehlen()
{
    if (!bulk_)
        bulk([this] { model_->setTicked(highlightedRows(), true); });
}

void Tpreview1::nichtWaehlen()
{
    if (!bulk_)
        bulk([this] { model_->setTicked(highlightedRows(), false); });
}

// Works on the highlighted rows, or on the whole list when none is highlighted.
void Tpreview1::invertieren()
{
    bulk([this] {
        QList<int> rows = highlightedRows();
        if (rows.isEmpty()) {
            rows.reserve(model_->rowCount());
            for (int i = 0; i < model_->rowCount(); ++i)
                rows << i;
        }
        model_->flip(rows);
    });
}

// Length of the list's folder without trailing separators. "/data/in/" becomes "/data/in", which
// gives 8, so "/data/in/sub/a.txt" is shown as "/sub/a.txt" with its leading separator. For "/" or
// an unknown folder the result is 0 and paths stay whole.
int Tpreview1::relativeCut() const
{
    QString folder = listFolder_ ? listFolder_() : QString();
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator())))
        folder.chop(1);
    return folder == QStringLiteral("/") ? 0 : int(folder.size());
}

// Changes only how paths are shown, not the paths themselves, so the collisions need no new check.
// Texts typed earlier are dropped by setDisplay in favour of the path in the new form.
void Tpreview1::folderDisplayClicked()
{
    CheckBox2->setEnabled(CheckBox1->isChecked());
    PreviewModel::Display d = PreviewModel::Display::Names;
    if (CheckBox1->isChecked())
        d = CheckBox2->isChecked() ? PreviewModel::Display::Relative : PreviewModel::Display::FullPaths;
    // A reset of the model drops the highlight; keep it.
    const QList<int> rows = highlightedRows();
    model_->setDisplay(d, relativeCut());
    for (int r : rows)
        ListView1->selectionModel()->select(model_->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Edits the topmost highlighted row only; cancelling leaves it as it was. The typed text is read
// in the form the list shows, so the branches below must match the modes chosen in
// folderDisplayClicked.
void Tpreview1::umbenennen()
{
    const QList<int> rows = highlightedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.first();
    const std::optional<QString> text = renameDlg_->ask(model_->shownText(row, 1));
    if (!text)
        return;
    QString newPath;
    if (!CheckBox1->isChecked()) {
        // Only the name was shown, so the folder of the current new path is put back: "/a/x.txt"
        // with "y.txt" typed gives "/a/y.txt".
        newPath = folderOfPath(model_->rows().at(row).newPath) + *text;
    } else if (CheckBox2->isChecked()) {
        // relativeCut leaves a leading separator on the shown text. One is removed before joining,
        // so "/sub/b.txt" is appended to the list's folder as "sub/b.txt".
        QString rest = *text;
        if (rest.startsWith(QDir::separator()) || rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        newPath = withBackslash(listFolder_ ? listFolder_() : QString()) + rest;
    } else {
        newPath = *text;
    }
    // The model's DisplayRole signal then brings the collision marks up to date.
    model_->setNewPath(row, newPath, *text);
}

// Pairs the lists up to the shorter one. The maximum is one more than the rows, so the bar is not
// yet full while the model is set and checked: after 100 rows it stands at 100 of 101.
void Tpreview1::fillRows(const QStringList& oldPaths, const QStringList& newPaths, const QStringList& heldBack)
{
    const qsizetype n = std::min(oldPaths.size(), newPaths.size());
    progress_->begin(int(n) + 1);
    QList<tdaten> rows;
    rows.reserve(n + 1);
    for (qsizetype i = 0; i < n; ++i) {
        progress_->stepIt();
        // heldBack may be empty or shorter than the lists; a missing entry means no reason, and
        // the row starts ticked.
        const QString held = i < heldBack.size() ? heldBack.at(i) : QString();
        rows.append({oldPaths.at(i), newPaths.at(i), QString(), held.isEmpty(), held});
    }
    // A previous showPreview leaves teardown_ set, so both flags are put back before the model
    // changes.
    bulk_ = false;
    teardown_ = false;
    model_->setDisplay(PreviewModel::Display::Names, 0);
    model_->setRows(std::move(rows));
    // setRows emits a model reset and no dataChanged, so an empty bulk is what computes the first
    // caption and marks.
    bulk([] {});
    progress_->end();
}

// When the option is off, the lists stay untouched and keep is empty. On Ok the lists hold only
// the ticked pairs, while keep has one flag per original pair: of three pairs with the second
// unticked, two remain and keep is true, false, true. On cancel both lists are empty and each flag
// is false.
void Tpreview1::showPreview(QStringList& oldPaths, QStringList& newPaths, QList<bool>& keep)
{
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CheckBox2->setEnabled(false);
    keep.clear();
    if (showOption_ && !showOption_())
        return;
    const qsizetype n = std::min(oldPaths.size(), newPaths.size());
    keep = QList<bool>(n, false);
    QStringList heldBack;
    if (anyHeldBack())
        for (qsizetype i = 0; i < n; ++i)
            heldBack << heldBackReason(i);
    fillRows(oldPaths, newPaths, heldBack);

    StatusBar1->clearMessage();
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
    const bool ok = exec() == QDialog::Accepted;

    QStringList keptOld, keptNew;
    if (ok) {
        for (qsizetype i = 0; i < n; ++i) {
            // Read from the model rather than from newPaths, so names edited in the dialog are the
            // ones returned. Row i is still pair i, since nothing reorders the rows.
            const tdaten& r = model_->rows().at(i);
            keep[i] = r.ticked;
            if (r.ticked) {
                keptOld << r.oldPath;
                keptNew << r.newPath;
            }
        }
    }
    oldPaths = keptOld;
    newPaths = keptNew;
    // Set before the rows go, so that a selection change during the reset does not run
    // updateStatus.
    teardown_ = true;
    model_->clearRows();
}
