/*
 * Turns the mounts Qt reports into a sorted volume list. Each ready mount goes through volumeKind,
 * which decides by file system type and device name first and asks sysfs about the disk when those
 * settle nothing. No state is kept between calls.
 */
#include "platform/volumes.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace platform {
namespace {

// Whole-disk name of a partition device: /dev/sdb1 -> sdb, /dev/mmcblk0p1 -> mmcblk0.
QString diskName(const QByteArray& device)
{
    QString name = QFileInfo(QString::fromLocal8Bit(device)).fileName();
    // Disk names that end in a digit set the partition off with a "p", so nvme0n1p2 becomes
    // nvme0n1. Stripping digits as below would leave "nvme0n1p". A whole disk such as nvme0n1 has
    // no "p" and stays as it is.
    if (name.startsWith(QLatin1String("mmcblk")) || name.startsWith(QLatin1String("nvme"))) {
        const qsizetype p = name.lastIndexOf(QLatin1Char('p'));
        if (p > 4)
            name.truncate(p);
        return name;
    }
    while (!name.isEmpty() && name.back().isDigit())
        name.chop(1);
    return name;
}

bool isRemovableDisk(const QByteArray& device)
{
    // Sources that are not device nodes have no entry under /sys/block.
    if (!device.startsWith("/dev/"))
        return false;
    QFile f(QStringLiteral("/sys/block/%1/removable").arg(diskName(device)));
    // If the sysfs file is missing or unreadable, the answer is no and volumeKind falls back to
    // Fixed.
    return f.open(QIODevice::ReadOnly) && f.read(1) == "1";
}

} // namespace

VolumeKind volumeKind(const QByteArray& fileSystemType, const QByteArray& device)
{
    const QByteArray t = fileSystemType.toLower();
    if (t == "tmpfs" || t == "ramfs")
        return VolumeKind::RamDisk;
    if (t == "iso9660" || t == "udf" || device.startsWith("/dev/sr") || device.startsWith("/dev/cdrom"))
        return VolumeKind::Optical;
    static const QByteArray network[] = {"nfs", "nfs4", "cifs", "smbfs", "smb3", "sshfs", "fuse.sshfs",
                                         "davfs", "fuse.davfs2", "9p", "afs", "ceph", "glusterfs"};
    for (const QByteArray& n : network)
        if (t == n)
            return VolumeKind::Network;
    return isRemovableDisk(device) ? VolumeKind::Removable : VolumeKind::Fixed;
}

QList<Volume> mountedVolumes()
{
    QList<Volume> out;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady())
            continue;
        Volume v;
        v.rootPath = s.rootPath();
        // fileName() of "/" is empty, so the root needs its own label.
        v.label = v.rootPath == QLatin1String("/") ? QStringLiteral("/") : QFileInfo(v.rootPath).fileName();
        v.kind = volumeKind(s.fileSystemType(), s.device());
        out.append(v);
    }
    std::sort(out.begin(), out.end(), [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
    return out;
}

} // namespace platform
