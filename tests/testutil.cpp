#include "testutil.h"

#include "config/appfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <ftw.h>
#include <stdio.h>

namespace testutil {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

QString dataPath(const QString& name)
{
    return QStringLiteral(QUILLBECK_TEST_DATA) + QLatin1Char('/') + name;
}

QString windowSettingsFolder()
{
    static QTemporaryDir dir;
    // Other fixtures point appFolder() at folders of their own that are gone
    // after their test; each use points it back here.
    setAppFolder(dir.path());
    return dir.path();
}

bool postedEventsHandled(int timeoutMs)
{
    QObject marker; // gone on a time-out, and the queued call with it
    bool ran = false;
    QMetaObject::invokeMethod(&marker, [&ran] { ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran; }, timeoutMs);
}

bool timersDueBy(int delayMs, int timeoutMs)
{
    QObject marker;
    bool fired = false;
    // Precise, so the marker never fires early; a coarse timer of the
    // program may fire up to 5 % late, which delayMs / 1.1 leaves room for.
    QTimer::singleShot(delayMs, Qt::PreciseTimer, &marker, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, timeoutMs) && postedEventsHandled(timeoutMs);
}

CliResult runCli(const QStringList& args, const QByteArray& input, const QString& workingDir)
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(QStringLiteral(QUILLBECK_CLI_PATH), args);
    p.waitForStarted();
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput(), p.readAllStandardError()};
}

CliResult runCliIn(const QString& settingsDir, const QStringList& args, const QByteArray& input)
{
    return runCli(QStringList{QStringLiteral("--settings-dir"), settingsDir} + args, input);
}

void removeRawTree(const QByteArray& path)
{
    // Depth first, so that each folder is empty when its turn comes; links
    // are removed, never followed. What cannot go is passed over.
    const auto removeOne = [](const char* name, const struct stat*, int, struct FTW*) {
        ::remove(name);
        return 0;
    };
    nftw(path.constData(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace testutil
