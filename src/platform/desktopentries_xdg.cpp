#include "platform/desktopentries.h"

#include "platform/defaultapp.h"
#include "platform/desktopentryfile.h"
#include "platform/mimeapps.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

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

// Launchers take the MIME types of the folder's entries from its cache,
// which update-desktop-database builds; without the tool there is no cache
// to keep in step, and the desktop reads the entries themselves. A cache
// that could not be refreshed leaves the entry written all the same.
QString mimeCache()
{
    return applicationsFolder() + QStringLiteral("/mimeinfo.cache");
}

void refreshDesktopDatabase()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (tool.isEmpty())
        return;
    QProcess process;
    process.start(tool, {QStringLiteral("-q"), applicationsFolder()});
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished(1000);
}

// Where the user never chose a default for a type, the application the
// desktop opens it with now becomes the user's choice: an entry in the
// user's own folder is found before the system's, and would otherwise be
// taken as the default.
QString keepCurrentDefaults()
{
    for (const QString& type : openWithMimeTypes()) {
        if (!chosenDesktopEntry(type).isEmpty())
            continue;
        const QString current = currentDefaultEntryId(type);
        if (current.isEmpty() || current == openWithEntryName())
            continue;
        if (const QString error = setUserDefaultApplication(type, current + QLatin1Char(';')); !error.isEmpty())
            return error;
    }
    return {};
}

bool namesOurEntry(const QString& ids)
{
    return ids.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(openWithEntryName());
}

class XdgDesktopEntries final : public DesktopEntries {
public:
    XdgDesktopEntries(const QString& programFolder, const QString& uninstaller)
        : folder_(QDir(programFolder).absolutePath()), uninstaller_(QFileInfo(uninstaller).absoluteFilePath())
    {
    }

    bool openWithRegistered() const override
    {
        return QFileInfo::exists(applicationsFolder() + QLatin1Char('/') + openWithEntryName());
    }

    QString registerOpenWith() override
    {
        const QString program = execProgram(folder_ + QStringLiteral("/mp3quillbeck"));
        if (program.isEmpty())
            return unusableFolder();
        // An entry from before is taken away first, so that it is not what
        // the desktop reports as the default to keep.
        if (openWithRegistered()) {
            if (const QString error = removeEntry(openWithEntryName()); !error.isEmpty())
                return error;
            if (QFileInfo::exists(mimeCache()))
                refreshDesktopDatabase();
        }
        if (const QString error = keepCurrentDefaults(); !error.isEmpty())
            return error;
        const QString error = writeEntry(openWithEntryName(), openWithEntryText(program));
        refreshDesktopDatabase();
        return error;
    }

    QString unregisterOpenWith() override
    {
        QString error = removeEntry(openWithEntryName());
        for (const QString& type : openWithMimeTypes()) {
            const QString ids = userDefaultApplication(type);
            if (!namesOurEntry(ids))
                continue;
            QStringList rest = ids.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            rest.removeAll(openWithEntryName());
            const QString failed =
                setUserDefaultApplication(type, rest.isEmpty() ? QString() : rest.join(QLatin1Char(';')) + QLatin1Char(';'));
            if (error.isEmpty())
                error = failed;
        }
        // Without a cache there is nothing that could still name the entry.
        if (QFileInfo::exists(mimeCache()))
            refreshDesktopDatabase();
        return error;
    }

    QString makeDefault() override
    {
        if (!openWithRegistered())
            if (const QString error = registerOpenWith(); !error.isEmpty())
                return error;
        for (const QString& type : openWithMimeTypes())
            if (const QString error = setUserDefaultApplication(type, openWithEntryName() + QLatin1Char(';'));
                !error.isEmpty())
                return error;
        return {};
    }

    bool isDefault() const override
    {
        const QStringList types = openWithMimeTypes();
        return std::any_of(types.cbegin(), types.cend(),
                           [](const QString& type) { return namesOurEntry(userDefaultApplication(type)); });
    }

    QString writeMenuEntry() override
    {
        if (!QFileInfo(uninstaller_).isExecutable())
            return {};
        const QString program = execProgram(folder_ + QStringLiteral("/mp3quillbeck"));
        const QString uninstaller = execProgram(uninstaller_);
        if (program.isEmpty() || uninstaller.isEmpty())
            return unusableFolder();
        return writeEntry(menuEntryName(), menuEntryText(program, uninstaller));
    }

    QString removeMenuEntry() override { return removeEntry(menuEntryName()); }

private:
    QString unusableFolder() const
    {
        return QStringLiteral("The program folder's name cannot be written into a desktop entry: %1").arg(folder_);
    }

    QString folder_;
    QString uninstaller_;
};

} // namespace

std::unique_ptr<DesktopEntries> userDesktopEntries(const QString& programFolder, const QString& uninstaller)
{
    return std::make_unique<XdgDesktopEntries>(programFolder, uninstaller);
}

} // namespace platform
