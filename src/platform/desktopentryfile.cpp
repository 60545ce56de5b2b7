#include "platform/desktopentryfile.h"

namespace platform {

QString quotedExecArgument(const QString& path)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return {};
        // Inside the quotes these four need a backslash; the file's own
        // string syntax then doubles every backslash once more.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\");
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%'); // a literal percent sign is written twice
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString execProgram(const QString& path)
{
    // Launchers look the program up by the name as written, before "%%"
    // becomes "%": a program under a folder with "%" in its name is never
    // found. env, found on the PATH, gets the name after the expansion (a
    // name with "=" would read as a setting to env: no entry then).
    if (!path.contains(QLatin1Char('%')))
        return quotedExecArgument(path);
    if (path.contains(QLatin1Char('=')))
        return {};
    const QString quoted = quotedExecArgument(path);
    return quoted.isEmpty() ? quoted : QStringLiteral("env ") + quoted;
}

QStringList openWithMimeTypes()
{
    return {QStringLiteral("audio/mpeg"), QStringLiteral("inode/directory")};
}

QString openWithEntryName()
{
    return QStringLiteral("org.quillbeck.Mp3Quillbeck-open.desktop");
}

QString menuEntryName()
{
    return QStringLiteral("org.quillbeck.Mp3Quillbeck.desktop");
}

QString openWithEntryText(const QString& quotedProgram)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Quillbeck\n"
                          "Comment=Rename and tag MP3 files\n"
                          "Icon=mp3quillbeck\n"
                          "Exec=%1 %f\n"
                          "MimeType=%2;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(quotedProgram, openWithMimeTypes().join(QLatin1Char(';')));
}

QString menuEntryText(const QString& quotedProgram, const QString& quotedUninstaller)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Mp3 Quillbeck\n"
                          "GenericName=MP3 Renamer\n"
                          "Comment=Rename and tag MP3 files in bulk, with preview and undo\n"
                          "Icon=mp3quillbeck\n"
                          "Exec=%1 %f\n"
                          "Terminal=false\n"
                          "Categories=AudioVideo;Audio;\n"
                          "Keywords=mp3;id3;tag;rename;\n"
                          "Actions=uninstall;\n"
                          "\n"
                          "[Desktop Action uninstall]\n"
                          "Name=Uninstall\n"
                          "Exec=%2\n")
        .arg(quotedProgram, quotedUninstaller);
}

} // namespace platform
