#include "testutil.h"

#include "config/appfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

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

} // namespace testutil
