#include "app/operationpages.h"

#include "app/renamer.h"
#include "cddb/ui/cddbpage.h"
#include "filelist/ui/liststylepage.h"
#include "filelist/ui/mylistview.h"
#include "links/ui/playercommands.h"
#include "links/ui/versioncheckcommand.h"
#include "metadata/ui/streaminfopanel.h"
#include "playlist/ui/playlistcommand.h"
#include "playlist/ui/reportcommand.h"
#include "rename/ui/jolietcommand.h"
#include "rename/ui/nametotagpage.h"
#include "rename/ui/ovelexpressionpage.h"
#include "rename/ui/regexrenamepage.h"
#include "rename/ui/renameactionspage.h"
#include "rename/ui/tagtonamepage.h"

// One line per page: window.installPage("TabSheetN", new SomePage(window));
void installOperationPages(TQuillbeck& window)
{
    window.installPage(QStringLiteral("TabSheet3"), new RenameActionsPage(window));
    window.installPage(QStringLiteral("TabSheet4"), new NameToTagPage(window));
    window.installPage(QStringLiteral("TabSheet1"), new TagToNamePage(window));
    window.installPage(QStringLiteral("TabSheet10"), new RegexRenamePage(window));
    window.installPage(QStringLiteral("TabSheet9"), new OvelExpressionPage(window));
    auto* cddb = new CddbPage(window);
    cddb->setEmailStore([&window](const QString& address) {
        Options o = window.options();
        o.cddbemail = address;
        window.setOptions(o);
    });
    window.installPage(QStringLiteral("TabSheet5"), cddb);
    // The group "Datei Info" and "Entferne wav Header"; owned by the window.
    new StreamInfoPanel(window);
    // "Playlist erzeugen" of the Tools menu and tool bar.
    new PlaylistCommand(window);
    // "Versions-Check" and the start-up check.
    new VersionCheckCommand(window);
    // "Datei > Winamp" and the tool bar "Winamp Remote".
    auto* player = new PlayerCommands(window);
    // "Joliet kompatibel machen" of the Tools menu and tool bar.
    new JolietCommand(window);
    // "Report erzeugen" of the Tools menu and tool bar.
    new ReportCommand(window);
    // The list of the page "List-Style" with its tool bar "Loadbar"; its
    // "Play", Enter and double-click hand the files to the player.
    auto* listStyle = new ListStylePage(window, window.listStyleArea());
    QObject::connect(listStyle->list(), &Tmylistview::selectItem, &window, &TQuillbeck::listStyleSelectItem);
    QObject::connect(listStyle->list(), &Tmylistview::playRequested, player, &PlayerCommands::playFiles);
}
