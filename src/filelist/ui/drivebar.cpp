/*
 * Builds a tool bar with a level-up button followed by the mounted volumes, and turns clicks into
 * signals; it changes no folder itself. The constructor adds the fixed button and then runs
 * refreshVolumes, which can run again later and replaces just the volume buttons. levelUpPath
 * stands apart: it works on the text of a path and does not touch the disk.
 */
#include "filelist/ui/drivebar.h"

#include "platform/volumes.h"

#include <QDir>
#include <QToolButton>

namespace {
constexpr int kDriveImageBase = 18;
constexpr int kLevelUpImage = 19;

QString kindName(platform::VolumeKind k)
{
    switch (k) {
    case platform::VolumeKind::Removable: return QStringLiteral("Wechseldatenträger");
    case platform::VolumeKind::Fixed: return QStringLiteral("Festplatte");
    case platform::VolumeKind::Network: return QStringLiteral("Netzlaufwerk");
    case platform::VolumeKind::Optical: return QStringLiteral("CD-Laufwerk");
    case platform::VolumeKind::RamDisk: return QStringLiteral("RAM-Laufwerk");
    }
    return {};
}
} // namespace

QString levelUpPath(const QString& path)
{
    const QChar sep = QDir::separator();
    QString p = path;
    // Only a path longer than its root moves up.
    if (p.size() <= 1)
        return p;
    // "/music/album/" becomes "/music/album" here; the last separator is then at 6, and left(7)
    // gives "/music/".
    while (p.size() > 1 && p.endsWith(sep))
        p.chop(1);
    const qsizetype cut = p.lastIndexOf(sep);
    if (cut < 0)
        return path;
    return p.left(cut + 1);
}

DriveBar::DriveBar(std::function<QIcon(int)> image, QWidget* parent)
    : QToolBar(QStringLiteral("Drives"), parent), image_(std::move(image))
{
    setObjectName(QStringLiteral("ToolBar4"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    levelUp_ = addAction(image_(kLevelUpImage), QString());
    levelUp_->setObjectName(QStringLiteral("levelup1"));
    levelUp_->setToolTip(QStringLiteral("Level up"));
    levelUp_->setStatusTip(QStringLiteral("Level up"));
    if (auto* b = qobject_cast<QToolButton*>(widgetForAction(levelUp_)))
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(levelUp_, &QAction::triggered, this, &DriveBar::levelUp);
    refreshVolumes();
}

void DriveBar::refreshVolumes()
{
    for (QAction* a : volumes_) {
        // removeAction takes the button off the bar but does not free the action. deleteLater
        // frees it once the event loop runs again, so a refresh started from the action's own
        // signal does not destroy its sender.
        removeAction(a);
        a->deleteLater();
    }
    volumes_.clear();
    for (const platform::Volume& v : platform::mountedVolumes()) {
        // The picture is found by the number of the kind, so the order of VolumeKind and that of
        // the image list must agree.
        QAction* a = addAction(image_(kDriveImageBase + int(v.kind)), v.label);
        const QString tip = QStringLiteral("%1 (%2)").arg(v.rootPath, kindName(v.kind));
        a->setToolTip(tip);
        a->setStatusTip(tip);
        const QString root = v.rootPath;
        connect(a, &QAction::triggered, this, [this, root] { emit volumeChosen(root); });
        volumes_.append(a);
    }
}
