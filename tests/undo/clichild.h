#pragma once
// The command-line program as a child the test can limit and kill: batches
// that die half way, that meet a full disk, that run beside each other.
#include "undofixture.h"

#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <unistd.h>

namespace undotest {

// What a child meets at the file size limit: a full disk (writes fail with
// EFBIG), or death by SIGXFSZ the moment a write would pass it, which is a
// kill at an exact byte of the log, whatever the machine's speed.
enum class AtLimit { WriteFails, Dies };

// Starts mp3quillbeck-cli with its settings in settingsDir, its output
// thrown away (stderr stays readable). With fileSizeLimit >= 0 no file the
// child writes may grow past that many bytes. A workingDir given as bytes
// (a name that need not be UTF-8) is the child's current folder.
inline void startCli(QProcess& p, const QString& settingsDir, const QStringList& args, qint64 fileSizeLimit = -1,
                     const QByteArray& workingDir = {}, AtLimit atLimit = AtLimit::WriteFails)
{
    if (fileSizeLimit >= 0 || !workingDir.isEmpty()) {
        p.setChildProcessModifier([fileSizeLimit, workingDir, atLimit] {
            if (!workingDir.isEmpty() && ::chdir(workingDir.constData()) != 0)
                ::_exit(127);
            if (fileSizeLimit < 0)
                return;
            ::signal(SIGXFSZ, atLimit == AtLimit::Dies ? SIG_DFL : SIG_IGN);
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

// The child writes the log's lock file (pid, program, host name, machine
// and boot ids) before the log, and the size limit holds for it too: a kill
// point in the log lies past this.
inline constexpr qint64 kLockBytesAtMost = 192;

// Where the records of a log holding one batch end: after its header and
// after each pair, each written whole by one write. A kill at one of them is
// what a SIGKILL between two records leaves; past kLockBytesAtMost, and
// short of the end (a kill there would come after the last record).
inline QList<qint64> recordEnds(const QByteArray& log)
{
    QList<qint64> ends;
    qsizetype at = 0;
    for (int line = 0;; ++line) {
        const qsizetype end = log.indexOf("\r\n", at);
        if (end < 0)
            break;
        at = end + 2;
        if ((line == 0 || line % 2 == 0) && at > kLockBytesAtMost && at < log.size())
            ends << at;
    }
    return ends;
}

// Runs the child until a write would take a file past limit bytes, and
// there kills it (SIGXFSZ); cut at that exact byte, the file the child was
// writing is as a kill at that moment leaves it. Returns true when the kill
// landed: the child died by that signal, so it still had work to write. A
// child that ended by itself never got there, and its caller checks an
// ordinary run rather than a killed one.
inline bool killAtByte(QProcess& p, const QString& settingsDir, const QStringList& args, qint64 limit,
                       const QByteArray& workingDir = {})
{
    startCli(p, settingsDir, args, limit, workingDir, AtLimit::Dies);
    p.waitForFinished(300000);
    return p.exitStatus() == QProcess::CrashExit && p.exitCode() == SIGXFSZ;
}

// Blocks until the entry at path exists or the child has ended (false then,
// or after a minute without a change): the folders are watched with inotify
// and the child through a pidfd, so the wait takes no time from the child it
// races. A folder on the way that is not there yet is waited for first.
inline bool waitForEntryWhileRunning(int child, const QString& path)
{
    const QString folder = QFileInfo(path).path();
    if (folder != path && !QFileInfo::exists(folder) && !waitForEntryWhileRunning(child, folder))
        return false;
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    bool seen = false;
    if (watch >= 0 && ::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) >= 0) {
        // Looked at only once the watch is set: nothing falls in between.
        seen = QFileInfo::exists(path);
        pollfd fds[2] = {{watch, POLLIN, 0}, {child, POLLIN, 0}};
        while (!seen && ::poll(fds, 2, 60000) > 0 && !(fds[1].revents & POLLIN)) {
            char events[4096];
            while (::read(watch, events, sizeof events) > 0) {
            }
            seen = QFileInfo::exists(path);
        }
    }
    if (watch >= 0)
        ::close(watch);
    return seen;
}

inline bool waitForEntryWhileRunning(const QProcess& p, const QString& path)
{
    const int child = int(::syscall(SYS_pidfd_open, pid_t(p.processId()), 0));
    if (child < 0)
        return false;
    const bool seen = waitForEntryWhileRunning(child, path);
    ::close(child);
    return seen;
}

// Starts the CLI under strace, which kills it with SIGKILL as its n-th
// rename (renameat2) begins: a kill at a point of the work, not a moment.
// strace then dies by the same signal.
inline void startKilledAtRename(QProcess& p, const QString& settingsDir, const QStringList& args, int n)
{
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("strace"),
            QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                        QStringLiteral("-e"), QStringLiteral("trace=renameat2"), QStringLiteral("-e"),
                        QStringLiteral("inject=renameat2:signal=SIGKILL:when=%1").arg(n), QStringLiteral(QUILLBECK_CLI_PATH),
                        QStringLiteral("--settings-dir"), settingsDir}
                + args);
    p.waitForStarted();
    p.closeWriteChannel();
}

// True when the child died by SIGKILL (the kill came before it ended).
inline bool diedByKill(const QProcess& p)
{
    return p.exitStatus() == QProcess::CrashExit && p.exitCode() == SIGKILL;
}

} // namespace undotest
