#pragma once
// Questions and messages of a worker: message boxes in the GUI; in the CLI
// "--yes" or a refusal when not interactive, and messages on stderr.
#include <QString>

class Prompt {
public:
    virtual ~Prompt() = default;
    // A yes/no question; true for yes.
    virtual bool confirm(const QString& text) = 0;
    // A yes/no/cancel question; where a front end has no third answer, no.
    enum class Answer { Yes, No, Cancel };
    virtual Answer question(const QString& text) { return confirm(text) ? Answer::Yes : Answer::No; }
    virtual void information(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
};
