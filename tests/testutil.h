#pragma once
// Small helpers shared by the tests: temporary folders, file contents and
// running the command-line program.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testutil {

// A text written as UTF-8 in the source.
inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }
inline QString operator""_t(const char* text, size_t size) { return QString::fromUtf8(text, qsizetype(size)); }

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& data);
QString dataPath(const QString& name);
// Deletes the tree at path by the system's own bytes of its names. Qt names
// a file whose name is not UTF-8 by a U+FFFD namesake, so QTemporaryDir
// cannot remove such a file and leaves its folder behind; tests that make
// one call this on their temporary folder.
void removeRawTree(const QByteArray& path);
// The main window keeps its files in appFolder(): one temporary folder for
// the whole test program; points appFolder() at it and returns it.
QString windowSettingsFolder();

struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Waits until every event posted so far has been handled: a queued marker
// runs only after them. For checks that something did not happen, which
// need a sign that the program had its chance; false when the marker did
// not run within timeoutMs.
bool postedEventsHandled(int timeoutMs = 20000);
// Waits until a timer started now for delayMs has fired. This thread's
// timers fire in the order they are due, so every timer started before with
// an interval of at most delayMs / 1.1 has fired by then; false when the
// marker did not fire within timeoutMs.
bool timersDueBy(int delayMs, int timeoutMs = 20000);

// Runs mp3quillbeck-cli with the arguments; stdin is closed (not a terminal).
// workingDir, when given, is its current folder.
CliResult runCli(const QStringList& args, const QByteArray& input = {}, const QString& workingDir = {});
// The same with its settings (and undo log) in settingsDir, as every test of
// the command-line program runs it: never on the user's own.
CliResult runCliIn(const QString& settingsDir, const QStringList& args, const QByteArray& input = {});

} // namespace testutil
