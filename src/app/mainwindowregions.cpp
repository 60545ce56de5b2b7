// The main window's regions: the folder tree and file list, the list-style
// page, and the operation pane with its pages and the group "Datei Info".
#include "app/renamer.h"

#include "app/images.h"
#include "app/messageboxprompt.h"
#include "app/operationpages.h"
#include "config/ui/formstorage.h"
#include "metadata/writeaccess.h"
#include "filelist/ui/drivebar.h"
#include "filelist/ui/filelistview.h"
#include "filelist/ui/shelltree.h"
#include "undo/ui/undoservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Builds the widgets of the main window and connects them. buildRegions puts the tab control with
// the two views above the operation pane and calls the builder of each part. The Explorer page
// creates the tree, the list and the filter box and ties their signals to the window's handlers.
// Many widgets are looked up later by object name, so a name changed here must change at its users
// too. setupTabOrder walks controls that already exist, so it has to run after the regions and the
// pages' contents are built.
constexpr int kOperationPaneHeight = 206;
// Wider than the 560 pixels the pages were first drawn for: our interface font
// is wider than that 8-point one, and every caption must show whole, also in
// English. The window still fits an 800 x 600 screen.
constexpr int kPageControlWidth = 590;
// Two pixels less than the pane's 206, so the tab control fits into the pane, whose layout has no
// margins.
constexpr int kPageControlHeight = 204;
constexpr int kTreePaneWidth = 265;

// The page has no parent yet; the caller must add it to a tab widget, which then owns it.
QWidget* makePage(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

} // namespace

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
    // Stretch 1 gives the views all the extra height, since the operation pane below is fixed.
    layout->addWidget(pageControl2_, 1);

    // Creates panel2_, so it must run before the panel is added to the layout.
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
    // Connected only after both tabs are added: adding the first tab already emits currentChanged,
    // and the handler needs list_, statusLabel_ and the labels of the operation pane.
    connect(pageControl2_, &QTabWidget::currentChanged, this, [this] {
        // Runs after the switch, so it judges the selection of the view now shown: the fields are
        // emptied only if nothing is selected there, while Label24 is cleared in either case.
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
    // A QMainWindow is a top-level window even when it has a parent; this flag makes it an
    // ordinary child that sits inside the page.
    controlBar4_->setWindowFlags(Qt::Widget);
    controlBar4_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the strip's own coordinates, but a popup menu needs screen
    // coordinates.
    connect(controlBar4_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { toolbarsPopup_->popup(controlBar4_->mapToGlobal(p)); });
    layout->addWidget(controlBar4_);

    drives_ = new DriveBar(imageListIcon, controlBar4_);
    // Keeps a right click on the bar from going up to the strip and opening the tool-bar menu
    // there.
    drives_->setContextMenuPolicy(Qt::PreventContextMenu);
    controlBar4_->addToolBar(Qt::TopToolBarArea, drives_);
    // Only the tree is told; the list follows through the tree's folderChanged signal.
    connect(drives_, &DriveBar::volumeChosen, this, [this](const QString& root) { showFolder(root); });
    connect(drives_, &DriveBar::levelUp, this, &TQuillbeck::levelup1Click);

    auto* filterBar = new QToolBar(QStringLiteral("Filterbox"), controlBar4_);
    filterBar->setObjectName(QStringLiteral("ToolBar5"));
    filterBar->setContextMenuPolicy(Qt::PreventContextMenu);
    filterBox_ = new QComboBox(filterBar);
    filterBox_->setObjectName(QStringLiteral("Filterbox2"));
    filterBox_->setEditable(true);
    // The combo box must not add typed text by itself: filterBoxEntered does so, after checking
    // that the mask is new.
    filterBox_->setInsertPolicy(QComboBox::NoInsert);
    filterBox_->setMaximumWidth(145);
    filterBox_->setMinimumWidth(145);
    filterBox_->addItems({QStringLiteral("*.mp3 (Mp3's)"), QStringLiteral("*.wav (Wave's)"),
                          QStringLiteral("*.* (Alles)")});
    filterBox_->setEditText(QStringLiteral("*.mp3 (Mp3's)"));
    filterBox_->setStatusTip(QStringLiteral("Dateifilter"));
    // Lets eventFilter see the field lose the focus, so that a typed mask takes effect without
    // Enter.
    filterBox_->lineEdit()->installEventFilter(this);
    connect(filterBox_->lineEdit(), &QLineEdit::returnPressed, this, &TQuillbeck::filterBoxEntered);
    // activated comes only from the user's choice, not from code that sets the index, so restoring
    // the box does not pass through here.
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
    // Fixes the order, tree at index 0 and list at index 1, which the stretch factors and sizes
    // below rely on.
    splitter_->addWidget(panel1_);
    splitter_->addWidget(list_);
    // When the window gets wider, the tree keeps its width and the list takes the rest.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // The sizes act as proportions: the splitter spreads any missing or extra space over both, so
    // 700 need not be the list's real width.
    splitter_->setSizes({kTreePaneWidth, 700});
    controlBar4_->setCentralWidget(splitter_);

    // The remembered folder lives in a hidden label, as the store expects.
    dirtreedir_ = new QLabel(page);
    dirtreedir_->setObjectName(QStringLiteral("Dirtreedir"));
    dirtreedir_->hide();

    // The model renames through this function. On failure it returns false and writes the reason
    // to error, which must therefore point to a string. If b.mp3 exists, renaming a.mp3 to it
    // fails and both files stay as they are.
    list_->model()->setRenameFunction([](const QString& from, const QString& to, QString* error) {
        // QFile::rename never replaces an existing entry.
        QFile f(from);
        if (f.rename(to))
            return true;
        *error = f.errorString();
        return false;
    });
    connect(list_->model(), &FileListModel::renameFailed, this, [this](const QString& path, const QString& text) {
        // Both texts go into one arg call, which fills the places in a single pass; with two
        // calls, a path containing %2 would be damaged.
        QMessageBox::critical(this, windowTitle(), QStringLiteral("%1\n\n%2").arg(path, text));
    });
    connect(list_, &FileListView::selectItem, this, &TQuillbeck::DateienlisteSelectItemNew);
    // Selection and contents have separate handlers: this one reads the entry again only if
    // another entry now stands for the selection, so typed tag fields survive a re-read of the
    // folder.
    connect(list_, &FileListView::contentsChanged, this, &TQuillbeck::DateienlisteChange);
    connect(list_, &FileListView::executed, this, &TQuillbeck::executeEntry);
    connect(list_, &FileListView::deletePressed, this, &TQuillbeck::deleteSelectedEntries);
    connect(list_, &FileListView::contextMenuAt, this, &TQuillbeck::showListMenu);
    connect(list_, &FileListView::copyRequested, this, &TQuillbeck::copyOrCut);
    connect(list_, &FileListView::pasteRequested, this, &TQuillbeck::pasteFiles);
    connect(list_, &FileListView::filesDropped, this, &TQuillbeck::dropFiles);
    // This connection brings the tree's folder to the list; drive buttons, level up and a
    // handed-over path all depend on it.
    connect(tree_, &ShellTree::folderChanged, this, &TQuillbeck::onTreeFolderChanged);
    // Each click stores the tree's folder in the label, even if the folder stays the same; the
    // list is not touched.
    connect(tree_, &QTreeView::clicked, this, [this] { dirtreedir_->setText(tree_->currentFolder()); });
    connect(tree_, &ShellTree::deletePressed, this, &TQuillbeck::deleteTreeFolder);
    connect(tree_, &ShellTree::propertiesRequested, this, [this] { showProperties(tree_->currentFolder()); });
    // Without this policy the signal connected below would never be emitted.
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, &TQuillbeck::showTreeMenu);
}

// Builds only the frame of the page: a tool-bar strip and an empty area with a layout. The area is
// reached through listStyleArea and the bar through listStyleBar_.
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
    // Given its parent, the layout installs itself on listArea, which owns it from then on; the
    // next line reaches it through layout().
    new QVBoxLayout(listArea);
    listArea->layout()->setContentsMargins(0, 0, 0, 0);
    strip->setCentralWidget(listArea);
    layout->addWidget(strip);
    listStyleBar_ = loadBar;
}

QWidget* TQuillbeck::listStyleArea() const
{
    // Finds the area by the name given in buildListStylePage, and returns null until that has run.
    return findChild<QWidget*>(QStringLiteral("ListStyleArea"));
}

// Creates the pane with the operation pages at the left, and at the right the check box above the
// group with the file details. The pages are left empty, except that the expressions page gets
// tabs of its own.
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
    // Hot keys find these pages by object name, and the numbers in the names do not follow the tab
    // order. A tab may be moved, but a changed name would cut off its hot keys.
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
    // Without stretch the tab control keeps its place at the left, and panel3 takes all the
    // remaining width.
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
    // Each row holds the visible caption, the object name of the caption and that of the value.
    // clearFileInfo empties the values by these last names, so both places must agree.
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
        // Captions contain umlauts and are read as UTF-8; the object names are plain ASCII, for
        // which Latin-1 is enough.
        auto* caption = new QLabel(QString::fromUtf8(row.caption), group);
        caption->setObjectName(QString::fromLatin1(row.captionName));
        auto* value = new QLabel(group);
        value->setObjectName(QString::fromLatin1(row.name));
        // Lets the user mark a value with the mouse and copy it.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    // Message lines without a caption, each across both columns. The six rows above leave r at 6,
    // so they go into rows 6, 7 and 8.
    for (const char* name : {"Label22", "id3v2tag_found", "Label24"}) {
        auto* l = new QLabel(group);
        l->setObjectName(QString::fromLatin1(name));
        grid->addWidget(l, r++, 0, 1, 2);
        // Label24 shows the write-protection notice, hence the red.
        if (l->objectName() == QLatin1String("Label24"))
            l->setStyleSheet(QStringLiteral("color: #b00000;"));
    }
    grid->setColumnStretch(1, 1);
    // r is now 9, an empty row below the last line; it takes the spare height, so the lines stay
    // together at the top.
    grid->setRowStretch(r, 1);
    p3->addWidget(group, 1);
    layout->addWidget(panel3, 1);
}

// The controls inside root that Tab stops at, in the order of the window's
// focus chain (the order each page set for itself).
QList<QWidget*> TQuillbeck::tabStopsWithin(QWidget* root) const
{
    QList<QWidget*> stops;
    // The focus chain is a ring through all widgets of the window. The walk starts at the window
    // and ends on coming back to it, so each widget is seen once; the test stands at the end
    // because the start is also the goal.
    QWidget* w = const_cast<TQuillbeck*>(this);
    do {
        w = w->nextInFocusChain();
        // isAncestorOf is false for root itself, so only controls inside it count. A widget with a
        // focus proxy is left out, as it hands the focus on to another one.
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
    // All stops are collected before the first setTabOrder call below, because that call changes
    // the very chain tabStopsWithin reads.
    order << tabStopsWithin(list_);
    for (int i = 0; i < pageControl1_->count(); ++i)
        order << tabStopsWithin(pageControl1_->widget(i));
    order << rekursiv_;
    // Links neighbours in pairs: A, B, C gives A to B, then B to C. The pairs must go from front
    // to back, as each call places the second widget right after the first.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
}
