#pragma once
// The files that keep history beside the undo log take its name with a
// suffix: "mp3quillbeck.log" -> "mp3quillbeck-tags.log".
#include <QString>

inline QString pathBesideLog(const QString& logPath, const QString& suffix)
{
    QString base = logPath;
    if (base.endsWith(QLatin1String(".log")))
        base.chop(4);
    return base + QLatin1Char('-') + suffix + QStringLiteral(".log");
}
