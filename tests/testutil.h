#pragma once
// Small helpers shared by the tests: temporary folders, file contents and
// running the command-line program.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testutil {

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& data);
QString dataPath(const QString& name);
// The main window keeps its files in appFolder(): one temporary folder for
// the whole test program; points appFolder() at it and returns it.
QString windowSettingsFolder();

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Runs mp3quillbeck-cli with the arguments; stdin is closed (not a terminal).
// workingDir, when given, is its current folder.
CliResult runCli(const QStringList& args, const QByteArray& input = {}, const QString& workingDir = {});

} // namespace testutil
