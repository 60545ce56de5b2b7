#include "app/helpwindows.h"

#include "app/renamer.h"
#include "config/appfolder.h"
#include "links/ui/aboutbox.h"
#include "links/ui/historyform.h"

void installHelpWindows(TQuillbeck& window)
{
    // Not children of the main window: their control names must not mix with
    // the window's, which its store and the language packs find by name.
    auto* about = new TAboutBox;
    auto* viewer = new Thistory_form;
    QObject::connect(&window, &QObject::destroyed, [about, viewer] {
        delete about;
        delete viewer;
    });
    window.bindCommand(QStringLiteral("About1"), [about] { about->exec(); });
    const auto show = [viewer](const QString& name) {
        viewer->showFile(name, resourceFolders());
        viewer->exec();
    };
    window.bindCommand(QStringLiteral("History1"), [show] { show(QStringLiteral("history.txt")); });
    window.bindCommand(QStringLiteral("Readmetxt1"), [show] { show(QStringLiteral("readme.txt")); });
}
