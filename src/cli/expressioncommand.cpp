/*
 * Serves commands that compute names from expressions: options and their values are cut out of the
 * argument list, then the selection is expanded, new paths are computed and the rename is run.
 */
#include "cli/expressioncommand.h"

#include "cli/command.h"
#include "cli/console.h"
#include "rename/renameactionsworker.h"

namespace cli {

bool takeOptionValues(QStringList& args, qsizetype i, int count, QStringList& values, QString& error)
{
    const QString a = args.at(i);
    const qsizetype eq = a.indexOf(QLatin1Char('='));
    // The split is at the first "=", so "--opt=a=b" yields "a=b". Options with two values do not
    // take this form.
    if (eq > 0 && count == 1) {
        values = {a.mid(eq + 1)};
        args.remove(i);
        return true;
    }
    if (i + count >= args.size()) {
        error = QStringLiteral("%1 needs %2").arg(a, count == 1 ? QStringLiteral("a value") : QStringLiteral("two values"));
        return false;
    }
    values = args.mid(i + 1, count);
    args.remove(i, count + 1);
    return true;
}

int runExpressionCommand(const QString& command, const Selection& sel, const ConfirmOptions& confirm,
                         const std::function<ComputedPaths(const QStringList& oldPaths)>& compute)
{
    const QStringList oldPaths = expandRenameSelection(sel.paths, sel.recursive, FileMask(sel.mask));
    const ComputedPaths paths = compute(oldPaths);
    int code = runRenameCommand(command, oldPaths, paths.newPaths, confirm, nullptr, true);
    // Failures come in pairs of path and message, listed after the rename. They raise only a
    // successful status, so a more serious one survives.
    for (qsizetype i = 0; i + 1 < paths.failures.size(); i += 2)
        err(paths.failures.at(i) + QStringLiteral(": ") + paths.failures.at(i + 1));
    if (code == kOk && !paths.failures.isEmpty())
        code = kSomeFailed;
    return code;
}

} // namespace cli
