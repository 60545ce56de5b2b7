#pragma once
// What the CD-database commands share: the server options, the disc
// description of the selection or a CD, and the e-mail address check.
#include "cddb/albumnaming.h"
#include "cddb/cddblookup.h"
#include "cli/clipreview.h"
#include "cli/selection.h"
#include "undo/undolog.h"

#include <QStringList>
#include <optional>

namespace cli {

struct CddbServerOptions {
    QStringList servers; // "--server HOST:PORT", at most two
    bool http = false;
};

// Takes --server (twice at most) and --http out of args.
bool takeCddbServerOptions(QStringList& args, CddbServerOptions& o, QString& error);
// Takes "--cd SOURCE" out of args; source stays empty without it.
bool takeCdSource(QStringList& args, QString& source, QString& error);
// Help lines for the options above.
QStringList cddbServerOptionsHelp();

// The look-up configuration from the options and the overrides; prints the
// reason and returns nothing when it cannot be used (also when the e-mail
// address is still the placeholder the servers refuse).
std::optional<CddbLookupConfig> cddbConfig(const QString& command, const CddbServerOptions& o, const Options& options);

// The files of the selection (folders dropped) in order, or a CD's TOC when
// cdSource is set. Prints the reason and returns nothing on failure.
std::optional<DiscInfo> discOfSelection(const QString& command, const QStringList& files, const QString& cdSource);
// The selection's files in order (folders dropped, -r expands them).
QStringList selectedFiles(const Selection& sel);

// The end of an album naming: the batch as every rename command reports it,
// then each tag not written; the exit status.
int reportAlbumNaming(const QString& command, const CliPreview& preview, const AlbumNamingResult& result);

// The whole album naming of a command: the renames through the preview,
// then with --tags the tags as a recorded batch of their own (a dry run
// lists them; without a terminal they need --yes), then the report.
int runAlbumNamingCommand(const QString& command, const AlbumNamingJob& job, const ConfirmOptions& confirm,
                          const Options& options, UndoLog& undoLog);

// Status texts go to stderr when it is a terminal.
CddbStatusFn cddbStatusPrinter();
CddbLog cddbLogOf(const Options& options);

} // namespace cli
