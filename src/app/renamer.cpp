// The main window: its creation and the services it offers the pages.
#include "app/renamer.h"

#include "app/images.h"
#include "app/messageboxprompt.h"
#include "config/messagetable.h"
#include "app/operationpages.h"
#include "app/statusprogress.h"
#include "config/centeronscreen.h"
#include "config/ui/formstorage.h"
#include "filelist/ui/filelistview.h"
#include "undo/ui/undoservices.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QStatusTipEvent>
#include <QVBoxLayout>

// FormCreate() runs in the body, after the initialisers, because it already uses the options, the
// messages and the splash hook.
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
    // The filter goes first, so that no application event reaches eventFilter() while the members
    // below are being deleted.
    qApp->removeEventFilter(this);
    delete progress_;
    delete prompt_;
}

void TQuillbeck::setSplashText(const QString& text)
{
    if (splashText_)
        splashText_(text);
}

// The order matters. progress(), prompt() and undo() dereference their pointers, so these objects
// exist before the pages are created. The commands come before the pages as well, because
// bindCommand() does nothing for a name it can't find.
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
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
    applyLongNameMarking();
    clearFileInfo();
    qApp->installEventFilter(this);
}

// --- services -------------------------------------------------------------------

void TQuillbeck::setOptions(const Options& options)
{
    options_ = options;
    applyLongNameMarking();
}

void TQuillbeck::applyLongNameMarking()
{
    // For example 0x00FF8000 gives red 0, green 128 and blue 255. With marking off, an invalid
    // QColor is passed instead.
    const int c = options_.jolietColor;
    // Stored as 0x00BBGGRR.
    list_->model()->setLongNameColor(options_.markJoliet ? QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)
                                                         : QColor());
}

QString TQuillbeck::message(int index) const
{
    // An index outside the table gives an empty string.
    return messages_.value(index);
}

void TQuillbeck::setMessages(const QStringList& texts)
{
    messages_ = texts;
    // A short list is filled up from the defaults at the same positions: after 10 given texts, the
    // next one added is default number 10, counted from 0. A longer list is not cut.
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
    // The layout is made for the first page of a sheet; a further page goes below it.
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
    // Connections add up: binding a name twice runs both functions on each trigger.
    connect(a, &QAction::triggered, this, [run] { run(); });
    a->setEnabled(true);
}

void TQuillbeck::setHotKeyCommand(int hotKey, std::function<void()> run)
{
    // Keys 1 to 9 use slots 0 to 8; other numbers are ignored.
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
    // Only the first of the list's filters counts, and no filter means every file.
    const QStringList filters = list_->filters();
    return FileMask(filters.isEmpty() ? QStringLiteral("*.*") : filters.first());
}
