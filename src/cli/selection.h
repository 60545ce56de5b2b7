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
bool takeSelection(const QString& command, QStringList args, Selection& sel);
// Turns the remaining arguments into absolute paths ("--" ends the options).
void setPaths(Selection& sel, const QStringList& args);
// The paths with folders expanded when recursive is set.
QStringList expanded(const Selection& sel, InsertOrder order);

} // namespace cli
