#pragma once
// The texts of the CDDB dialogue: the lines sent over CDDBP, the paths of the
// HTTP interface, and the reading of the server's answers.
#include "cddb/discinfo.h"

#include <QString>
#include <QStringList>
#include <optional>

inline const QString kCddbClientName = QStringLiteral("Mp3_Quillbeck");
inline const QString kCddbHttpScript = QStringLiteral("/~cddb/cddb.cgi");

struct CddbHello {
    QString user;
    QString host;
    QString version; // three numbers, e.g. "0.1.0"
};

// The address split at its first "@": user before, host after (an address
// without "@" gives an empty user).
CddbHello helloFromEmail(const QString& email, const QString& version);
// The shipped placeholder (or no usable address): gnudb refuses such hellos.
bool isPlaceholderEmail(const QString& email);

// CDDBP lines, each ending in CR LF.
QString helloLine(const CddbHello& hello);
// "cddb query ID N OFFSET... SECONDS".
QString queryCommand(const DiscInfo& disc);
QString readCommand(const QString& category, const QString& discId);
// The HTTP path carrying a command (blanks become "+") and the hello.
QString httpPath(const QString& command, const CddbHello& hello);

struct CddbMatch {
    QString category;
    QString discId;
    QString title; // "Artist / Album" as the server sent it
    QString line() const { return category + u' ' + discId + u' ' + title; }
};

// A match line split at its first two blanks. Category and id must be plain
// words (letters, digits): they go back to the server in the read command,
// and a line that could smuggle further text into it is refused.
std::optional<CddbMatch> parseMatchLine(const QString& line);

// The three-digit code a reply line starts with; -1 when it has none.
int replyCode(const QString& line);
// True for the codes whose answer continues until a line ".".
bool isMultiLineCode(int code);

// The message the user sees for a server's error line, or an empty text for
// lines that have none of their own.
QString serverErrorMessage(const QString& line);
inline const QString kNoMatchMessage = QStringLiteral("No match for disk ID.");
