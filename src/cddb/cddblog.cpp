/*
 * Writes the dialogue to a text file: the public methods add line ends, and event also puts the
 * time in front, before append writes the text, provided a path was set.
 */
#include "cddb/cddblog.h"

#include "config/appfolder.h"
#include "platform/appendfile.h"

#include <QLocale>
#include <QTime>

QString CddbLog::defaultPath()
{
    return appFolder() + QStringLiteral("mp3quillbeck_cddb.log");
}

void CddbLog::sent(const QString& line) const
{
    append(line + QStringLiteral("\r\n"));
}

void CddbLog::received(const QString& text) const
{
    append(text + QStringLiteral("\r\n"));
}

void CddbLog::event(const QString& text) const
{
    append(QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat) + u' ' + text + QStringLiteral("\r\n"));
}

void CddbLog::append(const QString& text) const
{
    // A log that cannot be written must not stop a lookup.
    if (enabled())
        (void)platform::appendToFile(path_, text.toUtf8());
}
