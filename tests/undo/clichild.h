#pragma once
// The command-line program as a child the test can limit and kill: batches
// that die half way, that meet a full disk, that run beside each other.
#include "undofixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace undotest {

// Starts mp3quillbeck-cli with its settings in settingsDir, its output
// thrown away (stderr stays readable). With
// fileSizeLimit >= 0 no file the child writes may grow past that many
// bytes: a disk that is full at that point (writes fail with EFBIG instead
// of killing the child). A workingDir given as bytes (a name that need not
// be UTF-8) is the child's current folder.
inline void startCli(QProcess& p, const QString& settingsDir, const QStringList& args, qint64 fileSizeLimit = -1,
                     const QByteArray& workingDir = {})
{
    if (fileSizeLimit >= 0 || !workingDir.isEmpty()) {
        p.setChildProcessModifier([fileSizeLimit, workingDir] {
            if (!workingDir.isEmpty() && ::chdir(workingDir.constData()) != 0)
                ::_exit(127);
            if (fileSizeLimit < 0)
                return;
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    // Nobody reads the preview: a full pipe would stop the child before it
    // renames anything.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral(QUILLBECK_CLI_PATH), QStringList{QStringLiteral("--settings-dir"), settingsDir} + args);
    p.waitForStarted();
    p.closeWriteChannel();
}

// Runs it to its end; returns the exit status (-1 when it crashed).
inline int runCli(QProcess& p, const QString& settingsDir, const QStringList& args, qint64 fileSizeLimit = -1,
                  const QByteArray& workingDir = {})
{
    startCli(p, settingsDir, args, fileSizeLimit, workingDir);
    p.waitForFinished(300000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// folders x files names with underscores, in folders with underscores, so
// that "--replace Unterstriche:Leerzeichen -r" renames every file and then
// every folder. Returns the folders.
inline QStringList underscoreTree(const QString& root, int folders, int files)
{
    QStringList made;
    for (int f = 0; f < folders; ++f) {
        const QString dir = root + QStringLiteral("/cd_%1").arg(f, 3, 10, QLatin1Char('0'));
        QDir().mkpath(dir);
        made << dir;
        for (int i = 0; i < files; ++i)
            testutil::writeAll(dir + QStringLiteral("/%1_song_%2.mp3").arg(i, 2, 10, QLatin1Char('0')).arg(f),
                               QByteArray::number(f * 1000 + i));
    }
    return made;
}

inline QStringList underscoreRun(const QStringList& folders)
{
    return QStringList{QStringLiteral("actions"), QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen"),
                       QStringLiteral("-r"), QStringLiteral("--yes")}
           + folders;
}

// Kills the child with SIGKILL as soon as the file at path has reached size
// bytes (or the child has ended by itself).
inline void killWhenFileReaches(QProcess& p, const QString& path, qint64 size)
{
    QElapsedTimer waited;
    waited.start();
    while (!p.waitForFinished(0) && QFileInfo(path).size() < size && waited.elapsed() < 60000)
        QThread::usleep(20);
    p.kill();
    p.waitForFinished(10000);
}

} // namespace undotest
