#include "platform/desktopentries.h"

#include "platform/desktopentryfile.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// The user's applications folder: $XDG_DATA_HOME/applications.
QString applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
}

QString writeEntry(const QString& name, const QString& text)
{
    const QString folder = applicationsFolder();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Cannot create %1").arg(folder);
    return saveFileWhole(folder + QLatin1Char('/') + name, text.toUtf8());
}

// Only a file of ours is removed; a missing one counts as removed.
QString removeEntry(const QString& name)
{
    QFile file(applicationsFolder() + QLatin1Char('/') + name);
    if (!file.exists() && !QFileInfo(file.fileName()).isSymLink())
        return {};
    return file.remove() ? QString() : file.errorString();
}

class XdgDesktopEntries final : public DesktopEntries {
public:
    explicit XdgDesktopEntries(const QString& programFolder) : folder_(QDir(programFolder).absolutePath()) {}

    bool openWithRegistered() const override
    {
        return QFileInfo::exists(applicationsFolder() + QLatin1Char('/') + openWithEntryName());
    }

    QString registerOpenWith() override
    {
        const QString program = execProgram(folder_ + QStringLiteral("/mp3quillbeck"));
        if (program.isEmpty())
            return unusableFolder();
        return writeEntry(openWithEntryName(), openWithEntryText(program));
    }

    QString unregisterOpenWith() override { return removeEntry(openWithEntryName()); }

    QString writeMenuEntry() override
    {
        const QString uninstaller = folder_ + QStringLiteral("/uninstall");
        if (!QFileInfo(uninstaller).isExecutable())
            return {};
        const QString program = execProgram(folder_ + QStringLiteral("/mp3quillbeck"));
        if (program.isEmpty())
            return unusableFolder();
        return writeEntry(menuEntryName(), menuEntryText(program, execProgram(uninstaller)));
    }

    QString removeMenuEntry() override { return removeEntry(menuEntryName()); }

private:
    QString unusableFolder() const
    {
        return QStringLiteral("The program folder's name cannot be written into a desktop entry: %1").arg(folder_);
    }

    QString folder_;
};

} // namespace

std::unique_ptr<DesktopEntries> userDesktopEntries(const QString& programFolder)
{
    return std::make_unique<XdgDesktopEntries>(programFolder);
}

} // namespace platform
