#pragma once
// Hot key 7 ("Expression's ausführen:") serves both inner tabs of the tab
// "Expression's": it runs the command of the inner tab that shows. Each page
// of that tab derives from ExpressionTabPage and registers the same dispatch,
// so the order in which the pages are installed does not matter.
#include <QWidget>

class PageHost;

class ExpressionTabPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // "Ausführen" or "Umbenennen" of the page.
    virtual void runCommand() = 0;
};

// Gives hot key 7 the dispatch; without the inner tab widget (a page shown on
// its own) the hot key runs the page's own command.
void bindExpressionHotKey(PageHost& host, ExpressionTabPage* page);
