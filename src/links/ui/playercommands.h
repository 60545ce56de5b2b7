#pragma once
// The commands of the menu "Datei > Winamp" and the tool bar "Winamp Remote":
// Play1, Pause1, Stop1, letztes1 and nchstes1.
#include <QObject>
#include <QStringList>

class PageHost;

class PlayerCommands : public QObject {
    Q_OBJECT
public:
    explicit PlayerCommands(PageHost& host);

    // "Play": the selected files of the Explorer-style list, or the entries
    // of the list-style list, in list order.
    void winampClick();

public slots:
    // Plays files in their order: the hook for the list-style list's "Play"
    // and double-click.
    void playFiles(const QStringList& files);

private:
    PageHost& host_;
};
