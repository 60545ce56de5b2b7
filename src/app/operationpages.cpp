#include "app/operationpages.h"

#include "app/renamer.h"
#include "metadata/ui/nametotagpage.h"
#include "rename/ui/renameactionspage.h"

// One line per page: window.installPage("TabSheetN", new SomePage(window));
void installOperationPages(TQuillbeck& window)
{
    window.installPage(QStringLiteral("TabSheet3"), new RenameActionsPage(window));
    window.installPage(QStringLiteral("TabSheet4"), new NameToTagPage(window));
}
