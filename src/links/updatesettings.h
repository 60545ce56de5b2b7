#pragma once
// Where the program asks for new versions and which page it offers then:
// the section "update" of the settings file, keys "server" (HOST or
// HOST:PORT) and "homepage". Neither has a default: without a server there
// is no check at all.
#include <QString>

class IniDocument;

namespace links {

struct UpdateSettings {
    QString server;
    QString homepage;
};

UpdateSettings readUpdateSettings(const IniDocument& doc);
void writeUpdateSettings(IniDocument& doc, const UpdateSettings& settings);
// The program's own build, compared with the server's number.
quint16 ownBuildNumber();

} // namespace links
