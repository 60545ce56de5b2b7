#pragma once
// Reading the update server's answer: the number in its last three
// characters, and the texts the user sees.
#include <QString>
#include <optional>

namespace links {

// The number in the last three characters of answer (all of it when
// shorter): leading blanks skipped, an optional sign, digits up to the first
// other character; no digit gives 0. "...142\r\n" gives 2.
int versionNumberOf(const QString& answer);

// The fourth number of a "major.minor.release.build" version; 0 when the
// version has fewer numbers or the build is no 16-bit number.
quint16 buildNumberOf(const QString& version);

// The answer as it may be shown: control characters other than line breaks
// and tabs become U+FFFD, so a hostile server cannot steer a terminal.
QString displayText(const QString& answer);

// The question of the new-version box, answer shown whole.
QString newVersionMessage(const QString& answer);
// The same without the offer, for when no homepage is set.
QString newVersionNotice(const QString& answer);

struct UpdateServer {
    QString host;
    quint16 port = 80;
};
// "HOST", "HOST:PORT" or "[V6ADDRESS]:PORT"; nothing for an empty host, a
// blank inside it or a port that is no number from 1 to 65535.
std::optional<UpdateServer> parseUpdateServer(const QString& text);

} // namespace links
