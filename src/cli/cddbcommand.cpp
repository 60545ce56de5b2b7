/*
 * Prepares a CD database look-up for the command line and carries out the album naming that
 * follows it. takeCddbServerOptions and takeCdSource cut their options out of the argument list,
 * cddbConfig lays the server overrides over a copy of the saved options, and discOfSelection
 * describes the disc from files or from a CD. runAlbumNamingCommand then renames and tags through
 * a CliPreview, and reportAlbumNaming turns the result into the exit status. A step that fails has
 * printed its reason or put it into error, so its caller has just to stop.
 */
#include "cli/cddbcommand.h"

#include "cddb/cdtoc.h"
#include "cli/command.h"
#include "cli/cliprogress.h"
#include "cli/console.h"
#include "cli/expressioncommand.h"
#include "cli/tagcommand.h"
#include "config/credentialstore.h"
#include "undo/tagbatchrecording.h"

#include <QFileInfo>

namespace cli {

bool takeCddbServerOptions(QStringList& args, CddbServerOptions& o, QString& error)
{
    // The index moves on past foreign arguments alone: after a removal the next argument already
    // sits at i. "--" ends the search and stays in the list, so a file named "--http" can follow
    // it.
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--http")) {
            o.http = true;
            args.remove(i);
        } else if (a == QLatin1String("--server") || a.startsWith(QLatin1String("--server="))) {
            QStringList v;
            if (!takeOptionValues(args, i, 1, v, error))
                return false;
            // The value is already taken here, so a third --server fails with args partly
            // consumed; after false the caller must give up, not parse on.
            if (o.servers.size() == 2) {
                error = QStringLiteral("--server given more than twice");
                return false;
            }
            o.servers << v.first();
        } else {
            ++i;
        }
    }
    return true;
}

bool takeCdSource(QStringList& args, QString& source, QString& error)
{
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--cd") || a.startsWith(QLatin1String("--cd="))) {
            QStringList v;
            if (!takeOptionValues(args, i, 1, v, error))
                return false;
            // A repeated --cd replaces the earlier source, so the last one counts.
            source = v.first();
        } else {
            ++i;
        }
    }
    return true;
}

QStringList cddbServerOptionsHelp()
{
    return {QStringLiteral("  --server HOST:PORT  the server to ask instead of the options' first server; a second"),
            QStringLiteral("                      --server is asked when the first finds nothing (otherwise no retry)"),
            QStringLiteral("  --http              use the HTTP interface (PORT is then the HTTP port, default 80)"),
            QStringLiteral("Server, ports, protocol, proxy, retry and debug log otherwise come from the options.")};
}

namespace {

bool parseServer(const QString& text, bool http, CddbServer& server, quint16& httpPort, QString& error)
{
    // "host:8880" splits into "host" and 8880. Without a colon the port keeps the value the
    // configuration came with, and ":8880" is refused for its empty host.
    const qsizetype colon = text.lastIndexOf(u':');
    server.host = colon < 0 ? text : text.left(colon);
    if (server.host.isEmpty()) {
        error = QStringLiteral("--server needs HOST or HOST:PORT");
        return false;
    }
    if (colon < 0)
        return true;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    // The range is checked on the wide number, because 65536 cast to quint16 would wrap to 0.
    // "host:" fails too, as an empty text is no number.
    if (!ok || port == 0 || port > 65535) {
        error = QStringLiteral("'%1' is not a valid port").arg(text.mid(colon + 1));
        return false;
    }
    if (http)
        httpPort = quint16(port);
    else
        server.port = quint16(port);
    return true;
}

} // namespace

std::optional<CddbLookupConfig> cddbConfig(const QString& command, const CddbServerOptions& o, const Options& opts)
{
    // The overrides go into a copy; the caller's options stay as they were loaded.
    Options options = opts;
    if (o.http)
        options.httpcddb = true;
    if (isPlaceholderEmail(options.cddbemail)) {
        err(QStringLiteral("mp3quillbeck-cli %1: the CD database asks for a real e-mail address in its greeting, "
                           "and '%2' is none. Set yours once with:\n"
                           "  mp3quillbeck-cli options set cddbemail_Text YOU@YOUR-MAIL-HOST")
                .arg(command, options.cddbemail));
        return std::nullopt;
    }
    // The password is read just for HTTP through a proxy, and before cddbConfigFromOptions, which
    // builds the configuration from these options. If the store has none, the look-up goes on with
    // what the options hold.
    if (options.httpcddb && options.useproxy) {
        QString password;
        if (systemCredentialStore().readPassword(&password) == CredentialStore::Status::Ok)
            options.proxyPassword = password;
    }
    QString error;
    std::optional<CddbLookupConfig> config = cddbConfigFromOptions(options, cddbClientVersion(), &error);
    if (!config) {
        usageError(command, error);
        return std::nullopt;
    }
    // The first --server replaces the first server, the next one the second. options.httpcddb is
    // passed rather than o.http, so PORT also means the HTTP port when HTTP comes from the saved
    // options.
    for (qsizetype i = 0; i < o.servers.size(); ++i) {
        CddbServer& server = i == 0 ? config->first : config->second;
        if (!parseServer(o.servers.at(i), options.httpcddb, server, config->settings.httpPort, error)) {
            usageError(command, error);
            return std::nullopt;
        }
    }
    // A single --server means that server alone; otherwise a miss there could still send the query
    // to the second server of the options.
    if (o.servers.size() == 1)
        config->trySecond = false;
    return config;
}

QStringList selectedFiles(const Selection& sel)
{
    QStringList files;
    for (const QString& p : expanded(sel, InsertOrder::Enumeration))
        if (!QFileInfo(p).isDir())
            files << p;
    return files;
}

std::optional<DiscInfo> discOfSelection(const QString& command, const QStringList& files, const QString& cdSource)
{
    // A CD source wins over the files, which are then not looked at. An empty disc id is the sign
    // that reading it failed.
    if (!cdSource.isEmpty()) {
        QString error;
        const DiscInfo disc = discInfoFromCd(cdSource, &error);
        if (disc.id.isEmpty()) {
            err(QStringLiteral("mp3quillbeck-cli %1: %2").arg(command, error));
            return std::nullopt;
        }
        return disc;
    }
    if (files.isEmpty()) {
        usageError(command, QStringLiteral("no files given"));
        return std::nullopt;
    }
    return discInfoFromFiles(files);
}

CddbStatusFn cddbStatusPrinter()
{
    // With stderr redirected the look-up gets an empty function, so status texts do not mix with
    // the errors in a log.
    if (!stderrIsTerminal())
        return {};
    return [](const QString& s) { err(s); };
}

CddbLog cddbLogOf(const Options& options)
{
    return CddbLog(options.cddblog ? CddbLog::defaultPath() : QString());
}

int reportAlbumNaming(const QString& command, const CliPreview& preview, const AlbumNamingResult& result)
{
    const int status = reportRenameBatch(command, preview, result.batch);
    if (result.tagsWritten > 0)
        err(QStringLiteral("Tags written to %1 files.").arg(result.tagsWritten));
    // tagErrors holds pairs of path and message; testing i + 1 keeps the second access in range.
    for (qsizetype i = 0; i + 1 < result.tagErrors.size(); i += 2)
        err(result.tagErrors.at(i) + QStringLiteral(": tag not written: ") + result.tagErrors.at(i + 1));
    // Tag errors change nothing but a kOk: a kUsage or kSomeFailed from the renames is passed on.
    return status == kOk && !result.tagErrors.isEmpty() ? kSomeFailed : status;
}

namespace {

// A dry run shows the tags too, as they would be written under the names
// the files have now.
void previewAlbumTags(const AlbumNamingJob& job, const Options& options)
{
    const AlbumPlan plan = planAlbumNaming(job);
    // A dry run renamed nothing, so the result handed to writeAlbumTags gives the old paths as the
    // new ones. With "a.mp3" planned as "01.mp3", the tags are looked up in "a.mp3", the file that
    // exists. The write must stay inside the callback of showTagChanges.
    AlbumNamingResult unrenamed;
    unrenamed.batch.oldPaths = plan.oldPaths;
    unrenamed.batch.newPaths = plan.oldPaths;
    if (showTagChanges(options, [&] { writeAlbumTags(job, plan, unrenamed); }) == 0)
        err(QStringLiteral("No tag would change."));
}

} // namespace

int runAlbumNamingCommand(const QString& command, const AlbumNamingJob& job, const ConfirmOptions& confirm,
                          const Options& options, UndoLog& undoLog)
{
    // Tags are written even where no name changes, so the rename's own
    // question cannot stand for them: without a terminal they need --yes.
    if (job.writeTags && !confirm.yes && !confirm.dryRun && !stdinIsTerminal()) {
        err(QStringLiteral("mp3quillbeck-cli %1: nothing written: stdin is not a terminal, pass --yes to confirm")
                .arg(command));
        return kUsage;
    }
    CliPreview preview(confirm);
    CliProgress progress;
    // The tags written after the renames form a batch of their own, undone first.
    std::optional<TagBatchRecording> recording;
    // The recording has to be open before runAlbumNaming, since the tags are written in there, and
    // it lives until this function returns. A dry run records nothing.
    if (job.writeTags && !confirm.dryRun)
        recordTagBatch(recording, undoLog, options, job.selection);
    const AlbumNamingResult result = runAlbumNaming(job, {options, undoLog, preview, progress, nullptr});
    if (confirm.dryRun && job.writeTags)
        previewAlbumTags(job, options);
    return reportAlbumNaming(command, preview, result);
}

} // namespace cli
