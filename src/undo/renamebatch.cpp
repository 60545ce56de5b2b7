#include "undo/renamebatch.h"

#include "platform/filemove.h"
#include "undo/renameandrecord.h"

#include <QDir>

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
        oldPaths.resize(n);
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
    env.log.writeBatchHeader(folderOfPath(oldPaths.last()));
    env.progress.start(int(n));
    // Collected backwards, turned round at the end: selection order.
    QStringList failed;
    for (qsizetype i = n - 1; i >= 0; --i) {
        env.progress.step(int(n - i));
        const bool refused = env.namesStayInFolder && oldPaths.at(i) != newPaths.at(i)
                          && !staysInFolder(oldPaths.at(i), newPaths.at(i));
        const int e = refused ? platform::invalidNameError()
                              : renameAndRecord(oldPaths.at(i), newPaths.at(i), env.options, env.log, env.observer);
        if ((e & 0xFFFF) != 0)
            failed << systemErrorText(e) << oldPaths.at(i);
    }
    env.progress.finish();
    result.errors.reserve(failed.size());
    for (qsizetype i = failed.size() - 1; i >= 0; --i)
        result.errors << failed.at(i);
    result.oldPaths = std::move(oldPaths);
    result.newPaths = std::move(newPaths);
    return result;
}
