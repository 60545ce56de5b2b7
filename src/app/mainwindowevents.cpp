// The main window's events: hot keys, help, showing and closing.
#include "app/renamer.h"

#include "app/messageboxprompt.h"
#include "app/operationpages.h"
#include "config/hotkey.h"
#include "config/ui/formstorage.h"
#include "filelist/ui/filelistview.h"
#include "filelist/ui/shelltree.h"
#include "undo/ui/undoservices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusTipEvent>

namespace {

// Page of each hot key, in the order they are checked.
const char* const kHotKeyPages[9] = {"TabSheet3", "TabSheet4", "TabSheet4", "TabSheet4", "TabSheet4",
                                     "TabSheet1", "TabSheet2", "TabSheet5", "TabSheet5"};

} // namespace

bool TQuillbeck::event(QEvent* e)
{
    // Controls without a handler of their own pass their status tips up to the window, so one
    // label serves them all.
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
    // Leaving the mask field applies the typed text, just as Enter does.
    if (e->type() == QEvent::FocusOut && watched == filterBox_->lineEdit()) {
        auto* fe = static_cast<QFocusEvent*>(e);
        // Opening a popup also takes the focus, but the user has not finished with the field yet.
        if (fe->reason() != Qt::PopupFocusReason)
            filterBoxEntered();
    }
    // Once closeEvent has set closing_, no key starts a command any more.
    if (e->type() == QEvent::KeyPress && !closing_) {
        // The window sees every key before its controls. A hot key is
        // consumed, so a key going up the parents is never handled twice.
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys typed in a dialog belong to another window and must not switch pages behind it.
        if (w && w->window() == this) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (handleHotKey(key->key(), key->modifiers()))
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// The first press brings the key's page to the front, and a press with that page already there
// runs the command. With TabSheet3 in front, the key of slot 1 shows TabSheet4; pressed again, it
// calls hotKeyCommands_[1].
bool TQuillbeck::handleHotKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Checked before the configured keys, so plain F1 opens the help even if a slot holds the same
    // key.
    if (key == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        showHelp();
        return true;
    }
    const int pressed = hotkey::fromKeyPress(key, modifiers);
    // Leaving here on 0 also keeps a slot that holds 0 from ever matching.
    if (pressed == 0)
        return false;
    bool acted = false;
    for (int i = 0; i < 9; ++i) {
        if (options_.hotKeys[i] != pressed)
            continue;
        // Set even if the slot has no command, so a configured key is consumed and does not reach
        // the control. The loop goes on, so slots sharing a key act one after the other.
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
    // Show events come again whenever the window reappears; the stored state may be restored only
    // the first time.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TQuillbeck::FormShow()
{
    // Must come first: it fills dirtreedir_, which the start argument may then replace before the
    // folder is shown.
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
    // Saved while the list still has its folder and columns. The result is not used, so closing
    // goes on even if nothing was written.
    if (command(QStringLiteral("saveonexit1"))->isChecked())
        saveparam();
    emit aboutToClose();
    undo_->atExit();
    // Set before the selection is cleared: the selection handlers return at once when closing_ is
    // set, so the pages are not updated during the shutdown.
    closing_ = true;
    list_->clearSelection();
    e->accept();
}
