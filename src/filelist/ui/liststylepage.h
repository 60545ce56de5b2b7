#pragma once
// The page "List-Style": the list mylistview1 in the area the window keeps
// for it, the buttons of "Loadbar" and the file dialogs behind them. The
// window reaches the list through PageHost::setListStyleList.
#include <QObject>

class PageHost;
class QWidget;
class Tmylistview;

class ListStylePage : public QObject {
    Q_OBJECT
public:
    ListStylePage(PageHost& host, QWidget* area);

    Tmylistview* list() const { return list_; }

    // "Datei laden..." (ToolButton8), "Datein laden", Ins.
    void ToolButton8Click();
    // "Playlist laden..." (ToolButton5).
    void ToolButton5Click();

private:
    PageHost& host_;
    Tmylistview* list_;
};
