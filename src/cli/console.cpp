/*
 * Writes the program's lines to stdout and stderr, with terminal control characters escaped first.
 * Two counters, raised and lowered by scope objects, silence the output or send stdout lines to
 * stderr. Failed writes to stdout are remembered rather than reported at once; finishOutput has to
 * be called last to flush, report them and adjust the exit status.
 */
#include "cli/console.h"

#include "cli/command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace cli {

bool isTerminalControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n') || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

QString terminalSafe(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isTerminalControl(c.unicode()); }))
        return text;
    QString out;
    // Each escape turns one character into four, so the spare eight cover two of them before the
    // text must grow.
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        if (isTerminalControl(c.unicode()))
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

namespace {
// Counters rather than flags, so that when scope objects nest, the end of the inner one does not
// cancel the outer.
int silenced = 0;
int usageOnStderr = 0;
int firstWriteError = 0;
} // namespace

UsageOnStderr::UsageOnStderr()
{
    ++usageOnStderr;
}

UsageOnStderr::~UsageOnStderr()
{
    --usageOnStderr;
}

Silence::Silence()
{
    ++silenced;
}

Silence::~Silence()
{
    --silenced;
}

void out(const QString& line)
{
    if (silenced)
        return;
    if (usageOnStderr) {
        err(line);
        return;
    }
    const QByteArray bytes = terminalSafe(line).toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    noteWrite(written && std::fputc('\n', stdout) != EOF);
}

void noteWrite(bool written)
{
    // Only the first failure is kept, since later ones may merely follow from it. EIO stands in
    // when errno gives no reason.
    if (!written && firstWriteError == 0)
        firstWriteError = errno != 0 ? errno : EIO;
}

void err(const QString& line)
{
    if (silenced)
        return;
    // Pushes out buffered results first, so that messages appear after them when both streams go
    // to the same terminal.
    std::fflush(stdout);
    const QByteArray bytes = terminalSafe(line).toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
}

bool askYesNo(const QString& question)
{
    const QByteArray prompt = terminalSafe(question).toUtf8() + " [y/N] ";
    std::fwrite(prompt.constData(), 1, size_t(prompt.size()), stderr);
    std::fflush(stderr);
    char line[64] = {};
    // End of input or a read error counts as no, so a run without anyone to answer never confirms
    // by accident.
    if (!std::fgets(line, sizeof line, stdin))
        return false;
    const QString answer = QString::fromLocal8Bit(line).trimmed().toLower();
    return answer == QLatin1String("y") || answer == QLatin1String("yes");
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

int finishOutput(int status)
{
    noteWrite(std::fflush(stdout) == 0);
    // The stream's error flag also catches failures noteWrite was not told of, such as a failed
    // flush in err; these get the general wording below.
    if (firstWriteError == 0 && !std::ferror(stdout))
        return status;
    const QString why = firstWriteError != 0 ? QString::fromLocal8Bit(std::strerror(firstWriteError))
                                             : QStringLiteral("a write failed");
    err(QStringLiteral("mp3quillbeck-cli: cannot write the output: ") + why);
    // Only success is changed; a status that already reports a problem is kept.
    return status == kOk ? kSomeFailed : status;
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
