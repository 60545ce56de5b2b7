/*
 * Lets one hot key run the command of whichever inner tab is showing, and falls back to the page
 * that registered it.
 */
#include "rename/ui/expressionhotkey.h"

#include "filelist/ui/pagehost.h"

#include <QPointer>
#include <QTabWidget>

namespace {

const QString kInnerTabs = QStringLiteral("PageControlEx1");

QTabWidget* innerTabs(PageHost& host, QWidget* page)
{
    // The nearest enclosing tab widget wins; the search through the whole window covers a page
    // that sits outside it.
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w); tabs && tabs->objectName() == kInnerTabs)
            return tabs;
    QWidget* window = host.dialogParent();
    return window ? window->findChild<QTabWidget*>(kInnerTabs) : nullptr;
}

} // namespace

void bindExpressionHotKey(PageHost& host, ExpressionTabPage* page)
{
    // The stored command can outlive the page, so it holds a QPointer, which turns null when the
    // page is deleted.
    QPointer<ExpressionTabPage> self(page);
    host.setHotKeyCommand(7, [&host, self] {
        if (!self)
            return;
        if (QTabWidget* tabs = innerTabs(host, self)) {
            if (QWidget* current = tabs->currentWidget()) {
                auto* showing = qobject_cast<ExpressionTabPage*>(current);
                if (!showing)
                    showing = current->findChild<ExpressionTabPage*>();
                if (showing) {
                    showing->runCommand();
                    return;
                }
            }
        }
        self->runCommand();
    });
}
