#pragma once
// A whole look-up: the query with its one retry on the second server, the
// match list, and the read of the chosen entry.
#include "cddb/cddbclient.h"
#include "config/options.h"

#include <QList>

struct CddbLookupConfig {
    CddbSettings settings;
    CddbServer first;
    CddbServer second;
    bool trySecond = true; // use_freedb
};

// The configuration the options describe; the proxy password is taken as
// given in options. Empty with the integer-conversion message in error when a
// port is not a whole number in range.
std::optional<CddbLookupConfig> cddbConfigFromOptions(const Options& options, const QString& version, QString* error,
                                                      const QString& firstPort = {});
// "0.1.0": the version the hello names.
QString cddbClientVersion();

struct CddbQueryResult {
    enum class Kind { Matches, NoMatch, Error };
    Kind kind = Kind::Error;
    QList<CddbMatch> matches;
    CddbServer server;          // the server that answered
    bool onSecondServer = false;
    QString message;            // for NoMatch and Error
};

// The query on the first server (or the second when startOnSecond), then on
// the second when the first finds nothing and trySecond is set: at most two
// queries.
CddbQueryResult cddbQuery(const CddbLookupConfig& config, const DiscInfo& disc, const CddbLog& log,
                          const CddbStatusFn& status = {}, bool startOnSecond = false);
// The matches of a query answer (an exact "200" line or a list); lines that
// are no match are skipped.
QList<CddbMatch> matchesOfReply(const CddbReply& reply);

struct CddbEntryResult {
    bool ok = false;
    QString entry;   // the xmcd text, lines joined with CR LF
    QString message; // when not ok
};

// Reads category/discId from server.
CddbEntryResult cddbRead(const CddbSettings& settings, const CddbServer& server, const QString& category,
                         const QString& discId, const CddbLog& log, const CddbStatusFn& status = {});
