// The question the command-line program asks on a terminal before it
// renames or writes tags, answered on a real pseudo-terminal: "n" changes
// nothing and says so, "y" does the work.
#include "../undo/undofixture.h"
#include "../metadata/tagbytes.h"

#include "metadata/id3v1.h"
#include "undo/tagjournal.h"

#include <chrono>
#include <csignal>
#include <cerrno>
#include <poll.h>
#include <pty.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace undotest;

namespace {

struct TerminalRun {
    bool finished = false; // within the time given; else it was killed
    bool asked = false;    // the question appeared and was answered
    int exitCode = -1;     // -1: it did not end by exit
    QByteArray screen;     // all it wrote to the terminal, the echo included
};

// Runs mp3quillbeck-cli with a pseudo-terminal as its stdin, stdout and
// stderr; types answer once question has appeared on it. Gives up, and
// kills the child, when it has not ended within timeoutMs.
TerminalRun runOnTerminal(const QStringList& args, const QByteArray& question, const QByteArray& answer, int timeoutMs)
{
    TerminalRun run;
    // Everything the child needs is made before the fork.
    std::vector<QByteArray> argBytes{QByteArrayLiteral(QUILLBECK_CLI_PATH)};
    for (const QString& a : args)
        argBytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        return run;
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const int child = int(::syscall(SYS_pidfd_open, pid, 0));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool ptyOpen = true;
    bool exited = false;
    while ((ptyOpen || !exited) && std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fds[2] = {{ptyOpen ? master : -1, POLLIN, 0}, {exited ? -1 : child, POLLIN, 0}};
        if (::poll(fds, 2, int(qMax<qint64>(1, left.count()))) < 0 && errno != EINTR)
            break;
        if (fds[0].revents) {
            char block[4096];
            const ssize_t n = ::read(master, block, sizeof block);
            if (n > 0)
                run.screen.append(block, n);
            else if (n == 0 || errno != EINTR) // EIO: every end of the terminal in the child is closed
                ptyOpen = false;
            if (!run.asked && run.screen.contains(question)) {
                run.asked = ::write(master, answer.constData(), size_t(answer.size())) == answer.size();
            }
        }
        if (fds[1].revents)
            exited = true;
    }
    int status = 0;
    if (!exited || child < 0)
        ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    run.finished = exited && !ptyOpen;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (child >= 0)
        ::close(child);
    ::close(master);
    return run;
}

constexpr int kTerminalTimeoutMs = 120000;

class TerminalQuestion : public UndoFixture {
protected:
    QString journal() const { return TagJournal::pathBeside(log.path()); }
    TerminalRun answer(const QStringList& args, const QByteArray& question, const char* reply)
    {
        return runOnTerminal(QStringList{QStringLiteral("--settings-dir"), settings.path()} + args, question,
                             QByteArray(reply) + '\n', kTerminalTimeoutMs);
    }
};

struct QuestionCase {
    const char* what;
    QStringList args; // the file's path follows
    QByteArray preview; // what the plan shows before the question
    QByteArray question;
    QByteArray declined; // said after "n"
};

} // namespace

TEST_F(TerminalQuestion, NoChangesNothingAndSaysSoYesDoesTheWork)
{
    const QuestionCase cases[] = {
        {"a rename", {QStringLiteral("actions"), QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen")},
         "a_b.mp3 -> ", "Rename 1 entries? [y/N] ", "Nothing renamed."},
        {"a tag write", {QStringLiteral("tags"), QStringLiteral("write"), QStringLiteral("--title"), QStringLiteral("New")},
         "  title: 'Old' -> 'New'", "Write the tags of 1 files? [y/N] ", "Nothing written."},
    };
    tagbytes::V1 v;
    v.title = "Old";
    const QByteArray contents = QByteArray(300, '\x44') + tagbytes::id3v1(v);
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : QDir(tree.path()).entryList(QDir::Files))
            QFile::remove(p(name));
        QFile::remove(log.path());
        QFile::remove(journal());
        file(QStringLiteral("a_b.mp3"), contents);
        const Snapshot before = snapshot(tree.path());
        const QStringList args = c.args + QStringList{p(QStringLiteral("a_b.mp3"))};

        const TerminalRun no = answer(args, c.question, "n");
        ASSERT_TRUE(no.finished) << "no end within the time given:\n" << no.screen.constData();
        EXPECT_TRUE(no.asked) << no.screen.constData();
        EXPECT_EQ(no.exitCode, 0) << no.screen.constData();
        const qsizetype asked = no.screen.indexOf(c.question);
        EXPECT_GE(no.screen.indexOf(c.preview), 0) << no.screen.constData();
        EXPECT_LT(no.screen.indexOf(c.preview), asked) << "the plan stands before the question";
        EXPECT_GT(no.screen.indexOf(c.declined), asked) << no.screen.constData();
        EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
        EXPECT_TRUE(cli({QStringLiteral("history")}).out.isEmpty()) << "no batch in the history";

        const TerminalRun yes = answer(args, c.question, "y");
        ASSERT_TRUE(yes.finished) << "no end within the time given:\n" << yes.screen.constData();
        EXPECT_TRUE(yes.asked) << yes.screen.constData();
        EXPECT_EQ(yes.exitCode, 0) << yes.screen.constData();
        EXPECT_LT(yes.screen.indexOf(c.declined), 0) << yes.screen.constData();
        EXPECT_NE(snapshot(tree.path()), before);
        EXPECT_FALSE(cli({QStringLiteral("history")}).out.isEmpty()) << "the batch is in the history";
    }
    // What "y" did, read back: the tag written to the file under its old name.
    Ttagrec tag;
    ASSERT_TRUE(readTag(p(QStringLiteral("a_b.mp3")), tag));
    EXPECT_EQ(tag.title, QStringLiteral("New"));
}

// The rename "y" confirmed: under its new name, byte for byte the same.
TEST_F(TerminalQuestion, YesRenamesTheFileAsPlanned)
{
    file(QStringLiteral("a_b.mp3"), "contents");
    const TerminalRun yes = answer({QStringLiteral("actions"), QStringLiteral("--replace"),
                                    QStringLiteral("Unterstriche:Leerzeichen"), p(QStringLiteral("a_b.mp3"))},
                                   "[y/N] ", "y");
    ASSERT_TRUE(yes.finished) << yes.screen.constData();
    EXPECT_EQ(yes.exitCode, 0) << yes.screen.constData();
    EXPECT_EQ(snapshot(tree.path()), (Snapshot{{QStringLiteral("a b.mp3"), QByteArray("contents")}}));
}
