/*
 * Builds the version texts from QUILLBECK_VERSION: the version with its build number, the label
 * that sets that number apart, and the answer to --version.
 */
#include "links/versionlabel.h"

namespace links {

QString programVersion()
{
    QString v = QStringLiteral(QUILLBECK_VERSION);
    if (v.count(QLatin1Char('.')) < 3)
        v += QStringLiteral(".0");
    return v;
}

QString versionLabel(const QString& version)
{
    const qsizetype dot = version.lastIndexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? version : version.left(dot);
    const QString build = dot < 0 ? QString() : version.mid(dot + 1);
    return QStringLiteral("Version ") + head + QStringLiteral("  (Build ") + build + QLatin1Char(')');
}

QString versionText(const QString& program)
{
    // QUILLBECK_VERSION must be a string literal, as the compiler joins it to the texts beside it.
    // It is used as built, without the ".0" that programVersion may add.
    return program + QLatin1Char(' ') + QStringLiteral(QUILLBECK_VERSION "\n"
                                                       "Copyright (C) 2026 The mp3quillbeck developers\n"
                                                       "License: GPL-3.0-or-later (GNU GPL version 3 or later, "
                                                       "<https://www.gnu.org/licenses/gpl-3.0.html>)\n"
                                                       "This is free software: you are free to change and redistribute it.\n"
                                                       "There is NO WARRANTY, to the extent permitted by law.\n");
}

} // namespace links
