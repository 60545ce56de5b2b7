/*
 * Holds a list of compiled expressions with their replacements and applies it to the stem of a
 * file name. Entries come from pairs or from text lines; a line without a separator is kept and
 * marked malformed, so that invalidEntries can report it and applyToStem can refuse to run. A
 * failure gives back the name as it came in, never a half-changed one.
 */
#include "rename/expressionlist.h"

#include "rename/transforms.h"

namespace renaming {

// fromTexts splits at the first separator, so the pair comes back intact as long as the expression
// contains none.
QString expressionEntryText(const ExpressionEntry& entry)
{
    return entry.expression + kEntrySeparator + entry.replacement;
}

ExpressionList::ExpressionList(const QList<ExpressionEntry>& entries)
{
    entries_.reserve(entries.size());
    for (const ExpressionEntry& e : entries)
        entries_.append({CompiledRegex(e.expression), e.replacement, QString()});
}

ExpressionList ExpressionList::fromTexts(const QStringList& texts)
{
    ExpressionList list;
    list.entries_.reserve(texts.size());
    for (const QString& t : texts) {
        const qsizetype at = t.indexOf(kEntrySeparator);
        if (at < 0) {
            // An empty replacement would turn a stray line into a deletion;
            // such a line stops the list instead.
            list.entries_.append({CompiledRegex(t), QString(), QStringLiteral("no \" => \" between expression and replacement")});
            continue;
        }
        // "a => b => c" becomes expression "a" with replacement "b => c".
        list.entries_.append({CompiledRegex(t.left(at)), t.mid(at + kEntrySeparator.size()), QString()});
    }
    return list;
}

QStringList ExpressionList::invalidEntries() const
{
    QStringList out;
    for (const Entry& e : entries_) {
        // The missing separator is reported ahead of a compile error, since the whole line was
        // then taken as the expression.
        const QString why = !e.malformed.isEmpty() ? e.malformed : e.regex.error();
        if (!why.isEmpty())
            out << QStringLiteral("'%1': %2").arg(e.regex.expression(), why);
    }
    return out;
}

RegexResult ExpressionList::applyToStem(const QString& stem) const
{
    RegexResult r{stem, true, QString(), false};
    // Runs from the last entry to the first, and the order matters: with a to b above b to c, the
    // stem "a" ends as "b", while the other direction would give "c".
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        const Entry& e = entries_.at(i);
        if (!e.malformed.isEmpty())
            return {stem, false, QStringLiteral("'%1': %2").arg(e.regex.expression(), e.malformed), false};
        RegexResult next = e.regex.replace(r.text, e.replacement);
        // Unlike in an action line, an expression that does not compile also stops the run; gaveUp
        // tells the two cases apart.
        if (!next.valid)
            return {stem, false, QStringLiteral("'%1': %2").arg(e.regex.expression(), next.message), next.gaveUp};
        r.text = std::move(next.text);
    }
    return r;
}

RegexResult applyExpressionList(const QString& name, const ExpressionList& list)
{
    const QString extension = extensionOf(name);
    // The expressions do not see the extension, so they cannot change it; it is put back as it
    // was.
    const QString stem = name.left(name.size() - extension.size());
    RegexResult r = list.applyToStem(stem);
    if (!r.valid) {
        r.text = name;
        return r;
    }
    r.text += extension;
    return r;
}

} // namespace renaming
