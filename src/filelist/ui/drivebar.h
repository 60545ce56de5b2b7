#pragma once
// The tool bar "ToolBar4" (Drives): the level-up button and one button per
// mounted volume, each with the picture of its kind and a short label.
#include <QToolBar>

#include <functional>

class DriveBar : public QToolBar {
    Q_OBJECT
public:
    // image gives the picture for an image-list index.
    DriveBar(std::function<QIcon(int)> image, QWidget* parent = nullptr);
    // Rebuilds the volume buttons.
    void refreshVolumes();
    QAction* levelUpAction() const { return levelUp_; }

signals:
    void volumeChosen(const QString& rootPath);
    void levelUp();

private:
    std::function<QIcon(int)> image_;
    QAction* levelUp_;
    QList<QAction*> volumes_;
};

// The level-up target: the path without its last component, with a trailing
// separator; a root stays where it is. "/music/album" gives "/music/".
QString levelUpPath(const QString& path);
