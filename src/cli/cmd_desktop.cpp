// "desktop": the desktop entries of the program for the current user.
#include "cli/command.h"
#include "cli/console.h"
#include "config/programlayout.h"
#include "platform/desktopentries.h"

namespace {

void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli desktop register|unregister|status"));
    cli::out(QStringLiteral("       mp3quillbeck-cli desktop register --default"));
    cli::out(QString());
    cli::out(QStringLiteral("register    writes the \"open with\" entry for MP3 files and folders and the menu entry"));
    cli::out(QStringLiteral("            (with its uninstall action, when the uninstaller is there) into"));
    cli::out(QStringLiteral("            $XDG_DATA_HOME/applications, then refreshes the folder's desktop database"));
    cli::out(QStringLiteral("            when update-desktop-database is on the PATH; the default application for"));
    cli::out(QStringLiteral("            MP3 files and folders stays what it was (where none was chosen, the one"));
    cli::out(QStringLiteral("            in use is written into $XDG_CONFIG_HOME/mimeapps.list)"));
    cli::out(QStringLiteral("  --default also makes the program the default application for MP3 files and folders"));
    cli::out(QStringLiteral("unregister  removes both entries, and the program as a default application"));
    cli::out(QStringLiteral("status      prints 'registered' or 'not registered', and 'default' when the program"));
    cli::out(QStringLiteral("            is the default application for MP3 files or folders"));
}

// Takes one text per step, empty where the step went well. Of three texts with only the second
// filled, one line is printed and kSomeFailed returned; if all are empty, they join to an empty
// string and give kOk.
int report(const QStringList& errors)
{
    for (const QString& e : errors)
        if (!e.isEmpty())
            cli::err(e);
    return errors.join(QString()).isEmpty() ? cli::kOk : cli::kSomeFailed;
}

int run(const QStringList& args)
{
    if (cli::wantsHelp(args)) {
        printHelp();
        return cli::kOk;
    }
    // The one accepted form with two arguments; '--default' after another action, or ahead of
    // register, fails the count test below and is a usage error.
    const bool asDefault = args.size() == 2 && args.first() == QLatin1String("register")
                           && args.at(1) == QLatin1String("--default");
    if (args.size() != 1 && !asDefault)
        return cli::usageError(QStringLiteral("desktop"),
                               QStringLiteral("expects register [--default], unregister or status"));
    // The entries point at the programs' folder and the uninstaller of this
    // build or install.
    const ProgramLayout layout = runningLayout();
    const auto entries = platform::userDesktopEntries(layout.programFolder, layout.uninstaller);
    const QString& what = args.first();
    if (what == QLatin1String("register")) {
        // Kept in a variable because its result decides whether makeDefault() runs. The braced
        // list is evaluated from left to right, so the menu entry is written before the default is
        // set, and it is written even when this step failed.
        const QString registered = entries->registerOpenWith();
        return report({registered, entries->writeMenuEntry(),
                       asDefault && registered.isEmpty() ? entries->makeDefault() : QString()});
    }
    // Both removals run whatever the first one returns; report() then prints the errors of each.
    if (what == QLatin1String("unregister"))
        return report({entries->unregisterOpenWith(), entries->removeMenuEntry()});
    // The exit status is kOk either way, so a script has to read the printed words; 'default' is
    // asked separately and can follow either line.
    if (what == QLatin1String("status")) {
        cli::out(entries->openWithRegistered() ? QStringLiteral("registered") : QStringLiteral("not registered"));
        if (entries->isDefault())
            cli::out(QStringLiteral("default"));
        return cli::kOk;
    }
    // Reached by a single unknown word; a wrong number of arguments has been turned away earlier.
    return cli::usageError(QStringLiteral("desktop"), QStringLiteral("unknown action '%1'").arg(what));
}

const cli::Registration kRegistration({QStringLiteral("desktop"),
                                       QStringLiteral("register or remove the desktop entries for this user"), run});

} // namespace
