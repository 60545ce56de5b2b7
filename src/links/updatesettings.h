#pragma once
// Where the program asks for new versions and which page it offers then:
// the section "update" of the settings file, keys "server" (HOST or
// HOST:PORT), "homepage" and "contact" (the about window's addresses). None
// has a default: without a server there is no check at all.
#include <QString>

class IniDocument;

namespace links {

struct UpdateSettings {
    QString server;
    QString homepage;
    QString contact;
};

UpdateSettings readUpdateSettings(const IniDocument& doc);
void writeUpdateSettings(IniDocument& doc, const UpdateSettings& settings);
// The program's own build, compared with the server's number.
quint16 ownBuildNumber();

} // namespace links
