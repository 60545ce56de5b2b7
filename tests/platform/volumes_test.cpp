// The drive bar's volumes: the kind each mount stands for, and a RAM disk
// mounted for the test that comes and goes with its own button.
#include "filelist/ui/drivebar.h"
#include "platform/volumes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using platform::VolumeKind;

namespace {

// A tmpfs mounted at a folder for the guard's lifetime (root only).
class MountedRamDisk {
public:
    // A failed mount does not throw: the caller has to ask mounted(). The path is encoded once, so
    // that mounting and unmounting use the same bytes.
    explicit MountedRamDisk(const QString& at) : at_(QFile::encodeName(at))
    {
        QDir().mkpath(at);
        mounted_ = ::mount("tmpfs", at_.constData(), "tmpfs", 0, "size=1m") == 0;
        // errno is read straight after the failed call, before another call can overwrite it.
        if (!mounted_)
            error_ = std::strerror(errno);
    }
    ~MountedRamDisk() { unmount(); }
    // A copy would be a second owner of the same mount, and both would try to unmount it.
    MountedRamDisk(const MountedRamDisk&) = delete;
    MountedRamDisk& operator=(const MountedRamDisk&) = delete;

    bool mounted() const { return mounted_; }
    std::string error() const { return error_; }
    // MNT_DETACH takes the mount out of the tree even while something still uses it. Returns true
    // as well when nothing is mounted, so the destructor may follow an explicit call; after a
    // failure mounted_ stays true and the destructor tries again.
    bool unmount()
    {
        if (mounted_ && ::umount2(at_.constData(), MNT_DETACH) == 0)
            mounted_ = false;
        return !mounted_;
    }

private:
    QByteArray at_;
    bool mounted_ = false;
    std::string error_;
};

// The pointer leads into the caller's list and holds only while that list lives unchanged. Null
// when no volume has this root.
const platform::Volume* volumeAt(const QList<platform::Volume>& volumes, const QString& root)
{
    const auto it = std::find_if(volumes.begin(), volumes.end(), [&](const auto& v) { return v.rootPath == root; });
    return it == volumes.end() ? nullptr : &*it;
}

QAction* buttonNamed(const DriveBar& bar, const QString& text)
{
    for (QAction* a : bar.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

// Type and device both count: a loop device is optical through iso9660, ext4 is optical through
// /dev/sr0. The type is compared without regard to case, and a device written like a share does
// not turn btrfs into a network volume.
TEST(Volumes, TheKindFollowsTheFileSystemTypeAndDevice)
{
    const struct {
        const char* type;
        const char* device;
        VolumeKind kind;
    } cases[] = {
        {"tmpfs", "tmpfs", VolumeKind::RamDisk},       {"ramfs", "none", VolumeKind::RamDisk},
        {"TMPFS", "tmpfs", VolumeKind::RamDisk},       {"iso9660", "/dev/loop3", VolumeKind::Optical},
        {"udf", "/dev/loop3", VolumeKind::Optical},    {"ext4", "/dev/sr0", VolumeKind::Optical},
        {"nfs4", "server:/music", VolumeKind::Network}, {"cifs", "//server/music", VolumeKind::Network},
        {"fuse.sshfs", "me@server:", VolumeKind::Network}, {"9p", "share", VolumeKind::Network},
        // No such disk under /sys/block: nothing says it is removable.
        {"ext4", "/dev/nosuchdisk1", VolumeKind::Fixed}, {"btrfs", "server:/x", VolumeKind::Fixed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::volumeKind(c.type, c.device), c.kind) << c.type << " " << c.device;
}

TEST(Volumes, AMountedRamDiskGetsAButtonThatGoesThere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a RAM disk needs root";
    // Declared before the disk and so destroyed after it: the mount is gone before the temporary
    // folder is removed.
    QTemporaryDir tmp;
    const QString root = tmp.path() + QStringLiteral("/Ram Disk");
    MountedRamDisk disk(root);
    ASSERT_TRUE(disk.mounted()) << disk.error();

    const QList<platform::Volume> volumes = platform::mountedVolumes();
    const platform::Volume* v = volumeAt(volumes, root);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->label, QStringLiteral("Ram Disk"));
    EXPECT_EQ(v->kind, VolumeKind::RamDisk);
    EXPECT_TRUE(std::is_sorted(volumes.begin(), volumes.end(),
                               [](const auto& a, const auto& b) { return a.rootPath < b.rootPath; }));

    // Made after mounting, so the button has to be there without a call to refreshVolumes(). The
    // icon function returns an empty icon, as only text, tooltip and signal matter here.
    DriveBar bar([](int) { return QIcon(); });
    QAction* button = buttonNamed(bar, QStringLiteral("Ram Disk"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), root + QStringLiteral(" (RAM-Laufwerk)"));
    // The spy has to be connected before the trigger, as it records only what is emitted later.
    QSignalSpy chosen(&bar, &DriveBar::volumeChosen);
    button->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().toString(), root);

    // Unmounted, it is gone from the list and from the bar.
    ASSERT_TRUE(disk.unmount());
    // The earlier list is a snapshot that still holds the disk, so the volumes are asked for
    // again.
    EXPECT_EQ(volumeAt(platform::mountedVolumes(), root), nullptr);
    bar.refreshVolumes();
    EXPECT_EQ(buttonNamed(bar, QStringLiteral("Ram Disk")), nullptr);
}
