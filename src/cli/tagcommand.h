#pragma once
// The road every tag-writing command of the CLI takes: --dry-run lists what
// each file's tags would become and writes nothing; without --yes the same
// list is shown on a terminal and the user asked, and without a terminal
// nothing is written. The writes are recorded in the tag journal (unless
// tagjournal_Checked is off), so that "undo" takes the batch back.
#include "cli/clipreview.h"
#include "config/options.h"
#include "metadata/tagformat.h"

#include <QStringList>
#include <functional>

namespace cli {

// The lines for a command's --help on --dry-run and --yes of tag writes.
QStringList tagConfirmHelp(int column = 18);

// pass runs the command's worker once and prints its own messages; it is
// run once quietly to gather the preview when the user is to be asked, and
// once more to write. selection names the folder the journal's batch header
// shows. Returns pass's exit status, 0 for a dry run or a declined one, 2
// when nothing was confirmed without a terminal. beforeWrite, when given,
// runs once, only when the write goes ahead, right before it.
int runTagCommand(const QString& command, const ConfirmOptions& confirm, const Options& options,
                  const QStringList& selection, const std::function<int()>& pass,
                  const std::function<void()>& beforeWrite = {});

// Runs pass as a dry run: every tag change it would make is printed and
// none made. Returns how many files would change.
int showTagChanges(const Options& options, const std::function<void()>& pass);

} // namespace cli
