/*
 * Creates folders, copies and moves files, and translates between the clipboard and a list of
 * paths. On a copy or cut, clipboardData() packs the paths together with the cut flag; on a paste,
 * clipboardFiles() unpacks them and pasteInto() works through the result. There freeName() picks a
 * target name not in use and copyTree() does the copying. Failures are gathered as texts, so one
 * failing item does not stop the others.
 */
#include "filelist/fileoperations.h"

#include "config/appfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {
const QString kGnomeCopied = QStringLiteral("x-special/gnome-copied-files");
const QString kKdeCut = QStringLiteral("application/x-kde-cutselection");

// With n = 2, "song.tar.gz" becomes "song (2).tar.gz". Folders pass keepSuffix as false, so
// "Vol.1" becomes "Vol.1 (2)".
QString numbered(const QString& name, int n, bool keepSuffix)
{
    const QFileInfo info(name);
    const QString suffix = keepSuffix ? info.completeSuffix() : QString();
    const QString stem = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    return QStringLiteral("%1 (%2)").arg(stem).arg(n) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

bool copyTree(const QString& from, const QString& to, QStringList& failures)
{
    const QFileInfo info(from);
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir().mkdir(to)) {
            failures.append(QStringLiteral("%1: Ordner kann nicht angelegt werden").arg(to));
            return false;
        }
        // The recursive call stands before "&& ok", so the remaining entries are still copied
        // after one has failed.
        bool ok = true;
        const QDir dir(from);
        for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            ok = copyTree(withBackslash(from) + name, withBackslash(to) + name, failures) && ok;
        return ok;
    }
    QFile f(from);
    if (!f.copy(to)) {
        failures.append(QStringLiteral("%1: %2").arg(from, f.errorString()));
        return false;
    }
    return true;
}
} // namespace

QString createNewFolder(const QString& folder, const QString& base, QString* error)
{
    QDir dir(folder);
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(n);
        // exists() follows links, so a link with a missing target needs the second test to count
        // as taken.
        if (QFileInfo::exists(dir.filePath(name)) || QFileInfo(dir.filePath(name)).isSymLink())
            continue;
        if (dir.mkdir(name))
            return withBackslash(folder) + name;
        // If the name exists now, something else created it in the meantime and the next number is
        // tried. Otherwise the folder cannot be created at all.
        if (!QFileInfo::exists(dir.filePath(name))) {
            if (error)
                *error = QStringLiteral("Ordner \"%1\" kann nicht angelegt werden.").arg(dir.filePath(name));
            return {};
        }
    }
    if (error)
        *error = QStringLiteral("Kein freier Name für \"%1\".").arg(base);
    return {};
}

ClipboardFiles clipboardFiles(const QMimeData* data)
{
    ClipboardFiles out;
    if (!data)
        return out;
    QList<QUrl> urls = data->urls();
    if (data->hasFormat(kGnomeCopied)) {
        const QList<QByteArray> lines = data->data(kGnomeCopied).split('\n');
        if (!lines.isEmpty()) {
            out.cut = lines.first().trimmed() == "cut";
            // The lines after the first hold the URLs; they are needed only if the data offers no
            // URL list.
            if (urls.isEmpty())
                for (qsizetype i = 1; i < lines.size(); ++i)
                    if (!lines.at(i).trimmed().isEmpty())
                        urls.append(QUrl::fromEncoded(lines.at(i).trimmed()));
        }
    }
    // Where this format is present, it overrides the flag read above.
    if (data->hasFormat(kKdeCut))
        out.cut = data->data(kKdeCut).startsWith('1');
    for (const QUrl& u : urls)
        if (u.isLocalFile())
            out.paths.append(QDir::toNativeSeparators(u.toLocalFile()));
    return out;
}

// The caller owns the result until it passes it on, for example to QClipboard.
QMimeData* clipboardData(const QStringList& paths, bool cut)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    QByteArray gnome = cut ? "cut" : "copy";
    for (const QString& p : paths) {
        const QUrl u = QUrl::fromLocalFile(p);
        urls.append(u);
        gnome += '\n' + u.toEncoded();
    }
    data->setUrls(urls);
    data->setData(kGnomeCopied, gnome);
    data->setData(kKdeCut, cut ? "1" : "0");
    return data;
}

// The name is free only at the moment of the test; nothing reserves it.
QString freeName(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    auto taken = [&](const QString& n) { return QFileInfo::exists(dir.filePath(n)) || QFileInfo(dir.filePath(n)).isSymLink(); };
    if (!taken(name))
        return name;
    const bool isDir = QFileInfo(dir.filePath(name)).isDir();
    for (int n = 2;; ++n) {
        const QString candidate = numbered(name, n, !isDir);
        if (!taken(candidate))
            return candidate;
    }
}

QStringList pasteInto(const QString& folder, const ClipboardFiles& files)
{
    QStringList failures;
    const QString target = QFileInfo(folder).absoluteFilePath();
    for (const QString& source : files.paths) {
        const QFileInfo info(source);
        if (!info.exists() && !info.isSymLink()) {
            failures.append(QStringLiteral("%1: Datei nicht gefunden").arg(source));
            continue;
        }
        const QString absolute = info.absoluteFilePath();
        // The added slash keeps "/a/bc" from counting as inside "/a/b".
        if (info.isDir() && (target == absolute || target.startsWith(absolute + QLatin1Char('/')))) {
            failures.append(QStringLiteral("%1: Ein Ordner kann nicht in sich selbst eingefügt werden").arg(source));
            continue;
        }
        if (files.cut && info.absolutePath() == target)
            continue; // cut and pasted into its own folder: nothing to do
        const QString to = withBackslash(folder) + freeName(folder, info.fileName());
        if (files.cut) {
            // A rename within the volume; across volumes a complete copy first.
            QFile f(source);
            if (f.rename(to))
                continue;
            QStringList copyFailures;
            // The source is removed only after a complete copy; after a partial one it stays and
            // the failures are reported.
            if (copyTree(source, to, copyFailures)) {
                const bool removed = info.isDir() ? QDir(source).removeRecursively() : QFile::remove(source);
                if (!removed)
                    failures.append(QStringLiteral("%1: kopiert, aber nicht entfernt").arg(source));
            } else {
                failures.append(copyFailures);
            }
        } else {
            copyTree(source, to, failures);
        }
    }
    return failures;
}

FolderSummary summarizeFolder(const QString& folder)
{
    FolderSummary s;
    // Without FollowSymlinks, a link to a folder is counted as a folder but not entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            ++s.folders;
        } else {
            ++s.files;
            s.bytes += info.size();
        }
    }
    return s;
}
