/*
 * Builds the texts sent to a CDDB server and takes its replies apart; no connection is opened and
 * no state is kept. queryCommand and readCommand leave out the line end, so one command text can
 * go out as a CDDBP line or be handed to httpPath. On the way back, replyCode and isMultiLineCode
 * classify a line, and parseMatchLine admits only category and id words that can go into a read
 * command unchanged.
 */
#include "cddb/cddbprotocol.h"

#include <QUrl>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Accepts 1 to 64 ASCII letters or digits; the test against 0x80 is needed because
// isLetterOrNumber also accepts letters of other scripts.
bool isPlainWord(const QString& s)
{
    if (s.isEmpty() || s.size() > 64)
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80))
            return false;
    return true;
}

} // namespace

CddbHello helloFromEmail(const QString& email, const QString& version)
{
    const qsizetype at = email.indexOf(u'@');
    CddbHello h;
    h.version = version;
    if (at < 0) {
        h.host = email;
        return h;
    }
    h.user = email.left(at);
    h.host = email.mid(at + 1);
    return h;
}

bool isPlaceholderEmail(const QString& email)
{
    const qsizetype at = email.indexOf(u'@');
    // Covers a missing "@", an empty user and an empty host. A blank would shift the fields of the
    // hello line, which are separated by blanks.
    if (at <= 0 || at == email.size() - 1 || email.contains(u' '))
        return true;
    const QString host = email.mid(at + 1).toLower();
    return host == QLatin1String("example.org") || host == QLatin1String("example.com")
        || host == QLatin1String("example.net");
}

QString helloLine(const CddbHello& hello)
{
    return QStringLiteral("cddb hello ") + hello.user + u' ' + hello.host + u' ' + kCddbClientName + u' '
        + hello.version + u' ' + kCrLf;
}

QString queryCommand(const DiscInfo& disc)
{
    QString line = QStringLiteral("cddb query ") + disc.id + u' ' + QString::number(disc.trackCount);
    for (qint64 offset : disc.offsets)
        line += u' ' + QString::number(offset);
    return line + u' ' + QString::number(disc.closingSeconds);
}

QString readCommand(const QString& category, const QString& discId)
{
    return QStringLiteral("cddb read ") + category + u' ' + discId;
}

QString httpPath(const QString& command, const CddbHello& hello)
{
    QString cmd = command;
    // Only blanks are replaced, so the command must hold no characters special in a URL, such as
    // "&"; parseMatchLine sees to that for category and id. User, host and version are
    // percent-encoded instead.
    cmd.replace(u' ', u'+');
    const auto enc = [](const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    return kCddbHttpScript + QStringLiteral("?cmd=") + cmd + QStringLiteral("&hello=") + enc(hello.user) + u'+'
        + enc(hello.host) + u'+' + kCddbClientName + u'+' + enc(hello.version) + QStringLiteral("&proto=1");
}

std::optional<CddbMatch> parseMatchLine(const QString& line)
{
    const qsizetype b1 = line.indexOf(u' ');
    const qsizetype b2 = b1 < 0 ? -1 : line.indexOf(u' ', b1 + 1);
    if (b2 < 0)
        return std::nullopt;
    // "rock 0f018002 A / B" has b1 = 4 and b2 = 13 and gives "rock", "0f018002" and "A / B". A
    // line that ends right after its second blank passes with an empty title, which
    // CddbPage::lookup relies on.
    CddbMatch m{line.left(b1), line.mid(b1 + 1, b2 - b1 - 1), line.mid(b2 + 1)};
    if (!isPlainWord(m.category) || !isPlainWord(m.discId))
        return std::nullopt;
    return m;
}

int replyCode(const QString& line)
{
    // After the three digits only the end, a blank or "-" may follow, so "2100" has no code.
    if (line.size() < 3 || (line.size() > 3 && line.at(3) != u' ' && line.at(3) != u'-'))
        return -1;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const QChar c = line.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        code = code * 10 + (c.unicode() - u'0');
    }
    return code;
}

bool isMultiLineCode(int code)
{
    return code == 210 || code == 211 || code == 212 || code == 213;
}

QString serverErrorMessage(const QString& line)
{
    if (line.startsWith(QLatin1String("500 Command syntax error")))
        return QStringLiteral("Syntax error reported by server!");
    if (line.startsWith(QLatin1String("530 ")))
        return QStringLiteral("Timeout on connecting server!");
    if (line.startsWith(QLatin1String("401 ")))
        return QStringLiteral("No such CD entry in database!");
    // Has to come before the general "501 " test, which would match this line too.
    if (line.startsWith(QLatin1String("501 Invalid disc ID")))
        return QStringLiteral("Invalid disc ID");
    if (line.startsWith(QLatin1String("501 ")))
        return QStringLiteral("Illegal Protokol level, please contact author!!");
    if (line.contains(QLatin1String("access limit")))
        return QStringLiteral("Database access limit reached. Try another server.");
    return {};
}
