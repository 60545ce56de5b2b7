/*
 * Turns the user's options into a lookup setup and runs the two steps of a lookup: a query that
 * finds matches for a disc, and a read that fetches one entry. Both go through runCddbRequest and
 * block until it returns. cddbQuery reports the server that answered last, since a match can come
 * from the second one. Failures come back as a message in the result.
 */
#include "cddb/cddblookup.h"

#include "config/cddbservers.h"
#include "config/strictint.h"

namespace {

// Accepts 1 to 65535; "0" and "70000" fail just like text that is no number. The error pointer may
// be null.
std::optional<quint16> portOf(const QString& text, QString* error)
{
    const std::optional<int> n = renaming::strictInteger(text);
    if (!n || *n < 1 || *n > 65535) {
        if (error)
            *error = renaming::notValidIntegerMessage(text);
        return std::nullopt;
    }
    return quint16(*n);
}

QString portTextOr(const QString& text)
{
    // Only an empty text stands for the default port; a mistyped one goes on to portOf and is
    // reported.
    return text.isEmpty() ? QString::number(cddbservers::kDefaultPort) : text;
}

} // namespace

QString cddbClientVersion()
{
    // The hello takes three numbers; a longer version is cut, a shorter filled.
    QStringList parts = QStringLiteral(QUILLBECK_VERSION).split(u'.');
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    return parts.mid(0, 3).join(u'.');
}

std::optional<CddbLookupConfig> cddbConfigFromOptions(const Options& options, const QString& version, QString* error,
                                                      const QString& firstPort)
{
    CddbLookupConfig c;
    // The first server's port is not kept in the settings: it is the
    // default until a front end sets another for the session.
    const std::optional<quint16> p1 = portOf(portTextOr(firstPort), error);
    if (!p1)
        return std::nullopt;
    // The second port must be valid even when the second server is switched off.
    const std::optional<quint16> p2 = portOf(portTextOr(options.freedbPort), error);
    if (!p2)
        return std::nullopt;
    c.first = {options.server1, *p1};
    c.second = {options.server2, *p2};
    c.trySecond = options.useFreedb;
    c.settings.http = options.httpcddb;
    c.settings.hello = helloFromEmail(options.cddbemail, version);
    c.settings.useProxy = options.httpcddb && options.useproxy;
    // The proxy's port is checked only when the proxy is used, so a bad value there does not block
    // a lookup without it.
    if (c.settings.useProxy) {
        const std::optional<quint16> pp = portOf(options.proxyPort, error);
        if (!pp)
            return std::nullopt;
        c.settings.proxyHost = options.proxyHost;
        c.settings.proxyPort = *pp;
        c.settings.proxyUser = options.proxyUser;
        c.settings.proxyPassword = options.proxyPassword;
    }
    return c;
}

QList<CddbMatch> matchesOfReply(const CddbReply& reply)
{
    QList<CddbMatch> matches;
    if (reply.code == 200) {
        // Code 200 carries its single match on the status line itself. Skipping four characters
        // drops the code and its space: "200 rock 1234abcd Abba / Gold" leaves "rock 1234abcd Abba
        // / Gold".
        if (const auto m = parseMatchLine(reply.firstLine.mid(4)))
            matches << *m;
        return matches;
    }
    // Other codes list their matches in the body, one to a line; lines that do not parse are
    // passed over.
    for (const QString& line : reply.body)
        if (const auto m = parseMatchLine(line))
            matches << *m;
    return matches;
}

CddbQueryResult cddbQuery(const CddbLookupConfig& config, const DiscInfo& disc, const CddbLog& log,
                          const CddbStatusFn& status, bool startOnSecond)
{
    CddbQueryResult result;
    result.onSecondServer = startOnSecond;
    // Runs at most twice, because the second pass has onSecondServer set and cannot continue
    // again.
    for (;;) {
        result.server = result.onSecondServer ? config.second : config.first;
        const CddbReply reply = runCddbRequest(config.settings, result.server, queryCommand(disc), log, status);
        // An error ends the query at once; only a clean "no match" moves on to the second server.
        if (reply.status != CddbReply::Status::Ok) {
            result.kind = CddbQueryResult::Kind::Error;
            result.message = reply.error;
            return result;
        }
        if (reply.code == 202) {
            if (config.trySecond && !result.onSecondServer) {
                result.onSecondServer = true;
                if (status)
                    status(QStringLiteral("Trying server #2 @ ") + config.second.host);
                continue;
            }
            result.kind = CddbQueryResult::Kind::NoMatch;
            result.message = kNoMatchMessage;
            return result;
        }
        result.matches = matchesOfReply(reply);
        // A successful code without one readable match is an error, not a "no match".
        result.kind = result.matches.isEmpty() ? CddbQueryResult::Kind::Error : CddbQueryResult::Kind::Matches;
        if (result.matches.isEmpty())
            result.message = QStringLiteral("%1 answered without a usable match: %2")
                                 .arg(result.server.host, reply.firstLine.left(80));
        return result;
    }
}

CddbEntryResult cddbRead(const CddbSettings& settings, const CddbServer& server, const QString& category,
                         const QString& discId, const CddbLog& log, const CddbStatusFn& status)
{
    CddbEntryResult result;
    const CddbReply reply = runCddbRequest(settings, server, readCommand(category, discId), log, status);
    if (reply.status != CddbReply::Status::Ok) {
        result.message = reply.error;
        return result;
    }
    // Ok only means a 2xx code. An entry must also come with code 210 and open with the "# xmcd"
    // line, in upper or lower case.
    if (reply.code != 210 || reply.body.isEmpty()
        || !reply.body.first().startsWith(QLatin1String("# xmcd"), Qt::CaseInsensitive)) {
        result.message = QStringLiteral("%1 sent no database entry: %2").arg(server.host, reply.firstLine.left(80));
        return result;
    }
    result.ok = true;
    // The line ends were removed when the answer was split, so they are put back, the last line's
    // included.
    result.entry = reply.body.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return result;
}
