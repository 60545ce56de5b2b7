/*
 * Moves the update settings between a section of the INI document and a plain struct, and finds
 * the program's own build number.
 */
#include "links/updatesettings.h"

#include "config/inifile.h"
#include "links/versionanswer.h"

namespace links {

namespace {
const QString kSection = QStringLiteral("update");
const QString kServer = QStringLiteral("server");
const QString kHomepage = QStringLiteral("homepage");
const QString kContact = QStringLiteral("contact");
} // namespace

UpdateSettings readUpdateSettings(const IniDocument& doc)
{
    // Blanks around a value are cut, so one of blanks alone reads as empty, which means not set.
    return {doc.readString(kSection, kServer).trimmed(), doc.readString(kSection, kHomepage).trimmed(),
            doc.readString(kSection, kContact).trimmed()};
}

void writeUpdateSettings(IniDocument& doc, const UpdateSettings& settings)
{
    doc.writeString(kSection, kServer, settings.server);
    doc.writeString(kSection, kHomepage, settings.homepage);
    doc.writeString(kSection, kContact, settings.contact);
}

quint16 ownBuildNumber()
{
    // A version of three numbers gives 0, and then any positive server number counts as newer.
    return buildNumberOf(QStringLiteral(QUILLBECK_VERSION));
}

} // namespace links
