#include "undo/renamebatch.h"

#include "platform/filemove.h"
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
        failed << systemErrorText(r.error) << oldPaths.at(i);
    }
    env.progress.finish();
    return whole;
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

BatchResult runRenameBatch(QStringList oldPaths, QStringList newPaths, const BatchEnvironment& env)
{
    BatchResult result;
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
    if (cutToShorter() > 0)
        env.preview.showPreview(oldPaths, newPaths, result.keep);
    const qsizetype n = cutToShorter();
    if (n == 0) {
        result.nothingToDo = true;
        return result;
    }
    // Collected backwards, turned round at the end: selection order.
    QStringList failed;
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
    result.errors.reserve(failed.size());
    for (qsizetype i = failed.size() - 1; i >= 0; --i)
        result.errors << failed.at(i);
    result.oldPaths = std::move(oldPaths);
    result.newPaths = std::move(newPaths);
    return result;
}
