#pragma once
// The list of the page "Regular Expression": pairs of an expression and its
// literal replacement, written "expression => replacement", applied to the
// stem of a name with the entry added last running first.
#include "rename/regexreplace.h"

#include <QList>
#include <QStringList>

namespace renaming {

struct ExpressionEntry {
    QString expression;
    QString replacement;
};

// The separator between expression and replacement in a list entry.
inline constexpr QLatin1StringView kEntrySeparator{" => "};

// expression + " => " + replacement.
QString expressionEntryText(const ExpressionEntry& entry);

// An expression list compiled once for many names.
class ExpressionList {
public:
    ExpressionList() = default;
    explicit ExpressionList(const QList<ExpressionEntry>& entries);
    // From the list's texts: the expression is what stands before the first
    // " => ", the replacement everything after it. A text without " => " is
    // an invalid entry.
    static ExpressionList fromTexts(const QStringList& texts);

    qsizetype size() const { return entries_.size(); }
    // Every entry that does not compile, in list order, as
    // "'expression': message".
    QStringList invalidEntries() const;

    // The entries from the last to the first over stem; the first invalid
    // entry makes the whole result invalid with its message.
    RegexResult applyToStem(const QString& stem) const;

private:
    struct Entry {
        CompiledRegex regex;
        QString replacement;
        QString malformed; // why the text is no entry; empty for a proper one
    };
    QList<Entry> entries_;
};

// The list over a name: the stem changes, the extension (from the last ".")
// stays as it is.
RegexResult applyExpressionList(const QString& name, const ExpressionList& list);

} // namespace renaming
