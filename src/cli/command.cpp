/*
 * Keeps the commands in a map by name, filled by static registrations and read by lookup and help.
 */
#include "cli/command.h"

#include <QMap>

namespace cli {
namespace {
// A function-local static exists from its first use, so registrations work whatever order the
// files are initialised in.
QMap<QString, Command>& registry()
{
    static QMap<QString, Command> commands;
    return commands;
}
} // namespace

void registerCommand(Command command)
{
    registry().insert(command.name, std::move(command));
}

const Command* findCommand(const QString& name)
{
    auto it = registry().constFind(name);
    return it == registry().constEnd() ? nullptr : &it.value();
}

QList<Command> allCommands()
{
    return registry().values();
}

} // namespace cli
