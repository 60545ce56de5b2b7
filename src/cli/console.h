#pragma once
// Plain output of the command-line program: stdout for results, stderr for
// messages, both UTF-8.
#include <QString>
#include <QStringList>

namespace cli {

// Control characters other than tab and line feed (ESC, CR, the C1 range)
// steer a terminal: a crafted name could rewrite the lines above a prompt.
bool isTerminalControl(char16_t c);
// The text with each of them written as "\x1b".
QString terminalSafe(const QString& text);

// While one lives, out and err print nothing: a command's first run that
// only gathers what it would change keeps its messages for the real one.
class Silence {
public:
    Silence();
    ~Silence();
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
};

// While one lives, out prints on stderr: the usage shown for a usage error
// is a message, not the command's output.
class UsageOnStderr {
public:
    UsageOnStderr();
    ~UsageOnStderr();
    UsageOnStderr(const UsageOnStderr&) = delete;
    UsageOnStderr& operator=(const UsageOnStderr&) = delete;
};

// One line on stdout or stderr, made terminal-safe.
void out(const QString& line);
void err(const QString& line);
// True when the arguments ask for the command's help (--help or -h).
bool wantsHelp(const QStringList& args);
bool stdinIsTerminal();
// Asks question + " [y/N] " on stderr and reads the answer from stdin: true
// for "y" or "yes" (letters' case ignored).
bool askYesNo(const QString& question);
bool stderrIsTerminal();
// Keeps the reason of the first write to stdout that failed, for finishOutput.
void noteWrite(bool written);
// Flushes stdout. A failed write (a full disk, a closed pipe) is said on
// stderr and turns status into 1 at least; the output a script gets would
// be cut short.
int finishOutput(int status);
// Prints "mp3quillbeck-cli: message" and the usage hint; returns kUsage.
int usageError(const QString& command, const QString& message);

} // namespace cli
