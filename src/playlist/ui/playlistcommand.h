#pragma once
// The command "Playlist erzeugen" (Playlisterzeugen1, tool button playlist):
// the playlist of the files chosen in the Explorer-style list, saved where
// the user says.
#include <QObject>

class PageHost;

class PlaylistCommand : public QObject {
    Q_OBJECT
public:
    // Binds the command; lives as long as the window's page signals.
    explicit PlaylistCommand(PageHost& host);

    void playlistclick();
    // The file the save dialog offers: "<shown folder>.m3u" in that folder.
    QString proposedPath() const;

private:
    PageHost& host_;
};
