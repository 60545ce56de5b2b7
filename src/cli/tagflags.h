#pragma once
// The global flags that choose how tags are read and written for one run:
// --no-id3v2, --id3v2 existing|always|never and --codepage NAME. They
// override the stored options without changing them.
#include <QStringList>

struct Options;

namespace cli {

// Takes the flags out of args (up to a "--"); false, with the reason, for a
// flag without its value or with an unknown one.
bool takeTagFormatFlags(QStringList& args, QString* error);
// Puts the flags taken into options.
void applyTagFormatFlags(Options& options);
// The help lines of the flags.
QStringList tagFormatFlagsHelp();

} // namespace cli
