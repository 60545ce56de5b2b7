/*
 * Parses the tag format flags in one step and applies them in another, with one process-wide Flags
 * object carrying the values between the two. takeTagFormatFlags checks each value and stores it
 * in the spelling the options use, so applyTagFormatFlags can copy it without checking again.
 * Taking has to come before applying, and a flag that was not given leaves its option as stored.
 * When a flag is repeated, the last value wins.
 */
#include "cli/tagflags.h"

#include "config/options.h"
#include "metadata/tagformat.h"

#include <optional>

namespace cli {
namespace {

// An empty optional means the flag was not given, which differs from a value that equals the
// default: only the latter overrides the stored option.
struct Flags {
    bool noId3v2 = false;
    std::optional<QString> write;    // the option's text
    std::optional<QString> version;  // the option's text of the new tags' version
    std::optional<QString> id3v1;    // the ID3v1 option's text
    std::optional<QString> codepage; // the code page's own spelling
};

// Created on the first call and kept until the program ends, so values taken from one argument
// list stay in force for every later apply.
Flags& flags()
{
    static Flags f;
    return f;
}

// The value of --name VALUE or --name=VALUE at args[i]; removes what it took.
std::optional<QString> takeValue(QStringList& args, qsizetype i, const QString& name, bool& missing)
{
    const QString a = args.at(i);
    // The '=' belongs to the comparison: without it "--id3v2" would also match
    // "--id3v2-version=2.4". An empty value, as in "--codepage=", comes back as an empty string
    // and not as nullopt, so the caller's own check has to refuse it.
    if (a.startsWith(name + QLatin1Char('='))) {
        args.remove(i);
        return a.mid(name.size() + 1);
    }
    if (a != name)
        return std::nullopt;
    // Only a flag standing last lacks its value; otherwise the next argument is taken whatever it
    // looks like, even "--". Here args stays untouched, and missing tells this case from an
    // argument that is simply another one.
    if (i + 1 >= args.size()) {
        missing = true;
        return std::nullopt;
    }
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

QString writeText(TagWrite mode)
{
    switch (mode) {
    case TagWrite::Always:
        return tagoptions::kWriteAlways;
    case TagWrite::Never:
        return tagoptions::kWriteNever;
    case TagWrite::Existing:
        break;
    }
    return tagoptions::kWriteExisting;
}

// No leaves args as they were, Yes has removed the flag and its value, and Refused has removed
// them too but set the error text.
enum class Taken { No, Yes, Refused };

// --id3v2 or --id3v1 MODE at args[i]: the option's text of MODE into option.
Taken takeWriteMode(QStringList& args, qsizetype i, const QString& name, bool& missing, std::optional<QString>& option,
                    QString* error)
{
    const std::optional<QString> mode = takeValue(args, i, name, missing);
    if (!mode)
        return Taken::No;
    const std::optional<TagWrite> m = tagformat::writeModeOf(*mode);
    // The space check holds the command line to the single words named in the message, even if
    // writeModeOf accepts a longer text.
    if (!m || mode->contains(QLatin1Char(' '))) {
        *error = QStringLiteral("%1 takes existing, always or never, not '%2'").arg(name, *mode);
        return Taken::Refused;
    }
    option = writeText(*m);
    return Taken::Yes;
}

} // namespace

bool takeTagFormatFlags(QStringList& args, QString* error)
{
    static const QString kWrite = QStringLiteral("--id3v2");
    static const QString kCodepage = QStringLiteral("--codepage");
    static const QString kVersion = QStringLiteral("--id3v2-version");
    static const QString kId3v1 = QStringLiteral("--id3v1");
    // There is no increment here because a taken flag is removed and its successor slides to the
    // same index: "--id3v2 always a.mp3" at 0 leaves "a.mp3" at 0. Flags taken before a refusal
    // stay removed from args and stored in flags().
    for (qsizetype i = 0; i < args.size();) {
        const QString a = args.at(i);
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--no-id3v2")) {
            flags().noId3v2 = true;
            args.remove(i);
            continue;
        }
        bool missing = false;
        const Taken write = takeWriteMode(args, i, kWrite, missing, flags().write, error);
        // Tried only if --id3v2 took nothing. After a removal, index i holds the next argument or
        // lies past the end, where args.at(i) must not be called.
        const Taken id3v1 = write == Taken::No ? takeWriteMode(args, i, kId3v1, missing, flags().id3v1, error) : Taken::No;
        if (write == Taken::Refused || id3v1 == Taken::Refused)
            return false;
        if (write == Taken::Yes || id3v1 == Taken::Yes)
            continue;
        if (const std::optional<QString> version = takeValue(args, i, kVersion, missing)) {
            const std::optional<int> major = tagformat::newTagMajorOf(*version);
            if (!major || version->startsWith(QLatin1Char('v'))) {
                *error = QStringLiteral("--id3v2-version takes 2.3 or 2.4, not '%1'").arg(*version);
                return false;
            }
            // The stored text comes from the major number and not from the input: "2.4" gives
            // major 4 and so kNewTagV24, any other accepted major gives kNewTagV23.
            flags().version = *major == 4 ? tagoptions::kNewTagV24 : tagoptions::kNewTagV23;
            continue;
        }
        if (const std::optional<QString> name = takeValue(args, i, kCodepage, missing)) {
            const std::optional<TagCodec> codec = TagCodec::byName(*name);
            if (!codec) {
                *error = QStringLiteral("unknown code page '%1'; one of: %2")
                             .arg(*name, TagCodec::names().join(QStringLiteral(", ")));
                return false;
            }
            flags().codepage = codec->name();
            continue;
        }
        // Tested after all the takers, since each one reports a lacking value through the same
        // variable. The copy in a still names the flag.
        if (missing) {
            *error = a + QStringLiteral(" needs a value");
            return false;
        }
        ++i;
    }
    return true;
}

void applyTagFormatFlags(Options& options)
{
    // This flag can only switch reading off; without it a stored "off" stays off.
    if (flags().noId3v2)
        options.id3v2lesen = false;
    if (flags().write)
        options.id3v2schreiben = *flags().write;
    if (flags().version)
        options.id3v2version = *flags().version;
    if (flags().id3v1)
        options.id3v1schreiben = *flags().id3v1;
    if (flags().codepage)
        options.id3v1zeichensatz = *flags().codepage;
}

QStringList tagFormatFlagsHelp()
{
    return {
        QStringLiteral("  --no-id3v2          read no ID3v2 tag, only ID3v1 and Lyrics3 (id3v2lesen_Checked)"),
        QStringLiteral("  --id3v2 MODE        when tags are written, also write the ID3v2 tag: always (the"),
        QStringLiteral("                      default: files without one get one), existing (only files that"),
        QStringLiteral("                      have one), never (id3v2schreiben_Text)"),
        QStringLiteral("  --id3v2-version V   the version of a new ID3v2 tag: 2.3 (default) or 2.4"),
        QStringLiteral("                      (id3v2version_Text)"),
        QStringLiteral("  --id3v1 MODE        when tags are written, write the ID3v1 tag: always (the default),"),
        QStringLiteral("                      existing (only files that have one), never; a Lyrics3 tag always"),
        QStringLiteral("                      brings its ID3v1 tag (id3v1schreiben_Text)"),
        QStringLiteral("  --codepage NAME     code page of ID3v1 and Lyrics3 texts (id3v1zeichensatz_Text): ")
            + TagCodec::names().join(QStringLiteral(", ")),
    };
}

} // namespace cli
