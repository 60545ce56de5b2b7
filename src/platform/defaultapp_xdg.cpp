/*
 * Finds the application for a MIME type in the desktop's own text files and starts it with the
 * given files. A lookup goes from a list file to a semicolon-separated list of entry names, and
 * from there to the first name that exists in an applications folder. That entry's Exec line is
 * then unescaped, split into arguments and filled with the files. An empty result means "not
 * found" at each stage, and only the last function turns it into a message.
 */
#include "platform/defaultapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// Desktop files and MIME lists are small; anything larger is not read.
constexpr qint64 kMaxFileSize = 512 * 1024;

// The value of key in [group] of a desktop-style file, raw; null when absent.
QString valueOf(const QString& path, const QString& group, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.read(kMaxFileSize));
    bool inGroup = false;
    // Lines are trimmed before they are compared, so indentation and CR LF line ends do no harm.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first match wins. Only the first equals sign separates, so a value may contain more
        // of them, and a line that starts with one has no key and is passed over.
        if (inGroup && eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

QStringList applicationFolders()
{
    QStringList folders;
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << d + QStringLiteral("/applications");
    return folders;
}

QString findEntry(const QString& id)
{
    // An id with a slash is refused, which keeps the lookup directly inside the applications
    // folders.
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return {};
    // Folder order decides: the user's data folder comes before the system's, so a user's entry
    // hides a system entry of the same name.
    for (const QString& folder : applicationFolders()) {
        const QString path = folder + QLatin1Char('/') + id;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString firstInstalled(const QString& list)
{
    // Names that are not installed are skipped: "a.desktop;b.desktop;" gives the path of b.desktop
    // when only that one exists.
    for (const QString& id : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const QString path = findEntry(id.trimmed()); !path.isEmpty())
            return path;
    return {};
}

// The string syntax of the file first, then the quoting of the Exec line.
QStringList splitExec(const QString& raw)
{
    // Two passes are needed because escapes are nested. In "/a\\$b" the first pass turns the two
    // backslashes into one, and the second reads the remaining backslash and dollar sign as a
    // plain dollar sign, giving /a$b.
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        const QChar n = i + 1 < raw.size() ? raw.at(i + 1) : QChar();
        if (c != QLatin1Char('\\') || n.isNull()) {
            value += c;
        } else if (n == QLatin1Char('s') || n == QLatin1Char('n') || n == QLatin1Char('t') || n == QLatin1Char('r')
                   || n == QLatin1Char('\\')) {
            value += n == QLatin1Char('s') ? QChar(u' ') : n == QLatin1Char('n') ? QChar(u'\n')
                   : n == QLatin1Char('t') ? QChar(u'\t') : n == QLatin1Char('r') ? QChar(u'\r') : n;
            // The second character is used up, so the latter half of a double backslash cannot
            // begin another escape.
            ++i;
        } else {
            value += c; // an escape of the quoting rules, read below
        }
    }
    QStringList args;
    QString current;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // Inside quotes a backslash takes the next character literally, so an escaped quote does
        // not end the quoted part. Outside quotes it is an ordinary character.
        if (quoted && c == QLatin1Char('\\') && i + 1 < value.size()) {
            current += value.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Remembers that quotes were seen, so that "" still yields an empty argument.
            any = true;
        } else if (!quoted && c == QLatin1Char(' ')) {
            if (any || !current.isEmpty())
                args << current;
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        args << current;
    // An unclosed quote discards the whole line, which execCommand then treats as unusable.
    return quoted ? QStringList() : args;
}

QStringList asUrls(const QStringList& files)
{
    QStringList urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(QFileInfo(f).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return urls;
}

} // namespace

QString chosenDesktopEntry(const QString& mimeType)
{
    // Each folder's lists for the running desktop first ("gnome-mimeapps.list").
    QStringList names;
    // "X:GNOME" gives x-mimeapps.list, then gnome-mimeapps.list, with the plain mimeapps.list
    // last.
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        names << desktop.toLower() + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    // Configuration folders are searched before the applications folders.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders << applicationFolders();
    // The folder is the outer loop, so a plain list in an earlier folder beats a desktop-specific
    // list in a later one. A list that names no installed application does not end the search.
    for (const QString& folder : folders)
        for (const QString& name : names)
            if (const QString path = firstInstalled(
                    valueOf(folder + QLatin1Char('/') + name, QStringLiteral("Default Applications"), mimeType));
                !path.isEmpty())
                return path;
    return {};
}

QString defaultDesktopEntry(const QString& mimeType)
{
    if (const QString path = chosenDesktopEntry(mimeType); !path.isEmpty())
        return path;
    // The cache only tells which entries support the type, so it is asked after every explicit
    // choice has failed.
    for (const QString& d : applicationFolders())
        if (const QString path =
                firstInstalled(valueOf(d + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"), mimeType));
            !path.isEmpty())
            return path;
    return {};
}

QStringList execCommand(const QString& desktopFile, const QStringList& files)
{
    const QStringList parts = splitExec(valueOf(desktopFile, QStringLiteral("Desktop Entry"), QStringLiteral("Exec")));
    if (parts.isEmpty())
        return {};
    QStringList command;
    bool placed = false;
    for (const QString& part : parts) {
        // For "player --add %F" and the files a and b, the command becomes player, --add, a, b,
        // each file as its own argument.
        if (part == QLatin1String("%f") || part == QLatin1String("%F")) {
            command << files;
            placed = true;
        } else if (part == QLatin1String("%u") || part == QLatin1String("%U")) {
            command << asUrls(files);
            placed = true;
        } else if (part.size() == 2 && part.startsWith(QLatin1Char('%'))) {
            continue; // icon, name, location and the deprecated codes carry nothing we need
        } else {
            QString arg = part;
            // A doubled percent sign stands for one: "100%%" becomes "100%". File names are added
            // separately and never pass through this replacement.
            command << arg.replace(QStringLiteral("%%"), QStringLiteral("%"));
        }
    }
    // An Exec line without a file code still gets the files, at the end.
    if (!placed)
        command << files;
    return command;
}

QString openWithDefaultApplication(const QString& mimeType, const QStringList& files)
{
    const QString entry = defaultDesktopEntry(mimeType);
    if (entry.isEmpty())
        return QStringLiteral("No application opens %1").arg(mimeType);
    QStringList command = execCommand(entry, files);
    if (command.isEmpty())
        return QStringLiteral("%1 has no usable Exec line").arg(entry);
    // The first part is the program and the rest its arguments. No shell is involved, so spaces in
    // file names need no quoting.
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command) ? QString()
                                                     : QStringLiteral("Cannot start %1").arg(program);
}

} // namespace platform
