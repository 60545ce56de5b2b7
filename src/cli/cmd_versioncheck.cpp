// "version-check": asks the update server whether a newer build exists.
#include "cli/command.h"
#include "cli/console.h"
#include "config/appfolder.h"
#include "config/inifile.h"
#include "links/buildfeatures.h"
#include "links/updatesettings.h"
#include "links/versioncheck.h"

#include <QEventLoop>

namespace {

// These share their numbers with kSomeFailed and kUsage, so a status of 2 can also stem from a
// usage error; the text on stderr tells the two apart.
constexpr int kNewer = 1;
constexpr int kNoConnection = 2;

void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli version-check [--server HOST[:PORT]]"));
    cli::out(QString());
    cli::out(QStringLiteral("Asks the update server (section [update], key server= of the settings file, or --server;"));
    cli::out(QStringLiteral("port 80 unless given) for the newest build and prints its answer and the verdict."));
    cli::out(QStringLiteral("Exit status: 0 up to date, 1 a newer version exists, 2 no connection, no server set, or a build without the check."));
}

// Turns the signal-driven check into a plain call: it starts the check, waits in a local event
// loop and returns the result the signal delivered.
links::VersionResult runCheck(const links::UpdateServer& server)
{
    links::VersionCheck check(links::ownBuildNumber());
    links::VersionResult result;
    QEventLoop loop;
    // Connected before start, so that a result reported during start itself is not missed. The
    // loop is the context object and is destroyed before check, which ends the connection while
    // the captured variables can still be in use.
    QObject::connect(&check, &links::VersionCheck::finished, &loop, [&](const links::VersionResult& r) {
        result = r;
        loop.quit();
    });
    check.start(server);
    // A check that finished within start has already called quit, which has no effect on a loop
    // not yet running; entering exec then would wait for a signal that has already come.
    if (check.isUnderWay())
        loop.exec();
    return result;
}

int run(const QStringList& arguments)
{
    QStringList args = arguments;
    if (cli::wantsHelp(args)) {
        printHelp();
        return cli::kOk;
    }
    if (!links::kVersionCheckBuilt) {
        cli::err(QStringLiteral("mp3quillbeck-cli: the version check is disabled in this build"));
        return kNoConnection;
    }
    const links::UpdateSettings settings = links::readUpdateSettings(SettingsFile(settingsPath()).load());
    QString serverText = settings.server;
    // The option is recognised only as the first argument and only with its value apart;
    // "--server=HOST" falls through to the unknown argument error below.
    if (!args.isEmpty() && args.first() == QLatin1String("--server")) {
        if (args.size() < 2)
            return cli::usageError(QStringLiteral("version-check"), QStringLiteral("--server needs HOST[:PORT]"));
        serverText = args.at(1);
        args.remove(0, 2);
    }
    if (!args.isEmpty())
        return cli::usageError(QStringLiteral("version-check"),
                               QStringLiteral("unknown argument '%1'").arg(args.first()));
    // Reached both when the settings name no server and when --server was given an empty value.
    if (serverText.isEmpty()) {
        cli::err(QStringLiteral("No update server set (settings file, section [update], key server=)"));
        return kNoConnection;
    }
    const auto server = links::parseUpdateServer(serverText);
    if (!server)
        return cli::usageError(QStringLiteral("version-check"),
                               QStringLiteral("'%1' is no HOST[:PORT]").arg(serverText));

    const links::VersionResult result = runCheck(*server);
    // Only a newer version or an up-to-date answer goes to stdout; a failed connection is reported
    // on stderr. The homepage comes from the settings even when --server replaced the server.
    switch (result.outcome) {
    case links::VersionResult::NoConnection:
        cli::err(QStringLiteral("No Connection"));
        return kNoConnection;
    case links::VersionResult::Newer:
        cli::out(links::newVersionNotice(result.answer));
        if (!settings.homepage.isEmpty())
            cli::out(QStringLiteral("Homepage: ") + links::displayText(settings.homepage));
        return kNewer;
    case links::VersionResult::UpToDate:
        cli::out(QStringLiteral("Server answer: ") + links::displayText(result.answer));
        cli::out(QStringLiteral("Your Version is uptodate!"));
        return cli::kOk;
    }
    // Reached only if outcome holds none of the values handled above; it then counts as no
    // connection.
    return kNoConnection;
}

const cli::Registration kRegistration({QStringLiteral("version-check"),
                                       QStringLiteral("ask the update server whether a newer version exists"), run});

} // namespace
