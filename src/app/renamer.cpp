#include "app/renamer.h"

#include "app/images.h"
#include "app/messageboxprompt.h"
#include "config/messagetable.h"
#include "app/operationpages.h"
#include "app/statusprogress.h"
#include "config/appfolder.h"
#include "config/centeronscreen.h"
#include "config/hotkey.h"
#include "config/settingslock.h"
#include "config/ui/formstorage.h"
#include "config/ui/mainformkeys.h"
#include "metadata/writeaccess.h"
#include "filelist/ui/drivebar.h"
#include "filelist/ui/filelistview.h"
#include "filelist/ui/shelltree.h"
#include "metadata/tagchange.h"
#include "undo/ui/undoservices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kOperationPaneHeight = 206;
// Wider than the 560 pixels the pages were first drawn for: our interface font
// is wider than that 8-point one, and every caption must show whole, also in
// English. The window still fits an 800 x 600 screen.
constexpr int kPageControlWidth = 590;
constexpr int kPageControlHeight = 204;
constexpr int kTreePaneWidth = 265;

// Page of each hot key, in the order they are checked.
const char* const kHotKeyPages[9] = {"TabSheet3", "TabSheet4", "TabSheet4", "TabSheet4", "TabSheet4",
                                     "TabSheet1", "TabSheet2", "TabSheet5", "TabSheet5"};

QWidget* makePage(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

} // namespace

TQuillbeck::TQuillbeck(const Options& options, StartupHooks hooks, QWidget* parent)
    : QMainWindow(parent),
      options_(options),
      messages_(defaultMessages()),
      splashText_(std::move(hooks.splashText)),
      closeSplash_(std::move(hooks.closeSplash)),
      pageSignals_(new PageSignals(this))
{
    FormCreate();
}

TQuillbeck::~TQuillbeck()
{
    qApp->removeEventFilter(this);
    delete progress_;
    delete prompt_;
}

void TQuillbeck::setSplashText(const QString& text)
{
    if (splashText_)
        splashText_(text);
}

void TQuillbeck::FormCreate()
{
    setObjectName(QStringLiteral("Quillbeck"));
    setWindowTitle(QStringLiteral("Ovel's Mp3 Quillbeck"));
    setWindowIcon(imageListIcon(img::Winamp));
    buildRegions();
    progress_ = new StatusProgress(statusBar());
    prompt_ = new MessageBoxPrompt(this);
    buildCommands();
    createUndoServices();
    setSplashText(QStringLiteral("Program init..."));
    installOperationPages(*this);
    setupTabOrder();
    pageControl1_->setCurrentIndex(0);
    command(QStringLiteral("saveonexit1"))->setChecked(true);
    setSplashText(QStringLiteral("Load Toolbars..."));
    readExplicitEntries();
    resize(1024, 700);
    if (QScreen* s = screen())
        move(centerOnScreen(s->size(), size()));
    applyLongNameMarking();
    clearFileInfo();
    qApp->installEventFilter(this);
}

// --- regions ------------------------------------------------------------------

void TQuillbeck::buildRegions()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Panel0"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    pageControl2_ = new QTabWidget(central);
    pageControl2_->setObjectName(QStringLiteral("PageControl2"));
    pageControl2_->setTabPosition(QTabWidget::West);
    QWidget* explorer = makePage(QStringLiteral("TabSheet6"));
    QWidget* listStyle = makePage(QStringLiteral("TabSheet7"));
    pageControl2_->addTab(explorer, QStringLiteral("Explorer-Style"));
    pageControl2_->addTab(listStyle, QStringLiteral("List-Style"));
    buildExplorerPage(explorer);
    buildListStylePage(listStyle);
    layout->addWidget(pageControl2_, 1);

    buildOperationPane();
    layout->addWidget(panel2_);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(true);
    statusLabel_ = new QLabel(statusBar());
    statusLabel_->setObjectName(QStringLiteral("SimpleText"));
    // A long hint or message is cut at the edge; it never widens the window.
    statusLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(statusLabel_, 1);
    connect(pageControl2_, &QTabWidget::currentChanged, this, [this] {
        clearFileInfo();
        // The counts describe the Explorer list only; the List-Style page shows none.
        if (isExplorerStyle())
            updateStatusCounts();
        else
            showStatusText(QString());
    });
}

void TQuillbeck::buildExplorerPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The page's own tool-bar strip: a window of its own so its bars can be
    // moved and docked like those of the main strip.
    controlBar4_ = new QMainWindow(page);
    controlBar4_->setObjectName(QStringLiteral("ControlBar4"));
    controlBar4_->setWindowFlags(Qt::Widget);
    controlBar4_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(controlBar4_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { toolbarsPopup_->popup(controlBar4_->mapToGlobal(p)); });
    layout->addWidget(controlBar4_);

    drives_ = new DriveBar(imageListIcon, controlBar4_);
    drives_->setContextMenuPolicy(Qt::PreventContextMenu);
    controlBar4_->addToolBar(Qt::TopToolBarArea, drives_);
    connect(drives_, &DriveBar::volumeChosen, this, [this](const QString& root) { showFolder(root); });
    connect(drives_, &DriveBar::levelUp, this, &TQuillbeck::levelup1Click);

    auto* filterBar = new QToolBar(QStringLiteral("Filterbox"), controlBar4_);
    filterBar->setObjectName(QStringLiteral("ToolBar5"));
    filterBar->setContextMenuPolicy(Qt::PreventContextMenu);
    filterBox_ = new QComboBox(filterBar);
    filterBox_->setObjectName(QStringLiteral("Filterbox2"));
    filterBox_->setEditable(true);
    filterBox_->setInsertPolicy(QComboBox::NoInsert);
    filterBox_->setMaximumWidth(145);
    filterBox_->setMinimumWidth(145);
    filterBox_->addItems({QStringLiteral("*.mp3 (Mp3's)"), QStringLiteral("*.wav (Wave's)"),
                          QStringLiteral("*.* (Alles)")});
    filterBox_->setEditText(QStringLiteral("*.mp3 (Mp3's)"));
    filterBox_->setStatusTip(QStringLiteral("Dateifilter"));
    filterBox_->lineEdit()->installEventFilter(this);
    connect(filterBox_->lineEdit(), &QLineEdit::returnPressed, this, &TQuillbeck::filterBoxEntered);
    connect(filterBox_, &QComboBox::activated, this,
            [this](int index) { applyMask(maskOfFilterText(filterBox_->itemText(index))); });
    filterBar->addWidget(filterBox_);
    controlBar4_->addToolBar(Qt::TopToolBarArea, filterBar);

    splitter_ = new QSplitter(Qt::Horizontal, controlBar4_);
    splitter_->setObjectName(QStringLiteral("Splitter1"));
    splitter_->setChildrenCollapsible(false);
    panel1_ = new QWidget(splitter_);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* treeLayout = new QVBoxLayout(panel1_);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    tree_ = new ShellTree(panel1_);
    treeLayout->addWidget(tree_);
    list_ = new FileListView(splitter_);
    splitter_->addWidget(panel1_);
    splitter_->addWidget(list_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({kTreePaneWidth, 700});
    controlBar4_->setCentralWidget(splitter_);

    // The remembered folder lives in a hidden label, as the store expects.
    dirtreedir_ = new QLabel(page);
    dirtreedir_->setObjectName(QStringLiteral("Dirtreedir"));
    dirtreedir_->hide();

    list_->model()->setRenameFunction([](const QString& from, const QString& to, QString* error) {
        // QFile::rename never replaces an existing entry.
        QFile f(from);
        if (f.rename(to))
            return true;
        *error = f.errorString();
        return false;
    });
    connect(list_->model(), &FileListModel::renameFailed, this, [this](const QString& path, const QString& text) {
        QMessageBox::critical(this, windowTitle(), QStringLiteral("%1\n\n%2").arg(path, text));
    });
    connect(list_, &FileListView::selectItem, this, &TQuillbeck::DateienlisteSelectItemNew);
    connect(list_, &FileListView::contentsChanged, this, &TQuillbeck::DateienlisteChange);
    connect(list_, &FileListView::executed, this, &TQuillbeck::executeEntry);
    connect(list_, &FileListView::deletePressed, this, &TQuillbeck::deleteSelectedEntries);
    connect(list_, &FileListView::contextMenuAt, this, &TQuillbeck::showListMenu);
    connect(list_, &FileListView::copyRequested, this, &TQuillbeck::copyOrCut);
    connect(list_, &FileListView::pasteRequested, this, &TQuillbeck::pasteFiles);
    connect(list_, &FileListView::filesDropped, this, &TQuillbeck::dropFiles);
    connect(tree_, &ShellTree::folderChanged, this, &TQuillbeck::onTreeFolderChanged);
    connect(tree_, &QTreeView::clicked, this, [this] { dirtreedir_->setText(tree_->currentFolder()); });
    connect(tree_, &ShellTree::deletePressed, this, &TQuillbeck::deleteTreeFolder);
    connect(tree_, &ShellTree::propertiesRequested, this, [this] { showProperties(tree_->currentFolder()); });
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, &TQuillbeck::showTreeMenu);
}

void TQuillbeck::buildListStylePage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QMainWindow(page);
    strip->setObjectName(QStringLiteral("ControlBar5"));
    strip->setWindowFlags(Qt::Widget);
    auto* loadBar = new QToolBar(QStringLiteral("Loadbar"), strip);
    loadBar->setObjectName(QStringLiteral("ToolBar6"));
    loadBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    loadBar->setContextMenuPolicy(Qt::PreventContextMenu);
    strip->addToolBar(Qt::TopToolBarArea, loadBar);
    auto* listArea = new QWidget(strip);
    listArea->setObjectName(QStringLiteral("ListStyleArea"));
    new QVBoxLayout(listArea);
    listArea->layout()->setContentsMargins(0, 0, 0, 0);
    strip->setCentralWidget(listArea);
    layout->addWidget(strip);
    listStyleBar_ = loadBar;
}

QWidget* TQuillbeck::listStyleArea() const
{
    return findChild<QWidget*>(QStringLiteral("ListStyleArea"));
}

void TQuillbeck::buildOperationPane()
{
    panel2_ = new QWidget(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel2_->setFixedHeight(kOperationPaneHeight);
    auto* layout = new QHBoxLayout(panel2_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    pageControl1_ = new QTabWidget(panel2_);
    pageControl1_->setObjectName(QStringLiteral("PageControl1"));
    pageControl1_->setFixedSize(kPageControlWidth, kPageControlHeight);
    pageControl1_->setDocumentMode(true);
    // Flat, tight tabs: the five captions fit the fixed width unclipped.
    pageControl1_->tabBar()->setExpanding(false);
    pageControl1_->tabBar()->setUsesScrollButtons(false);
    pageControl1_->tabBar()->setElideMode(Qt::ElideNone);
    pageControl1_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 7px; }"));
    pageControl1_->addTab(makePage(QStringLiteral("TabSheet3")), QStringLiteral("Umbennen Aktionen"));
    pageControl1_->addTab(makePage(QStringLiteral("TabSheet4")), QStringLiteral("Name -> Tag"));
    pageControl1_->addTab(makePage(QStringLiteral("TabSheet1")), QStringLiteral("Tag -> Name"));
    QWidget* expressions = makePage(QStringLiteral("TabSheet2"));
    pageControl1_->addTab(expressions, QStringLiteral("Expression's"));
    pageControl1_->addTab(makePage(QStringLiteral("TabSheet5")), QStringLiteral("CDDB/Datei -> Name"));
    auto* expLayout = new QVBoxLayout(expressions);
    expLayout->setContentsMargins(0, 0, 0, 0);
    pageControlEx1_ = new QTabWidget(expressions);
    pageControlEx1_->setObjectName(QStringLiteral("PageControlEx1"));
    pageControlEx1_->setTabPosition(QTabWidget::South);
    pageControlEx1_->setDocumentMode(true);
    pageControlEx1_->addTab(makePage(QStringLiteral("TabSheet10")), QStringLiteral("Regular Expression"));
    pageControlEx1_->addTab(makePage(QStringLiteral("TabSheet9")), QStringLiteral("Ovel's Expression"));
    expLayout->addWidget(pageControlEx1_);
    layout->addWidget(pageControl1_, 0, Qt::AlignTop);

    auto* panel3 = new QWidget(panel2_);
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QVBoxLayout(panel3);
    p3->setContentsMargins(4, 2, 4, 2);
    p3->setSpacing(2);
    rekursiv_ = new QCheckBox(QStringLiteral("Rekursiv in Verzeichnisse"), panel3);
    rekursiv_->setObjectName(QStringLiteral("rekursiv"));
    rekursiv_->setStatusTip(QStringLiteral("Ausgewählte Verzeichnisse mit ihrem ganzen Inhalt bearbeiten"));
    p3->addWidget(rekursiv_);

    auto* group = new QGroupBox(QStringLiteral("Datei Info"), panel3);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    const struct {
        const char* caption;
        const char* captionName;
        const char* name;
    } rows[] = {
        {"Größe:", "Label15", "sizelabel"},  {"Länge:", "Label16", "langlabel"},
        {"Version:", "Label17", "mpglabel"}, {"Samplerate:", "Label18", "khzlabel"},
        {"Bitrate:", "Label19", "bitlabel"}, {"Encoder:", "Label20", "encoder"},
    };
    int r = 0;
    for (const auto& row : rows) {
        auto* caption = new QLabel(QString::fromUtf8(row.caption), group);
        caption->setObjectName(QString::fromLatin1(row.captionName));
        auto* value = new QLabel(group);
        value->setObjectName(QString::fromLatin1(row.name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    for (const char* name : {"Label22", "id3v2tag_found", "Label24"}) {
        auto* l = new QLabel(group);
        l->setObjectName(QString::fromLatin1(name));
        grid->addWidget(l, r++, 0, 1, 2);
        if (l->objectName() == QLatin1String("Label24"))
            l->setStyleSheet(QStringLiteral("color: #b00000;"));
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(r, 1);
    p3->addWidget(group, 1);
    layout->addWidget(panel3, 1);
}

// The controls inside root that Tab stops at, in the order of the window's
// focus chain (the order each page set for itself).
QList<QWidget*> TQuillbeck::tabStopsWithin(QWidget* root) const
{
    QList<QWidget*> stops;
    QWidget* w = const_cast<TQuillbeck*>(this);
    do {
        w = w->nextInFocusChain();
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops << w;
    } while (w != this);
    return stops;
}

void TQuillbeck::setupTabOrder()
{
    // Tab follows what the eye reads: the tree, the mask, the list, then the
    // operation page (each page orders its own controls), then the check
    // box beside it. Hidden views and pages are passed over by Tab itself.
    QList<QWidget*> order{tree_, filterBox_};
    order << tabStopsWithin(list_);
    for (int i = 0; i < pageControl1_->count(); ++i)
        order << tabStopsWithin(pageControl1_->widget(i));
    order << rekursiv_;
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
}

// --- services -------------------------------------------------------------------

void TQuillbeck::setOptions(const Options& options)
{
    options_ = options;
    applyLongNameMarking();
}

void TQuillbeck::applyLongNameMarking()
{
    const int c = options_.jolietColor;
    // Stored as 0x00BBGGRR.
    list_->model()->setLongNameColor(options_.markJoliet ? QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)
                                                         : QColor());
}

QString TQuillbeck::message(int index) const
{
    return messages_.value(index);
}

void TQuillbeck::setMessages(const QStringList& texts)
{
    messages_ = texts;
    while (messages_.size() < msg::Count)
        messages_.append(defaultMessages().at(messages_.size()));
}

Progress& TQuillbeck::progress()
{
    return *progress_;
}

Prompt& TQuillbeck::prompt()
{
    return *prompt_;
}

QWidget* TQuillbeck::tabSheet(const QString& name) const
{
    return findChild<QWidget*>(name);
}

void TQuillbeck::installPage(const QString& tabSheetName, QWidget* page)
{
    QWidget* sheet = tabSheet(tabSheetName);
    if (!sheet || !page)
        return;
    if (!sheet->layout()) {
        auto* l = new QVBoxLayout(sheet);
        // The flat tabs have no frame to keep clear of: the page gets the
        // pane's whole width.
        l->setContentsMargins(0, 2, 0, 2);
    }
    sheet->layout()->addWidget(page);
}

QAction* TQuillbeck::command(const QString& objectName) const
{
    return actions_.value(objectName);
}

void TQuillbeck::bindCommand(const QString& objectName, std::function<void()> run)
{
    QAction* a = command(objectName);
    if (!a)
        return;
    connect(a, &QAction::triggered, this, [run] { run(); });
    a->setEnabled(true);
}

void TQuillbeck::setHotKeyCommand(int hotKey, std::function<void()> run)
{
    if (hotKey >= 1 && hotKey <= 9)
        hotKeyCommands_[size_t(hotKey - 1)] = std::move(run);
}

QLabel* TQuillbeck::label(const QString& objectName) const
{
    return findChild<QLabel*>(objectName);
}

bool TQuillbeck::isExplorerStyle() const
{
    return pageControl2_->currentIndex() == 0;
}

bool TQuillbeck::isRekursiv() const
{
    return rekursiv_->isChecked();
}

FileMask TQuillbeck::enumerationMask() const
{
    if (!isExplorerStyle())
        return FileMask(QStringLiteral("*.*"));
    const QStringList filters = list_->filters();
    return FileMask(filters.isEmpty() ? QStringLiteral("*.*") : filters.first());
}

// --- selection ------------------------------------------------------------------

QStringList TQuillbeck::getliste() const
{
    if (isExplorerStyle())
        return list_->selectedPaths();
    return listStyle_ ? listStyle_->allEntries() : QStringList();
}

void TQuillbeck::selectNextEntry()
{
    if (!isExplorerStyle() || list_->selectedCount() != 1)
        return;
    const int row = list_->selectedRows().first();
    if (row + 1 >= list_->count())
        return;
    list_->clearSelection();
    list_->selectRow(row + 1);
}

QString TQuillbeck::exampleEntry() const
{
    if (!isExplorerStyle()) {
        const QStringList entries = listStyle_ && listStyle_->selectedCount() > 0 ? listStyle_->allEntries() : QStringList();
        for (qsizetype i = 0; i + 1 < entries.size(); ++i)
            if (!QFileInfo(entries.at(i)).isDir())
                return entries.at(i);
        return entries.isEmpty() ? QString() : entries.last();
    }
    const QList<int> rows = list_->selectedRows();
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        if (!list_->model()->isFolder(rows.at(i)))
            return list_->model()->filePath(rows.at(i));
    return rows.isEmpty() ? QString() : list_->model()->filePath(rows.last());
}

int TQuillbeck::fileListCount() const
{
    return list_->count();
}

QStringList TQuillbeck::fileListSelection() const
{
    return list_->selectedPaths();
}

bool TQuillbeck::hasSelection() const
{
    if (isExplorerStyle())
        return list_->selectedCount() > 0;
    return listStyle_ && listStyle_->count() > 0;
}

int TQuillbeck::selectedEntryCount() const
{
    if (isExplorerStyle())
        return list_->selectedCount();
    return listStyle_ ? listStyle_->selectedCount() : 0;
}

void TQuillbeck::showNothingSelected()
{
    QMessageBox::critical(this, windowTitle(), message(msg::KeineDateien));
}

void TQuillbeck::DateienlisteSelectItemNew(int row)
{
    if (closing_)
        return;
    if (!isExplorerStyle())
        return;
    if (row < 0 || list_->selectedCount() == 0) {
        // Nothing selected any more: the group and the examples let go of the
        // entry they showed; the counts stay as they were.
        clearFileInfo();
        return;
    }
    DateienlisteClick(list_->model()->filePath(row));
    updateStatusCounts();
}

void TQuillbeck::listStyleSelectItem(const QString& path)
{
    if (closing_ || isExplorerStyle() || !listStyle_)
        return;
    if (listStyle_->selectedCount() == 0)
        clearFileInfo();
    else
        DateienlisteClick(path);
}

void TQuillbeck::followSelection()
{
    if (closing_ || !isExplorerStyle())
        return;
    const int row = list_->shownRow();
    if (row < 0)
        clearFileInfo();
    else
        DateienlisteClick(list_->model()->filePath(row));
}

QString TQuillbeck::countsText() const
{
    return QStringLiteral("%1 %2 / %3 %4")
        .arg(list_->count())
        .arg(message(msg::Dateien))
        .arg(list_->selectedCount())
        .arg(message(msg::DateienSelektiert));
}

void TQuillbeck::updateStatusCounts()
{
    shownCounts_ = countsText();
    countText_ = shownCounts_;
    statusLabel_->setText(countText_);
}

void TQuillbeck::showStatusText(const QString& text)
{
    // Kept as the resting text, so a hint passing over does not wipe it.
    countText_ = text;
    statusLabel_->setText(text);
}

QString TQuillbeck::statusText() const
{
    return statusLabel_->text();
}

void TQuillbeck::DateienlisteClick(const QString& path)
{
    shownPath_ = path;
    QLabel* tagState = label(QStringLiteral("Label22"));
    tagState->setText(message(msg::KeinTagGefunden));
    QFont f = tagState->font();
    f.setBold(false);
    tagState->setFont(f);
    emit pageSignals_->entryClicked(path);
    const QFileInfo info(path);
    if (!info.isFile()) {
        clearFileInfo();
        return;
    }
    if (command(QStringLiteral("Tagsuchen1"))->isChecked()) {
        label(QStringLiteral("id3v2tag_found"))->clear();
        label(QStringLiteral("Label24"))->clear();
        emit pageSignals_->readTagRequested(path);
    }
    if (isReadOnlyFile(path))
        label(QStringLiteral("Label24"))->setText(message(msg::Schreibgeschuetzt));
    if (command(QStringLiteral("DateiInfolesen1"))->isChecked())
        emit pageSignals_->readFileInfoRequested(path);
}

void TQuillbeck::DateienlisteChange()
{
    if (closing_)
        return;
    // A new folder, mask or re-read contents change what the counts and the
    // group "Datei Info" describe. The refresh command re-reads the entry
    // itself; a re-read from the file system only reacts when the entry
    // that stands for the selection is another one (typed tag fields stay).
    if (isExplorerStyle() && countsText() != shownCounts_)
        updateStatusCounts(); // a message of a command stays while the counts hold
    if (refreshing_)
        return;
    const int row = list_->shownRow();
    const QString path = row < 0 ? QString() : list_->model()->filePath(row);
    if (path != shownPath_ || tree_->currentFolder() != list_->directory())
        followSelection();
}

void TQuillbeck::clearFileInfo()
{
    const bool nothingSelected = isExplorerStyle() ? list_->selectedCount() == 0
                                                   : (!listStyle_ || listStyle_->selectedCount() == 0);
    if (nothingSelected) {
        shownPath_.clear();
        for (const char* name : {"mpglabel", "langlabel", "khzlabel", "bitlabel", "sizelabel", "encoder"})
            label(QString::fromLatin1(name))->clear();
        QLabel* tagState = label(QStringLiteral("Label22"));
        tagState->setText(message(msg::KeinTagGefunden));
        QFont f = tagState->font();
        f.setBold(false);
        tagState->setFont(f);
        emit pageSignals_->fileInfoCleared();
    }
    label(QStringLiteral("Label24"))->clear();
}

void TQuillbeck::aktuClick()
{
    const QString folder = tree_->currentFolder();
    refreshing_ = true;
    if (!folder.isEmpty() && folder != list_->directory())
        list_->setDirectory(folder);
    tree_->refreshCurrent();
    list_->refresh();
    refreshing_ = false;
    clearFileInfo();
    // A refresh follows changed files: the selected entry is read again.
    if (list_->selectedCount() > 0)
        followSelection();
}

void TQuillbeck::button3Click()
{
    if (isExplorerStyle())
        list_->selectAll();
    else if (listStyle_)
        listStyle_->selectAll();
}

void TQuillbeck::Button4Click()
{
    list_->clearSelection();
}

void TQuillbeck::Auswahlinvertieren1Click()
{
    if (isExplorerStyle())
        list_->invertSelection();
    else if (listStyle_)
        listStyle_->invertSelection();
}

void TQuillbeck::Umbenennen1Click()
{
    if (!isExplorerStyle()) {
        if (listStyle_)
            listStyle_->editSelected();
        return;
    }
    if (tree_->hasFocus()) {
        if (tree_->currentIndex().isValid())
            tree_->edit(tree_->currentIndex());
        return;
    }
    list_->editFirstSelected();
}

void TQuillbeck::followRename(const QString& oldPath, const QString& newPath)
{
    // The tree follows the file system by itself; only a renamed current
    // folder must be chosen again under its new name.
    const QString current = tree_->currentFolder();
    if (current == oldPath || current.startsWith(withBackslash(oldPath)))
        showFolder(newPath + current.mid(oldPath.size()));
    // Also while the list-style page is hidden: an entry left on the old
    // name would make the next operation on the list miss the file.
    if (listStyle_)
        listStyle_->followRename(oldPath, newPath);
}

void TQuillbeck::createUndoServices()
{
    UndoServices::Host host;
    host.window = this;
    host.options = [this]() -> const Options& { return options_; };
    host.listFolder = [this] { return list_->directory(); };
    host.followRename = [this](const QString& o, const QString& n) { followRename(o, n); };
    host.errorCountText = [this] { return message(5); };
    host.afterUndo = [this] {
        clearFileInfo();
        aktuClick();
    };
    undo_ = new UndoServices(std::move(host), this);
    undo_->attach(command(QStringLiteral("Undo1")), undomenu_);
    undo_->start();
}

// --- folders ----------------------------------------------------------------------

bool TQuillbeck::showFolder(const QString& folder)
{
    return tree_->showFolder(folder);
}

QString TQuillbeck::currentFolder() const
{
    return tree_->currentFolder();
}

void TQuillbeck::onTreeFolderChanged(const QString& folder)
{
    if (folder.isEmpty())
        return;
    dirtreedir_->setText(folder);
    if (folder != list_->directory())
        list_->setDirectory(folder);
}

void TQuillbeck::levelup1Click()
{
    const QString current = tree_->currentFolder();
    const QString up = levelUpPath(current);
    if (up != current)
        showFolder(up);
}

void TQuillbeck::handOver(const QString& text)
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    const QFileInfo info(text);
    showFolder(info.isFile() ? info.absolutePath() : text);
}

// --- filter box ----------------------------------------------------------------

void TQuillbeck::filterBoxEntered()
{
    const QString text = filterBox_->currentText();
    const QString mask = maskOfFilterText(text);
    bool known = false;
    for (int i = 0; i < filterBox_->count() && !known; ++i)
        known = maskOfFilterText(filterBox_->itemText(i)) == mask;
    if (!known && !mask.isEmpty())
        filterBox_->addItem(text);
    filterBox_->setEditText(text);
    applyMask(mask);
}

void TQuillbeck::applyFilterBox()
{
    filterBoxEntered();
}

void TQuillbeck::applyMask(const QString& mask)
{
    if (mask.isEmpty())
        return;
    list_->setFilters({mask});
}

// --- events -----------------------------------------------------------------------

bool TQuillbeck::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        // One simple text: the hint under the pointer, else the counts.
        const QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        statusLabel_->setText(tip.isEmpty() ? countText_ : tip);
        return true;
    }
    if (e->type() == QEvent::WindowActivate)
        emit pageSignals_->windowActivated();
    return QMainWindow::event(e);
}

bool TQuillbeck::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && watched == filterBox_->lineEdit()) {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() != Qt::PopupFocusReason)
            filterBoxEntered();
    }
    if (e->type() == QEvent::KeyPress && !closing_) {
        // The window sees every key before its controls. A hot key is
        // consumed, so a key going up the parents is never handled twice.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (handleHotKey(key->key(), key->modifiers()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

bool TQuillbeck::handleHotKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        showHelp();
        return true;
    }
    const int pressed = hotkey::fromKeyPress(key, modifiers);
    if (pressed == 0)
        return false;
    bool acted = false;
    for (int i = 0; i < 9; ++i) {
        if (options_.hotKeys[i] != pressed)
            continue;
        acted = true;
        QWidget* page = tabSheet(QString::fromLatin1(kHotKeyPages[i]));
        if (pageControl1_->currentWidget() != page)
            pageControl1_->setCurrentWidget(page);
        else if (hotKeyCommands_[size_t(i)])
            hotKeyCommands_[size_t(i)]();
    }
    return acted;
}

void TQuillbeck::showHelp()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral(":-("), QStringLiteral("Sorry no help avaiable at the moment :("),
                    QMessageBox::Ok, this);
    box.exec();
}

void TQuillbeck::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TQuillbeck::FormShow()
{
    restoreForm();
    if (!startArgument_.isEmpty()) {
        const QFileInfo info(startArgument_);
        dirtreedir_->setText(info.isFile() ? info.absolutePath() : startArgument_);
    }
    showFolder(dirtreedir_->text());
    if (closeSplash_)
        closeSplash_();
    applyFilterBox();
}

void TQuillbeck::closeEvent(QCloseEvent* e)
{
    if (command(QStringLiteral("saveonexit1"))->isChecked())
        saveparam();
    emit aboutToClose();
    undo_->atExit();
    closing_ = true;
    list_->clearSelection();
    e->accept();
}

// --- store --------------------------------------------------------------------------

void TQuillbeck::readExplicitEntries()
{
    const IniDocument doc = SettingsFile(settingsPath()).load();
    for (const QString& key : {QStringLiteral("wiegross"), QStringLiteral("wasmachen"), QStringLiteral("first_every")})
        applyItemIndex(doc, key);
    for (int c = 0; c < 5; ++c)
        columnWidths_[size_t(c)] = doc.readInteger(mainform::kSection, mainform::columnKey(c),
                                                   mainform::kDefaultColumnWidths[c]);
    list_->setInitialColumnWidths({columnWidths_.begin(), columnWidths_.end()});
}

void TQuillbeck::applyItemIndex(const IniDocument& doc, const QString& name)
{
    const int index = doc.readInteger(mainform::kSection, name + QStringLiteral(".itemindex"), 0);
    itemIndexes_.insert(name, index);
    if (auto* box = findChild<QComboBox*>(name))
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void TQuillbeck::restoreForm()
{
    const IniDocument doc = SettingsFile(settingsPath()).load();
    if (formstorage::restorePlacement(doc, mainform::kSection, this))
        formstorage::restore(doc, mainform::kSection, this, mainform::propertyItems());
    if (dirtreedir_->text().isEmpty())
        dirtreedir_->setText(QDir::currentPath());
    list_->model()->setShowFolders(command(QStringLiteral("Verzeichnisseanzeigen1"))->isChecked());
    for (const QString& key : mainform::itemIndexKeys())
        if (key != QLatin1String("first_every"))
            applyItemIndex(doc, key);
    syncViewStyleFromButtons();
}

bool TQuillbeck::saveparam()
{
    SettingsFile file(settingsPath());
    if (file.isReadOnly())
        return false;
    // Read, change and write back in one turn: a change that the command-line
    // program makes meanwhile is kept, not overwritten with an older copy.
    const SettingsLock lock(file.path());
    if (!list_->directory().isEmpty())
        dirtreedir_->setText(list_->directory());
    IniDocument doc = file.load();
    formstorage::savePlacement(doc, mainform::kSection, this);
    formstorage::save(doc, mainform::kSection, this, mainform::propertyItems());
    for (const QString& key : mainform::itemIndexKeys()) {
        auto* box = findChild<QComboBox*>(key);
        doc.writeInteger(mainform::kSection, key + QStringLiteral(".itemindex"),
                         box ? box->currentIndex() : itemIndexes_.value(key));
    }
    const QList<int> widths = list_->columnWidths();
    for (int c = 0; c < 5; ++c)
        doc.writeInteger(mainform::kSection, mainform::columnKey(c), widths.value(c, columnWidths_[size_t(c)]));
    const SettingsFile::SaveResult result = file.save(doc);
    if (result == SettingsFile::SaveResult::Failed)
        QMessageBox::critical(this, windowTitle(), file.errorText());
    return result == SettingsFile::SaveResult::Written;
}

std::unique_ptr<TagChangeSink> TQuillbeck::recordTagWrites(const QStringList& selection)
{
    return undo_->recordTagWrites(selection);
}
