#pragma once
// What the commands "regex" and "script" share: their own options are taken
// out first (an expression may well look like an option, such as "-r"), and
// the renames run on the common road with names kept inside their folders.
#include "cli/clipreview.h"
#include "cli/selection.h"
#include "rename/expressionbatch.h"

#include <QStringList>

#include <functional>

namespace cli {

// Takes option args[i] and the count values after it out of args ("--opt=V"
// for one value). False with error set when values are missing.
bool takeOptionValues(QStringList& args, qsizetype i, int count, QStringList& values, QString& error);

// Expands the selection, computes the new paths, runs the rename road and
// lists the entries whose names could not be computed ("path: message" on
// stderr). Exit status as runRenameCommand; 1 also when an entry failed.
int runExpressionCommand(const QString& command, const Selection& sel, const ConfirmOptions& confirm,
                         const std::function<ComputedPaths(const QStringList& oldPaths)>& compute);

} // namespace cli
