#pragma once
// The commands of mp3quillbeck-cli. Each command lives in a file of its own
// and registers itself with a static CliCommandRegistration.
#include <QString>
#include <QStringList>
#include <functional>

namespace cli {

enum ExitCode { kOk = 0, kSomeFailed = 1, kUsage = 2 };

struct Command {
    QString name;
    QString summary;
    // Gets the arguments after the command name; returns the exit status.
    std::function<int(const QStringList& args)> run;
};

void registerCommand(Command command);
const Command* findCommand(const QString& name);
// Sorted by name.
QList<Command> allCommands();

struct Registration {
    explicit Registration(Command command) { registerCommand(std::move(command)); }
};

} // namespace cli
