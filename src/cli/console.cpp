#include "cli/console.h"

#include "cli/command.h"

#include <cstdio>
#include <unistd.h>

namespace cli {

void out(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

void err(const QString& line)
{
    std::fflush(stdout);
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

bool wantsHelp(const QStringList& args)
{
    return args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"));
}

bool stdinIsTerminal()
{
    return isatty(STDIN_FILENO) != 0;
}

bool stderrIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

int usageError(const QString& command, const QString& message)
{
    err(QStringLiteral("mp3quillbeck-cli: ") + message);
    const QString help = command.isEmpty() ? QStringLiteral("mp3quillbeck-cli --help")
                                           : QStringLiteral("mp3quillbeck-cli ") + command + QStringLiteral(" --help");
    err(QStringLiteral("Try '%1'.").arg(help));
    return kUsage;
}

} // namespace cli
