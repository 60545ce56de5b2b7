// "options": lists the options in effect, "options set KEY VALUE" changes one.
#include "cli/command.h"
#include "cli/console.h"
#include "config/appfolder.h"
#include "config/optioncaptions.h"
#include "config/optionsfile.h"
#include "config/settingslock.h"
#include "config/strictint.h"
#include "metadata/tagcodec.h"

namespace {

// Prints, explains or changes the stored options, depending on the arguments run receives. With no
// argument, list loads the options and prints them by key; --describe works from the caption
// tables and loads no options. For "set", the new text is checked first, then the options are
// loaded, one of them is changed and they are saved again. run creates the SettingsFile and the
// OptionsFile built on it, and takes the settings lock before set, because load and save have to
// act as one step towards other processes.
void printHelp()
{
    cli::out(QStringLiteral("Usage: mp3quillbeck-cli options"));
    cli::out(QStringLiteral("       mp3quillbeck-cli options --describe"));
    cli::out(QStringLiteral("       mp3quillbeck-cli options set KEY VALUE"));
    cli::out(QString());
    cli::out(QStringLiteral("Lists every key of the section \"options\" with its effective value, one KEY=VALUE a line,"));
    cli::out(QStringLiteral("or sets one known key. Boolean keys take True or False; the tag-comment list"));
    cli::out(QStringLiteral("(options.ListBox2_Items) takes its items separated by '|'. The proxy password"));
    cli::out(QStringLiteral("(Edit4_Text) is kept in the desktop's credential store and only shown as <set>/<not set>."));
    cli::out(QStringLiteral("--describe prints what each key is: KEY, then the page and caption of the options dialog"));
    cli::out(QStringLiteral("in German, then in English, separated by tabs."));
}

int describe()
{
    // The English texts are matched to optionCaptions() by position alone, so both lists need the
    // same order and english must not be the shorter one.
    const std::vector<OptionCaptionTexts> english = englishCaptions(resourceFolders());
    const std::vector<OptionCaption>& captions = optionCaptions();
    for (size_t i = 0; i < captions.size(); ++i) {
        const OptionCaption& c = captions[i];
        cli::out(c.key + QLatin1Char('\t') + optionPageTitles().value(c.page) + QStringLiteral(": ") + c.german
                 + QLatin1Char('\t') + english[i].page + QStringLiteral(": ") + english[i].caption);
    }
    return cli::kOk;
}

int list(OptionsFile& file)
{
    const Options o = file.load();
    for (const OptionKey& k : optionsstore::keys()) {
        QString value = optionsstore::valueText(o, k);
        // The password is replaced before anything is printed, so the listing tells only whether
        // one is stored.
        if (k.key == optionsstore::kPasswordKey)
            value = o.proxyPassword.isEmpty() ? QStringLiteral("<not set>") : QStringLiteral("<set>");
        cli::out(k.key + QLatin1Char('=') + value);
    }
    return cli::kOk;
}

// A key counts as an integer when its member variant holds either a pointer to an int field of
// Options or a plain int. Both alternatives must be tested, or the keys of one kind would skip the
// number check in set.
bool isIntegerKey(const OptionKey& k)
{
    return std::holds_alternative<int Options::*>(k.member) || std::holds_alternative<int>(k.member);
}

// Needs the settings lock held by the caller. Bad input ends with kUsage before the save, while a
// save that does not go through ends with kSomeFailed, so a script can tell the two apart.
int set(OptionsFile& file, SettingsFile& settings, const QString& key, const QString& value)
{
    const OptionKey* k = optionsstore::find(key);
    if (!k)
        return cli::usageError(QStringLiteral("options"), QStringLiteral("unknown option key '%1'").arg(key));
    bool ok = true;
    // Only the ok flag matters here, the number itself is dropped. " 12 " passes because of the
    // trim, "12a" and an empty text fail. For other kinds of key ok keeps its initial true.
    if (isIntegerKey(*k))
        value.trimmed().toInt(&ok);
    if (!ok) {
        cli::err(QStringLiteral("'%1' is not a valid integer value").arg(value));
        return cli::kUsage;
    }
    // The undo menu counts its entries with this text; anything but a whole
    // number would make every opening of the menu fail.
    if (k->key == QLatin1String("anzahlundo_Text") && !renaming::strictInteger(value.trimmed())) {
        cli::err(QStringLiteral("'%1' is not a valid integer value; nothing was written").arg(value));
        return cli::kUsage;
    }
    // A code page the writers do not know would silently fall back to
    // Windows-1252 on every write: refused, as --codepage refuses it.
    QString text = value;
    if (k->key == QLatin1String("id3v1zeichensatz_Text")) {
        const std::optional<TagCodec> codec = TagCodec::byName(value);
        if (!codec)
            return cli::usageError(QStringLiteral("options"), QStringLiteral("unknown code page '%1'; one of: %2")
                                                                  .arg(value, TagCodec::names().join(QStringLiteral(", "))));
        // The codec's own name is stored instead of the text typed.
        text = codec->name();
    }
    // The options are loaded as a whole, one is changed and the whole is saved, so the other keys
    // keep the values read here.
    Options o = file.load();
    // Integer text has been checked above, which is why the message for a refusal speaks only of
    // True and False.
    if (!optionsstore::setFromText(o, *k, text))
        return cli::usageError(QStringLiteral("options"), QStringLiteral("%1 takes True or False").arg(k->key));
    // The settings file keeps some values only in a normal form (texts
    // trimmed, "true" as True): say what it will hold.
    const QString stored = optionsstore::valueText(o, *k);
    // The comparison uses the raw argument, so an accepted code page name that differs from the
    // codec's own also gives a note. The password is exempt, since the note would print its text.
    if (k->key != optionsstore::kPasswordKey && stored != value)
        cli::err(QStringLiteral("note: %1 is stored as '%2'").arg(k->key, stored));
    switch (file.save(o)) {
    case SettingsFile::SaveResult::Written:
        break;
    case SettingsFile::SaveResult::SkippedReadOnly:
        cli::err(QStringLiteral("%1 is read-only; nothing was written").arg(settings.path()));
        return cli::kSomeFailed;
    case SettingsFile::SaveResult::Failed:
        cli::err(settings.errorText());
        return cli::kSomeFailed;
    }
    // Reached only after a successful write. The notice goes to the error stream and leaves the
    // exit status at success.
    if (const QString notice = file.takeNotice(); !notice.isEmpty())
        cli::err(notice);
    return cli::kOk;
}

int run(const QStringList& args)
{
    if (cli::wantsHelp(args)) {
        printHelp();
        return cli::kOk;
    }
    SettingsFile settings(settingsPath());
    OptionsFile file(settings, systemCredentialStore());
    if (args.isEmpty())
        return list(file);
    // The whole list is compared, so "--describe" followed by another argument does not match and
    // ends as an unknown argument below.
    if (args == QStringList{QStringLiteral("--describe")})
        return describe();
    if (args.first() == QLatin1String("set")) {
        // The three are the word "set", KEY and VALUE; a value with blanks must therefore arrive
        // as one quoted argument. An empty VALUE still counts.
        if (args.size() != 3)
            return cli::usageError(QStringLiteral("options"), QStringLiteral("options set needs KEY and VALUE"));
        // The lock lives until this block is left, so it covers the load, the change and the save
        // inside set. Without it, a change another process saves between the load and the save
        // would be overwritten. The other two forms write nothing and go without it.
        const SettingsLock lock(settings.path());
        if (!lock.held()) {
            cli::err(QStringLiteral("%1 is being changed by another process; nothing was written").arg(settings.path()));
            return cli::kSomeFailed;
        }
        return set(file, settings, args.at(1), args.at(2));
    }
    return cli::usageError(QStringLiteral("options"), QStringLiteral("unknown argument '%1'").arg(args.first()));
}

// Constructing this object hands over the command's name, its summary and run, which is not called
// from anywhere else here.
const cli::Registration kRegistration({QStringLiteral("options"),
                                       QStringLiteral("list the options, or set one: options set KEY VALUE"), run});

} // namespace
