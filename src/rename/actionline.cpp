/*
 * Reads an action line into a list of steps and runs that list over names. The constructor cuts
 * the line into command and argument pairs, makeStep checks each pair and fills a Step, and run
 * hands the result of one step to the next through apply. Reading reports nothing: a pair that
 * makes no step is dropped, while a regexp that does not compile stays as a step so that
 * invalidExpressions can name it. The const methods leave the steps alone, so one object serves
 * many names.
 */
#include "rename/actionline.h"

#include "rename/transforms.h"

#include <QHash>

namespace renaming {

namespace {

// x is what stands before the first "/", y everything after it.
bool splitPair(const QString& argument, QString& x, QString& y)
{
    // Without a slash x and y stay untouched and the caller drops the command.
    const qsizetype slash = argument.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return false;
    x = argument.left(slash);
    y = argument.mid(slash + 1);
    return true;
}

} // namespace

qint64 leadingNumber(const QString& text)
{
    // Capping after each digit keeps v * 10 far from overflow, however many digits follow:
    // "99999999999" ends as 2147483648. "  -12ab" gives -12.
    constexpr qint64 kLimit = qint64(1) << 31;
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 v = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        v = std::min(kLimit, v * 10 + (text.at(i).unicode() - u'0'));
    return negative ? -v : v;
}

QString scriptFill(const QString& word)
{
    if (word == QLatin1String("Leerzeichen"))
        return QStringLiteral(" ");
    if (word == QLatin1String("Unterstriche"))
        return QStringLiteral("_");
    if (word == QLatin1String("Punkte"))
        return QStringLiteral(".");
    return word;
}

ActionLine::ActionLine(const QString& line, const ScriptContext& context) : context_(context)
{
    QString rest = line;
    // For "s(_/ )gk(Aa)" the first round takes command "S" and argument "_/ " and leaves "gk(Aa)"
    // for the second. Text with no "(" after it is ignored.
    while (!rest.isEmpty() && rest.contains(QLatin1Char('('))) {
        const qsizetype open = rest.indexOf(QLatin1Char('('));
        // Upper case here makes commands match in any letter case; the argument keeps its own.
        const QString command = rest.left(open).toUpper();
        rest.remove(0, open + 1);
        QString argument;
        // The first ")" closes the argument, so an argument cannot contain one.
        const qsizetype close = rest.indexOf(QLatin1Char(')'));
        if (close >= 0) {
            argument = rest.left(close);
            rest.remove(0, close + 1);
        } else {
            // An unclosed argument runs to the end of the line and is still used.
            argument = rest;
            rest.clear();
        }
        // Nothing is trimmed: ' gk' after a blank is no command.
        Step step{};
        // A false result discards the step, which may be partly filled by then.
        if (makeStep(command, argument, context, step))
            steps_.append(std::move(step));
    }
}

bool ActionLine::makeStep(const QString& command, const QString& argument, const ScriptContext& c, Step& s)
{
    // The "#" belongs to the names DEL2# and EXP#; written without it they are unknown and
    // skipped.
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("S"), Kind::S},         {QStringLiteral("FS"), Kind::FS},
        {QStringLiteral("GK"), Kind::GK},       {QStringLiteral("INS"), Kind::INS},
        {QStringLiteral("DEL"), Kind::DEL},     {QStringLiteral("DEL2#"), Kind::DEL2},
        {QStringLiteral("REMBR"), Kind::REMBR}, {QStringLiteral("SHORT"), Kind::SHORT},
        {QStringLiteral("EXP#"), Kind::EXP},    {QStringLiteral("INSA"), Kind::INSA},
        {QStringLiteral("FLIP"), Kind::FLIP},   {QStringLiteral("ADD"), Kind::ADD},
        {QStringLiteral("INSP"), Kind::INSP},   {QStringLiteral("RMGROUP"), Kind::RMGROUP},
        {QStringLiteral("REGEXP"), Kind::REGEXP}};
    const auto it = kinds.constFind(command);
    if (it == kinds.cend())
        return false;
    s.kind = *it;
    switch (s.kind) {
    case Kind::S:
    case Kind::FS:
        return splitPair(argument, s.x, s.y);
    case Kind::GK:
        s.x = argument;
        // Fewer than two characters make no step: "gk(A)" is dropped.
        return argument.size() > 1;
    case Kind::INS: {
        QString pos, rest;
        if (!splitPair(argument, pos, rest))
            return false;
        // ins(x/y/z): z stands in for the fill of the options.
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        // "ins(3/2/Punkte)" gives a = 3, b = 2 and x = "."; "ins(3/2)" gives the same numbers with
        // the fill of the options, which is fixed here at reading time.
        s.x = slash < 0 ? c.fill : scriptFill(rest.mid(slash + 1));
        s.a = leadingNumber(pos);
        s.b = leadingNumber(slash < 0 ? rest : rest.left(slash));
        return true;
    }
    case Kind::DEL: {
        QString pos, count;
        if (!splitPair(argument, pos, count))
            return false;
        s.a = leadingNumber(pos);
        s.b = leadingNumber(count);
        return true;
    }
    case Kind::REMBR: {
        QString mode, front;
        if (!splitPair(argument, mode, front))
            return false;
        // The menu reads rembr([x][1]/[y][n]): x all brackets, 1 two-digit
        // numbers, y only in front, n anywhere. Without a mode the choice
        // follows y, as older presets expect: "y" numbers in front, anything
        // else all brackets.
        const QString m = mode.toUpper();
        const QString f = front.toUpper();
        // "rembr(/)" sets flag1, because an empty text sorts before "Y". "rembr(/y)" sets flag2
        // alone, "rembr(x/y)" sets both and "rembr(1/n)" neither.
        s.flag1 = m == QLatin1String("X") || (m != QLatin1String("1") && f < QLatin1String("Y"));
        s.flag2 = f == QLatin1String("Y");
        return true;
    }
    case Kind::INSA:
        s.x = argument;
        return !argument.isEmpty();
    case Kind::ADD:
        s.a = leadingNumber(argument);
        return !argument.isEmpty();
    case Kind::INSP:
        // The argument is the text put around the separators, as the menu
        // says ("Zwischen Teilen x einfügen"), read as a fill word.
        s.x = scriptFill(argument);
        return !argument.isEmpty();
    case Kind::REGEXP:
        if (!splitPair(argument, s.x, s.y))
            return false;
        // Compiled once per line, not once per name. Copies of the step share the compiled
        // expression through the pointer.
        s.regex = std::make_shared<const CompiledRegex>(s.x);
        return true;
    case Kind::DEL2:
    case Kind::SHORT:
    case Kind::EXP:
    case Kind::FLIP:
    case Kind::RMGROUP:
        return true;
    }
    return false;
}

QStringList ActionLine::invalidExpressions() const
{
    QStringList out;
    for (const Step& s : steps_) {
        // Only regexp steps carry a regex, so the null check passes over the others.
        if (s.regex && !s.regex->isValid())
            out << QStringLiteral("'%1': %2").arg(s.regex->expression(), s.regex->error());
    }
    return out;
}

QString ActionLine::apply(const Step& s, const QString& name, RegexResult& failure) const
{
    switch (s.kind) {
    case Kind::S:
        return replaceAll(name, s.x, s.y);
    case Kind::FS:
        return replaceFirst(name, s.x, s.y);
    case Kind::GK:
        return changeCase(name, s.x);
    case Kind::INS:
        // The call takes the two numbers in reverse: b, the second in the argument, goes before a,
        // the first.
        return insertOrDeleteAt(name, s.b, s.a, false, s.x);
    case Kind::DEL:
        return insertOrDeleteAt(name, s.b, s.a, true, QString());
    case Kind::DEL2:
        return cutToNumber(name);
    case Kind::REMBR:
        return unbracket(name, s.flag1, s.flag2);
    case Kind::SHORT:
        return collapseSpaces(name);
    case Kind::EXP:
        return padNumber(name);
    case Kind::INSA:
        return insertBeforeCapitals(name, s.x);
    case Kind::FLIP:
        return swapArtistTitle(name, context_.fill, context_.trenner);
    case Kind::ADD:
        return addToNumber(name, s.a);
    case Kind::INSP:
        return padSeparators(name, s.x, context_.trenner);
    case Kind::RMGROUP:
        return removeGroupName(name);
    case Kind::REGEXP: {
        RegexResult r = s.regex->replace(name, s.y);
        // Giving up is told apart from not compiling: it fills failure, which makes run stop,
        // while an expression that does not compile lets the line go on.
        if (r.gaveUp)
            failure = {name, false, QStringLiteral("'%1': %2").arg(s.x, r.message), true};
        // An expression that does not compile leaves the name unchanged.
        return r.valid ? r.text : name;
    }
    }
    return name;
}

RegexResult ActionLine::run(const QString& name) const
{
    RegexResult failure;
    QString n = name;
    for (const Step& s : steps_) {
        n = apply(s, n, failure);
        // Only the regexp case of apply writes to failure. Its text is then the half-processed
        // name, so the name as it came in replaces it.
        if (!failure.valid) {
            failure.text = name;
            return failure;
        }
        // Checked after each step, so growth cannot pile up along the line. A name that is too
        // long in between fails even if a later step would shorten it.
        if (n.size() > kMaxNameLength)
            return {name, false, nameTooLongMessage(), true};
    }
    return {n, true, QString(), false};
}

QString runActionLine(const QString& line, const QString& name, const ScriptContext& context)
{
    // The message is dropped here; after a failure the caller gets the name unchanged.
    return ActionLine(line, context).run(name).text;
}

} // namespace renaming
