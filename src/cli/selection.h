#pragma once
// The selection of a command: the PATH arguments in the order given, folders
// expanded with -r / --recursive through the same walk as the desktop program.
#include "filelist/enumeratefolder.h"

#include <QStringList>

namespace cli {

struct Selection {
    bool recursive = false;
    QString mask = QStringLiteral("*.mp3");
    QStringList paths; // absolute, folders without a trailing separator
};

// Takes -r/--recursive and --mask GLOB out of args; what remains is left in
// args. Returns false with an error text on a malformed option.
bool takeSelectionOptions(QStringList& args, Selection& sel, QString* error);
// The whole selection of a file command: takes the selection options, refuses
// any other option (an argument starting with '-' that names no file), and
// needs at least one path. Prints the error and returns false otherwise; the
// caller exits with kUsage.
// Paths that name nothing are refused (allPathsExist) unless missingAllowed.
bool takeSelection(const QString& command, QStringList args, Selection& sel, bool missingAllowed = false);
// The one wording for a path that names nothing, for every command:
// "PATH: no such file or folder".
QString noSuchPath(const QString& path);
// Prints noSuchPath for each path that names nothing and returns false when
// there was one: a command that changes files refuses such a selection before
// it touches any, with kUsage. Listing commands list what is there and report
// the rest in their order instead.
bool allPathsExist(const QString& command, const QStringList& paths);
// Turns the remaining arguments into absolute paths ("--" ends the options).
void setPaths(Selection& sel, const QStringList& args);
// The paths with folders expanded when recursive is set.
QStringList expanded(const Selection& sel, InsertOrder order);

} // namespace cli
