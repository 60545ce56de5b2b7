#include "rename/expressionscript.h"

#include "rename/transforms.h"

namespace renaming {

namespace {

qsizetype stemLength(const QString& w)
{
    return w.size() - extensionOf(w).size();
}

// Where a literal occurs in w; an empty literal occurs nowhere.
qsizetype find(const QString& w, const QString& literal)
{
    return literal.isEmpty() ? -1 : w.indexOf(literal);
}

// How many characters the piece at the front of w takes: up to the literal
// that follows it in the pattern, else up to the extension.
qsizetype captureLength(const QString& w, const QString& v)
{
    const qsizetype percent = v.indexOf(QLatin1Char('%'));
    const QString next = percent < 0 ? QString() : v.left(percent);
    const qsizetype p = find(w, next);
    if (p >= 1)
        return p;
    if (v.isEmpty())
        return stemLength(w);
    const qsizetype q = find(w, v);
    return q >= 0 ? q : stemLength(w);
}

} // namespace

QList<Texpstrarr> captureVon(const QString& name, const QString& von)
{
    QList<Texpstrarr> pieces;
    QString v = von;
    QString w = name;
    while (v.contains(QLatin1Char('%')) && pieces.size() < kMaxCaptures) {
        const qsizetype percent = v.indexOf(QLatin1Char('%'));
        if (percent == v.size() - 1) {
            v.chop(1);
            pieces.append({QChar(), QString()});
            continue;
        }
        const QString prefix = v.left(percent);
        const QChar letter = v.at(percent + 1);
        // The previous piece still stands in front of w; it goes here with
        // the literal that ends it.
        const qsizetype at = find(w, prefix);
        if (at >= 0)
            w.remove(0, at + prefix.size());
        v.remove(0, percent + 2);
        const qsizetype c = captureLength(w, v);
        pieces.append({letter, w.left(c)});
        if (c == stemLength(w))
            w.clear();
    }
    return pieces;
}

QString buildNach(const QString& nach, const QList<Texpstrarr>& pieces)
{
    QString out;
    for (qsizetype i = 0; i < nach.size(); ++i) {
        if (nach.at(i) != QLatin1Char('%')) {
            out.append(nach.at(i));
            continue;
        }
        if (++i >= nach.size())
            break;
        for (const Texpstrarr& p : pieces) {
            if (!p.letter.isNull() && p.letter == nach.at(i)) {
                out.append(p.text);
                break;
            }
        }
    }
    return out;
}

CompiledScript::CompiledScript(const ExpressionScript& script, const ScriptContext& context)
    : script_(script), actions_(script.actions, context),
      patternsGiven_(!script.von.isEmpty() || !script.nach.isEmpty())
{
    if (!patternsGiven_) {
        // With no patterns the action line alone works on the whole name.
        script_.von = QStringLiteral("%a");
        script_.nach = QStringLiteral("%a");
    }
}

RegexResult CompiledScript::apply(const QString& original, bool isFolder) const
{
    QString name = original;
    if (script_.quelle) {
        RegexResult r = actions_.run(name);
        if (!r.valid)
            return r;
        name = std::move(r.text);
    }
    const QString out = buildNach(script_.nach, captureVon(name, script_.von));
    QString result;
    if (isFolder)
        result = out;
    else if (!out.isEmpty())
        result = out + extensionOf(name);
    else if (script_.quelle)
        result = name;
    else if (!patternsGiven_ && !script_.actions.isEmpty())
        result = original;
    if (script_.quelle)
        return {result, true, QString(), false};
    RegexResult r = actions_.run(result);
    if (!r.valid)
        r.text = original;
    return r;
}

QString applyExpression(const QString& name, bool isFolder, const ExpressionScript& script,
                        const ScriptContext& context)
{
    return CompiledScript(script, context).apply(name, isFolder).text;
}

} // namespace renaming
