#include "install/uninstallworker.h"

#include "config/programlayout.h"
#include "platform/desktopentries.h"
#include "platform/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace install {

namespace {

const char* const kProgramFiles[] = {"mp3quillbeck", QUILLBECK_KEYCHAIN_MODULE, "history.txt", "*.qlp"};
const char* const kSettingsFiles[] = {"mp3quillbeck.ini", "*.oxn", "*.rex"};

// Files (and links) of folder whose names match pattern exactly; folders
// that happen to match are no files of ours.
QStringList matching(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    dir.setNameFilters({pattern});
    dir.setSorting(QDir::Name);
    QStringList paths;
    for (const QString& name : dir.entryList()) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (!info.isDir() || info.isSymLink())
            paths << path;
    }
    return paths;
}

void trashRows(const QString& folder, const char* const* rows, size_t count, UninstallReport& report)
{
    for (size_t i = 0; i < count; ++i) {
        for (const QString& path : matching(folder, QString::fromLatin1(rows[i]))) {
            QString error;
            if (platform::moveToTrash(path, &error))
                report.removed << path;
            else
                report.failed << path + QStringLiteral(": ") + error;
        }
    }
}

// The manifest's lines are checked as text; a symbolic link to a folder on
// the way would still lead out of the prefix. The folder holding the entry,
// resolved on the file system, must lie inside the resolved prefix.
bool folderStaysInside(const QString& path, const QString& realPrefix)
{
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    return !realPrefix.isEmpty() && !folder.isEmpty()
           && (folder == realPrefix || folder.startsWith(realPrefix + QLatin1Char('/')));
}

void removeListed(const UninstallPlace& place, UninstallReport& report)
{
    // Without its prefix a manifest could lead anywhere.
    QFile file(place.manifest);
    if (place.manifest.isEmpty() || place.prefix.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // A manifest is a short list; a huge one is no manifest of ours.
    const QByteArray text = file.read(4 * 1024 * 1024);
    file.close();
    const QString prefix = QDir::cleanPath(place.prefix);
    // A list under the root or the home folder could name anything of the
    // user's or the system's; such a prefix is no installation of ours.
    if (prefix == QLatin1String("/") || prefix == QDir::cleanPath(QDir::homePath())) {
        report.failed << place.manifest + QStringLiteral(": the installation's prefix ") + prefix
                             + QStringLiteral(" is too wide to remove files by a list; nothing listed was removed");
        return;
    }
    const QString realPrefix = QFileInfo(prefix).canonicalFilePath();
    const qsizetype failedBefore = report.failed.size();
    const QString self = QFileInfo(place.self).absoluteFilePath();
    for (const QString& path : manifestFiles(QString::fromUtf8(text), prefix)) {
        if (path == self || path == QFileInfo(place.manifest).absoluteFilePath())
            continue; // both go last
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (!folderStaysInside(path, realPrefix)) {
            report.failed << path + QStringLiteral(": a folder on its way is a link out of the installation; left alone");
            continue;
        }
        QFile f(path);
        if (f.remove())
            report.removed << path;
        else
            report.failed << path + QStringLiteral(": ") + f.errorString();
    }
    // A list that could not be followed to its end stays for another run.
    if (report.failed.size() > failedBefore)
        return;
    QFile manifest(place.manifest);
    if (manifest.remove())
        report.removed << place.manifest;
}

// The install's folders named after the program (share/mp3quillbeck,
// lib/mp3quillbeck, libexec/mp3quillbeck) go when nothing is left in them;
// the prefix's other folders are shared with other programs and stay.
void removeEmptyOwnFolders(const QStringList& removed, const QString& prefix)
{
    if (prefix.isEmpty())
        return;
    const QString root = QDir::cleanPath(prefix) + QLatin1Char('/');
    for (const QString& path : removed) {
        const QString folder = QFileInfo(path).absolutePath();
        if (folder.startsWith(root) && QFileInfo(folder).fileName() == QLatin1String("mp3quillbeck"))
            QDir().rmdir(folder);
    }
}

} // namespace

QStringList manifestFiles(const QString& manifestText, const QString& prefix)
{
    const QString root = QDir::cleanPath(prefix) + QLatin1Char('/');
    QStringList paths;
    for (const QString& raw : manifestText.split(QLatin1Char('\n'))) {
        const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        if (line.isEmpty() || !QDir::isAbsolutePath(line) || QDir::cleanPath(line) != line)
            continue;
        if (!line.startsWith(root))
            continue;
        if (QFileInfo(line).isDir() && !QFileInfo(line).isSymLink())
            continue;
        paths << line;
    }
    return paths;
}

UninstallPlace placeOf(const QString& uninstallerPath)
{
    const QFileInfo self(uninstallerPath);
    const ProgramLayout layout = programLayout(self.absolutePath());
    UninstallPlace place;
    place.self = self.absoluteFilePath();
    place.programFolder = layout.programFolder;
    place.settingsFolder = settingsFolderOf(layout);
    if (layout.installed) {
        place.prefix = layout.prefix;
        place.manifest = layout.shareFolder + QStringLiteral("/install-manifest.txt");
    }
    return place;
}

UninstallReport runUninstall(const UninstallPlace& place, UninstallQuestions& questions,
                             platform::DesktopEntries& entries)
{
    UninstallReport report;
    if (!questions.reallyUninstall())
        return report;
    report.ran = true;
    for (const QString& error : {entries.removeMenuEntry(), entries.unregisterOpenWith()})
        if (!error.isEmpty())
            report.failed << error;
    // Beside the programs (a build tree, an unpacked folder) these names are
    // the program's own; in an installation's bin/ the manifest names the
    // program's files, and a history or pack there is the user's.
    if (place.prefix.isEmpty())
        trashRows(place.programFolder, kProgramFiles, std::size(kProgramFiles), report);
    if (questions.alsoSettings())
        trashRows(place.settingsFolder, kSettingsFiles, std::size(kSettingsFiles), report);
    removeListed(place, report);
    questions.done();
    // A running program may remove its own file here: no helper script has
    // to wait for it to end.
    QFile me(place.self);
    if (me.exists() && me.remove())
        report.removed << place.self;
    removeEmptyOwnFolders(report.removed, place.prefix);
    return report;
}

} // namespace install
