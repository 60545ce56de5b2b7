#include "undo/renamebatch.h"

#include "platform/filemove.h"
#include "undo/namecollisions.h"
#include "undo/renameandrecord.h"

#include <QDir>

namespace {

// Entries 0..last were not renamed because the log failed; listed like
// failures, newest first (turned round with the rest).
void listNotRenamed(QStringList& failed, const QStringList& oldPaths, qsizetype last, const QString& reason)
{
    for (qsizetype i = last; i >= 0; --i)
        failed << QStringLiteral("not renamed: ") + reason << oldPaths.at(i);
}

QString logFailure(int code)
{
    return QStringLiteral("the undo log could not be written (%1); the batch stopped").arg(systemErrorText(code));
}

// The system's message with the name that could not be taken, which the
// error list's path column (the old name) does not show.
QString failureText(int code, const QString& newPath)
{
    return QStringLiteral("%1 (new name: %2)").arg(systemErrorText(code), newPath);
}

// The worker's reasons, and for every other entry that moves a name the
// file system would refuse as too long.
QStringList heldBackReasons(const QStringList& oldPaths, const QStringList& newPaths, QStringList workerReasons)
{
    QStringList reasons = std::move(workerReasons);
    reasons.resize(oldPaths.size());
    for (qsizetype i = 0; i < oldPaths.size(); ++i)
        if (reasons.at(i).isEmpty() && oldPaths.at(i) != newPaths.at(i))
            reasons[i] = nameTooLongReason(newPaths.at(i));
    return reasons;
}

// Without a preview nobody could release a held-back entry: it keeps its
// name and is listed (newest first, like the failures).
void leaveHeldBack(QStringList& oldPaths, QStringList& newPaths, const QStringList& reasons, QList<bool>& keep,
                   QStringList& failed)
{
    keep = QList<bool>(oldPaths.size(), true);
    QStringList keptOld, keptNew;
    for (qsizetype i = 0; i < oldPaths.size(); ++i) {
        if (reasons.at(i).isEmpty()) {
            keptOld << oldPaths.at(i);
            keptNew << newPaths.at(i);
            continue;
        }
        keep[i] = false;
        failed.prepend(oldPaths.at(i));
        failed.prepend(QStringLiteral("left as it is: ") + reasons.at(i));
    }
    oldPaths = std::move(keptOld);
    newPaths = std::move(keptNew);
}

// From the last entry to the first; false when a rename could not be
// recorded and the batch stopped there (a rename no undo could find must
// not happen).
bool renameBackwards(const QStringList& oldPaths, const QStringList& newPaths, const BatchEnvironment& env,
                     QStringList& failed)
{
    const qsizetype n = oldPaths.size();
    env.progress.start(int(n));
    KnownFolders known;
    bool whole = true;
    for (qsizetype i = n - 1; i >= 0; --i) {
        env.progress.step(int(n - i));
        if (env.namesStayInFolder && oldPaths.at(i) != newPaths.at(i) && !staysInFolder(oldPaths.at(i), newPaths.at(i))) {
            failed << systemErrorText(platform::invalidNameError()) << oldPaths.at(i);
            continue;
        }
        const RenameOutcome r =
            renameAndRecordOutcome(oldPaths.at(i), newPaths.at(i), env.options, env.log, env.observer, &known);
        if ((r.error & 0xFFFF) == 0)
            continue;
        if (r.logFailed) {
            listNotRenamed(failed, oldPaths, i, logFailure(r.error));
            whole = false;
            break;
        }
        failed << failureText(r.error, newPaths.at(i)) << oldPaths.at(i);
    }
    env.progress.finish();
    return whole;
}

void turnRound(const QStringList& failed, QStringList& errors)
{
    errors.reserve(failed.size());
    for (qsizetype i = failed.size() - 1; i >= 0; --i)
        errors << failed.at(i);
}

} // namespace

QString folderOfPath(const QString& path)
{
    const qsizetype i = std::max(path.lastIndexOf(QDir::separator()), path.lastIndexOf(QLatin1Char('/')));
    return i < 0 ? QString() : path.left(i + 1);
}

bool staysInFolder(const QString& oldPath, const QString& newPath)
{
    const QString folder = folderOfPath(oldPath);
    if (folderOfPath(newPath) != folder)
        return false;
    const QStringView name = QStringView(newPath).mid(folder.size());
    return !name.isEmpty() && name != u"." && name != u"..";
}

BatchResult runRenameBatch(QStringList oldPaths, QStringList newPaths, const BatchEnvironment& env,
                           QStringList heldBack)
{
    BatchResult result;
    // Collected backwards, turned round at the end: selection order.
    QStringList failed;
    auto cutToShorter = [&] {
        const qsizetype n = std::min(oldPaths.size(), newPaths.size());
        // Only when there is something to cut: a resize copies a list the
        // caller still shares, which at a million paths is many megabytes.
        if (oldPaths.size() != n)
            oldPaths.resize(n);
        if (newPaths.size() != n)
            newPaths.resize(n);
        return n;
    };
    if (cutToShorter() > 0) {
        const QStringList reasons = heldBackReasons(oldPaths, newPaths, std::move(heldBack));
        env.preview.setHeldBack(reasons);
        env.preview.showPreview(oldPaths, newPaths, result.keep);
        if (result.keep.isEmpty() && env.preview.anyHeldBack())
            leaveHeldBack(oldPaths, newPaths, reasons, result.keep, failed);
        env.preview.setHeldBack({});
    }
    const qsizetype n = cutToShorter();
    if (n == 0) {
        result.nothingToDo = true;
        turnRound(failed, result.errors);
        return result;
    }
    UndoLogHold held(env.log);
    int e = 0;
    const QString folder = folderOfPath(oldPaths.constLast()); // no detach: the caller may share the list
    if (!held.error().isEmpty()) {
        listNotRenamed(failed, oldPaths, n - 1, held.error());
        result.stopped = true;
    } else if (folder.contains(QLatin1Char('\n')) || folder.contains(QLatin1Char('\r'))) {
        // The batch header is one line of the log; a folder that would break
        // it would pair every later line with the wrong one on undo.
        listNotRenamed(failed, oldPaths, n - 1,
                       QStringLiteral("the folder name holds a line break, which the undo log cannot record"));
        result.stopped = true;
    } else if ((e = env.log.appendBatchHeader(folder, QDateTime::currentDateTime()))) {
        listNotRenamed(failed, oldPaths, n - 1, logFailure(e));
        result.stopped = true;
    } else {
        result.stopped = !renameBackwards(oldPaths, newPaths, env, failed);
    }
    turnRound(failed, result.errors);
    result.oldPaths = std::move(oldPaths);
    result.newPaths = std::move(newPaths);
    return result;
}
