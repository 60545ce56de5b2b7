#pragma once
// The action line of the expression scripts: short commands such as
// 's(_/ )gk(Aa)' that run the rename transforms, and regexp(x/y), over a
// name from left to right.
#include "rename/regexreplace.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace renaming {

// What the commands take from the options.
struct ScriptContext {
    QString fill = QStringLiteral(" ");    // "Zwischenräume als", resolved
    QString trenner = QStringLiteral("-"); // "Standard Trenner"
};

// A line read once for many names. Unknown commands, and commands whose
// argument lacks what they need, are skipped without a message; numbers are
// read leniently.
class ActionLine {
public:
    ActionLine() = default;
    ActionLine(const QString& line, const ScriptContext& context);

    bool isEmpty() const { return steps_.isEmpty(); }
    // The expressions of its regexp commands that do not compile, as
    // "'expression': message". Such a command leaves the name unchanged.
    QStringList invalidExpressions() const;

    // The name through every command in order. A regexp command whose
    // matching gives up on this name leaves result.valid false, with the
    // message, and the name as it came in.
    RegexResult run(const QString& name) const;

private:
    enum class Kind { S, FS, GK, INS, DEL, DEL2, REMBR, SHORT, EXP, INSA, FLIP, ADD, INSP, RMGROUP, REGEXP };
    struct Step {
        Kind kind;
        QString x, y;          // the texts the command works with
        qint64 a = 0, b = 0;   // its numbers
        bool flag1 = false, flag2 = false;
        std::shared_ptr<const CompiledRegex> regex;
    };
    static bool makeStep(const QString& command, const QString& argument, const ScriptContext& c, Step& step);
    QString apply(const Step& s, const QString& name, RegexResult& failure) const;

    QList<Step> steps_;
    ScriptContext context_;
};

// One call for one name (the line is read each time).
QString runActionLine(const QString& line, const QString& name, const ScriptContext& context);

// A number at the start of a script argument: blanks, a sign, decimal digits
// up to the first other character; 0 without digits. Held within ±2^31.
qint64 leadingNumber(const QString& text);

// A fill word of a script argument: "Leerzeichen" a space, "Unterstriche" an
// underscore, "Punkte" a dot, any other text itself.
QString scriptFill(const QString& word);

} // namespace renaming
