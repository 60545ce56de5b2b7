#pragma once
// The mounted volumes that stand in for drive letters.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

enum class VolumeKind { Removable = 2, Fixed = 3, Network = 4, Optical = 5, RamDisk = 6 };

struct Volume {
    QString rootPath; // the mount point
    QString label;    // short text for the button
    VolumeKind kind = VolumeKind::Fixed;
};

// The kind of a volume from its file system type and device.
VolumeKind volumeKind(const QByteArray& fileSystemType, const QByteArray& device);
// Mounted, ready volumes in mount-point order.
QList<Volume> mountedVolumes();

} // namespace platform
