#include "app/operationpages.h"

#include "app/renamer.h"

// One line per page: window.installPage("TabSheetN", new SomePage(window));
void installOperationPages(TQuillbeck& window)
{
    (void)window;
}
