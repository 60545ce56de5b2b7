#include "undo/renameandrecord.h"

#include "config/appfolder.h"
#include "platform/filemove.h"
#include "undo/moveentry.h"
#include "undo/renamebatch.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace {

bool endsWithSeparator(const QString& path)
{
    return path.endsWith(QDir::separator()) || path.endsWith(QLatin1Char('/'));
}

QString lastComponent(const QString& path)
{
    return path.mid(folderOfPath(path).size());
}

QString applyCollectingFolder(const QString& oldPath, QString newPath, const Options& options)
{
    if (!options.afterrename || options.afterrenamedir.isEmpty())
        return newPath;
    if (endsWithSeparator(newPath))
        newPath.chop(1);
    if (QFileInfo(oldPath).isDir() || !options.afterrenameOnlydirs)
        return withBackslash(options.afterrenamedir) + lastComponent(newPath);
    return newPath;
}

void removeFolders(const QStringList& created)
{
    for (const QString& f : created)
        QDir().rmdir(f);
}

// The missing folders of path, deepest first.
QStringList missingFolders(const QString& path)
{
    QStringList missing;
    QString f = path;
    while (f.size() > 1 && !QFileInfo::exists(f)) {
        missing << f;
        if (endsWithSeparator(f))
            f.chop(1);
        f = folderOfPath(f);
    }
    return missing;
}

// Creates the missing folders of path and records them, so that undo can
// take them away again; returns those it created, deepest first. A record
// that fails takes the folders back.
std::optional<QStringList> createFolders(const QString& path, UndoLog& log, int& error)
{
    QStringList missing = missingFolders(path);
    if (missing.isEmpty())
        return missing;
    QDir().mkpath(path);
    QStringList clean;
    for (const QString& f : missing)
        clean << QDir::cleanPath(f);
    if ((error = log.recordCreatedFolders(clean))) {
        removeFolders(missing);
        return std::nullopt;
    }
    return missing;
}

// The log is line-based UTF-8: a line break would split the record, and a
// lone surrogate or NUL would be written as another name than the one on disk.
bool recordable(const QString& path)
{
    const qsizetype n = path.size();
    const QChar* c = path.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u >= 0x20 && (u < 0xD800 || u > 0xDFFF))
            continue;
        if (u == u'\n' || u == u'\r' || u == 0)
            return false;
        if (QChar::isHighSurrogate(u) && i + 1 < n && c[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u))
            return false;
    }
    return true;
}

} // namespace

RenameOutcome renameAndRecordOutcome(const QString& oldPath, const QString& newPath, const Options& options,
                                     UndoLog& log, RenameObserver* observer, KnownFolders* known)
{
    if (oldPath == newPath)
        return {};
    const QString target = applyCollectingFolder(oldPath, newPath, options);
    if (target == oldPath)
        return {};
    if (!recordable(oldPath) || !recordable(target))
        return {kNameNotRecordable, false};
    // Held from the record to its possible taking back.
    const UndoLogHold held(log);
    if (!held.error().isEmpty())
        return {EBUSY, true};
    const QString folder = folderOfPath(target);
    // A rename inside the entry's own folder needs no folder made: that one
    // holds the entry (or the rename fails as it would anyway).
    const bool inPlace = folder.size() == folderOfPath(oldPath).size() && oldPath.startsWith(folder);
    const bool seen = !inPlace && known && known->existing.contains(folder);
    int recordError = 0;
    std::optional<QStringList> created = seen || inPlace ? QStringList() : createFolders(folder, log, recordError);
    if (!created)
        return {recordError, true};
    // A failed rename or record leaves nothing behind.
    if (const int e = log.recordPair(oldPath, target)) {
        removeFolders(*created);
        return {e, true};
    }
    platform::MoveInFolder* mover = known ? &known->mover : nullptr;
    int e = moveEntry(oldPath, target, mover);
    if (e == ENOENT && seen) {
        known->existing.remove(folder);
        created = createFolders(folder, log, recordError);
        if (!created) {
            log.dropLastPair();
            return {recordError, true};
        }
        e = moveEntry(oldPath, target, mover);
    }
    if (e != 0) {
        log.dropLastPair();
        removeFolders(*created);
        return {e, false};
    }
    if (known && !inPlace)
        known->existing.insert(folder);
    if (observer)
        observer->renamed(oldPath, target);
    return {};
}

int renameAndRecord(const QString& oldPath, const QString& newPath, const Options& options, UndoLog& log,
                    RenameObserver* observer)
{
    return renameAndRecordOutcome(oldPath, newPath, options, log, observer).error;
}

QString systemErrorText(int code)
{
    if (code == kNameNotRecordable)
        return QStringLiteral("the name holds a line break or a character that cannot be written, so the undo log "
                              "cannot record it; not renamed");
    return platform::errorText(code);
}
