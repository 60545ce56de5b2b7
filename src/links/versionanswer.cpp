/*
 * Plain text functions for the version check: they take numbers out of an answer or a version,
 * build the texts for the user and split a server setting into host and port. They share no state.
 * The question is the notice with one sentence added, so both show the answer through displayText.
 */
#include "links/versionanswer.h"

#include <QStringList>

namespace links {

int versionNumberOf(const QString& answer)
{
    const QString tail = answer.right(3);
    qsizetype i = 0;
    while (i < tail.size() && (tail.at(i) == QLatin1Char(' ') || tail.at(i) == QLatin1Char('\t')))
        ++i;
    int sign = 1;
    if (i < tail.size() && (tail.at(i) == QLatin1Char('+') || tail.at(i) == QLatin1Char('-'))) {
        sign = tail.at(i) == QLatin1Char('-') ? -1 : 1;
        ++i;
    }
    // At most three characters are read, so value stays within 999 and cannot overflow. " 42"
    // gives 42, and "-5x" gives -5.
    int value = 0;
    for (; i < tail.size() && tail.at(i) >= QLatin1Char('0') && tail.at(i) <= QLatin1Char('9'); ++i)
        value = value * 10 + (tail.at(i).unicode() - '0');
    return sign * value;
}

quint16 buildNumberOf(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() < 4)
        return 0;
    bool ok = false;
    const uint build = parts.at(3).toUInt(&ok);
    // The limit is tested before the cast, which would otherwise wrap: 70000 would become 4464.
    return ok && build <= 0xFFFF ? quint16(build) : 0;
}

QString displayText(const QString& answer)
{
    QString shown = answer;
    for (QChar& c : shown) {
        const bool lineBreakOrTab = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t');
        // Format characters are replaced too, since some of them reverse the direction of the text
        // after them and could make the answer read differently.
        if (!lineBreakOrTab && (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format))
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

QString newVersionNotice(const QString& answer)
{
    return QStringLiteral("A new Version is available (") + displayText(answer) + QStringLiteral(")");
}

QString newVersionMessage(const QString& answer)
{
    return newVersionNotice(answer) + QStringLiteral("\n\rWould you like to connect to the homepage?");
}

std::optional<UpdateServer> parseUpdateServer(const QString& text)
{
    const QString s = text.trimmed();
    UpdateServer server;
    QString portText;
    if (s.startsWith(QLatin1Char('['))) {
        // The brackets separate the colons of an address from the one before the port:
        // "[a:b]:8080" gives host "a:b" and port 8080.
        const qsizetype close = s.indexOf(QLatin1Char(']'));
        if (close < 0)
            return std::nullopt;
        server.host = s.mid(1, close - 1);
        const QString rest = s.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return std::nullopt;
            portText = rest.mid(1);
        }
    } else if (s.count(QLatin1Char(':')) == 1) {
        server.host = s.section(QLatin1Char(':'), 0, 0);
        portText = s.section(QLatin1Char(':'), 1);
    } else {
        server.host = s; // a bare IPv6 address keeps the default port
    }
    // Refuses "host/path". A setting with a scheme in front fails further down instead: it is
    // split at the scheme's colon, and the "//" after it is no port number.
    if (server.host.isEmpty() || server.host.contains(QLatin1Char(' ')) || server.host.contains(QLatin1Char('/')))
        return std::nullopt;
    // portText is null when no port was split off, and the default of 80 stays.
    if (!portText.isNull()) {
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        if (!ok || port == 0 || port > 65535)
            return std::nullopt;
        server.port = quint16(port);
    }
    return server;
}

} // namespace links
