#pragma once
// The command "Joliet kompatibel machen" (Jolietkompatibelmachen1, tool
// button joliet_comp): shortens the long names among the files chosen in the
// Explorer-style list, also while the page "List-Style" is showing.
#include <QObject>

class PageHost;

class JolietCommand : public QObject {
    Q_OBJECT
public:
    // Binds the command; lives as long as the window's page signals.
    explicit JolietCommand(PageHost& host);

    void Jolietkompatibelmachen1Click();

private:
    PageHost& host_;
};
