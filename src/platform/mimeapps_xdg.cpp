/*
 * Reads and changes the default application of a MIME type in the user's mimeapps.list, and finds
 * the one in force now. A change reads the whole list, edits it as text in withDefaultApplication
 * and writes it back through saveFileWhole, but only when the text differs. The default in force
 * is asked of the gio command first, with defaultDesktopEntry as the fallback.
 */
#include "platform/mimeapps.h"

#include "platform/defaultapp.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

const QString kDefaultsGroup = QStringLiteral("[Default Applications]");

QString userMimeAppsList()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

QString mimeKeyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line without "=", or one that begins with it, has no key and gives an empty string.
    return eq > 0 ? line.left(eq).trimmed() : QString();
}

// GIO's answer ("Default application for “audio/mpeg”: mpv.desktop"); the
// id is the text after the last ": " of the first line.
QString gioDefault(const QString& mimeType)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return {};
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL outranks LANG and the other LC_ settings; the parse below depends on the wording of
    // the answer.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(gio, {QStringLiteral("mime"), mimeType});
    // A gio that cannot be started also ends up here. After the kill, the short wait lets the
    // process end before its QProcess is destroyed.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    const QString first = QString::fromUtf8(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    const qsizetype colon = first.lastIndexOf(QStringLiteral(": "));
    const QString id = colon < 0 ? QString() : first.mid(colon + 2).trimmed();
    return id.endsWith(QLatin1String(".desktop")) ? id : QString();
}

} // namespace

QString withDefaultApplication(const QString& text, const QString& mimeType, const QString& entryIds)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final newline leaves an empty last element after the split. It is dropped here because the
    // join at the end adds that newline again.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString line = mimeType + QLatin1Char('=') + entryIds;
    // The group's settings are the lines after index group and before index end, which is the next
    // "[" line or the end of the text.
    qsizetype group = -1, end = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (group >= 0) {
                end = i;
                break;
            }
            if (trimmed == kDefaultsGroup)
                group = i;
        }
    }
    if (group < 0) {
        // Nothing to remove: the text goes back untouched, so setUserDefaultApplication sees no
        // change and writes nothing.
        if (entryIds.isEmpty())
            return text;
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << kDefaultsGroup << line;
        return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // The first setting of the type is replaced where it stands; a repeated
    // one would otherwise be what some reader takes.
    qsizetype first = -1;
    // Going backwards, a removal does not shift the lines still to be visited, but it shortens the
    // group, so end moves too. With the group at 0, the type at 1 and 3 and end at 4, removing 3
    // and then 1 leaves end at 2 and first at 1, where the new line goes.
    for (qsizetype i = end - 1; i > group; --i) {
        if (mimeKeyOf(lines.at(i)) != mimeType)
            continue;
        first = i; // walking backwards, the last found is the first
        lines.removeAt(i);
        --end;
    }
    if (!entryIds.isEmpty() && first >= 0) {
        lines.insert(first, line);
    } else if (!entryIds.isEmpty()) {
        // After the group's last setting, before the blank lines that part it
        // from the next group.
        qsizetype at = end;
        while (at - 1 > group && lines.at(at - 1).trimmed().isEmpty())
            --at;
        lines.insert(at, line);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString userDefaultApplication(const QString& mimeType)
{
    QFile file(userMimeAppsList());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool inGroup = false;
    for (const QString& raw : QString::fromUtf8(file.read(512 * 1024)).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // Every "[" line switches inGroup on or off; the first match inside the group is the
        // answer.
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == kDefaultsGroup;
        else if (inGroup && mimeKeyOf(line) == mimeType)
            return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    return {};
}

QString setUserDefaultApplication(const QString& mimeType, const QString& entryIds)
{
    const QString path = userMimeAppsList();
    QFile file(path);
    QString text;
    if (file.exists()) {
        // A list that exists but cannot be read is an error. Taken as empty, it would be replaced
        // by one holding only the new setting.
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("%1: %2").arg(path, file.errorString());
        text = QString::fromUtf8(file.readAll());
        file.close();
    }
    const QString changed = withDefaultApplication(text, mimeType, entryIds);
    if (changed == text)
        return {};
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("Cannot create %1").arg(QFileInfo(path).absolutePath());
    return saveFileWhole(path, changed.toUtf8());
}

QString currentDefaultEntryId(const QString& mimeType)
{
    if (const QString id = gioDefault(mimeType); !id.isEmpty())
        return id;
    return QFileInfo(defaultDesktopEntry(mimeType)).fileName();
}

} // namespace platform
