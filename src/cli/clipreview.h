#pragma once
// The road every renaming command of the CLI takes once it has computed the
// new paths: print the pairs, stop for --dry-run, ask on a terminal or take
// --yes, run the batch protocol (same undo log as the desktop program), list
// the failures on stderr.
#include "config/options.h"
#include "undo/batchpreview.h"
#include "undo/renamebatch.h"

#include <QList>
#include <QStringList>

namespace cli {

struct ConfirmOptions {
    bool dryRun = false; // print the pairs, rename nothing
    bool yes = false;    // rename without asking (needed when stdin is no terminal)
};

// Takes --dry-run and -y/--yes out of args (options stop at "--").
void takeConfirmOptions(QStringList& args, ConfirmOptions& options);
// Lines for a command's --help describing those two options; the
// descriptions start at column (counted from 0).
QStringList confirmOptionsHelp(int column = 18);

// The options in effect (section "options" of the settings file; the proxy
// password is not read).
Options loadOptions();

// The CLI's preview: prints "old -> new" for each pair that changes a name,
// one a line on stdout, then confirms, or cancels (empties both lists).
class CliPreview final : public Preview {
public:
    enum class Outcome { NotShown, Confirmed, DryRun, Declined, NotInteractive, NothingChanges };

    explicit CliPreview(ConfirmOptions options) : options_(options) {}
    void showPreview(QStringList& oldPaths, QStringList& newPaths, QList<bool>& keep) override;
    Outcome outcome() const { return outcome_; }
    // The entries held back (listed on stderr, left as they are).
    qsizetype heldBackCount() const { return heldBackCount_; }

private:
    // Lists the held-back entries on stderr and unticks them; returns how
    // many there are.
    qsizetype listHeldBack(const QStringList& oldPaths, const QStringList& newPaths, QList<bool>& keep) const;

    ConfirmOptions options_;
    Outcome outcome_ = Outcome::NotShown;
    qsizetype heldBackCount_ = 0;
};

// Runs the whole road for command (its name, for messages) and returns the
// exit status: 0 renamed (or dry run, or declined), 1 some renames failed
// (each "path: message" on stderr) or some entries were held back, 2 not
// confirmed without a terminal.
// keep, when given, receives the preview's flag per entry handed in.
// namesStayInFolder: see BatchEnvironment; heldBack: see runRenameBatch.
int runRenameCommand(const QString& command, const QStringList& oldPaths, const QStringList& newPaths,
                     const ConfirmOptions& confirm, QList<bool>* keep = nullptr, bool namesStayInFolder = false,
                     const QStringList& heldBack = {});
// The end of every batch on the terminal: what the preview's answer means,
// each failed rename as "path: message", the note on a stopped batch; the
// exit status as above.
int reportRenameBatch(const QString& command, const CliPreview& preview, const BatchResult& result);

} // namespace cli
