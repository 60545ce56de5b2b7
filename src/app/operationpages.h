#pragma once
// Puts every operation page into its tab sheet of the main window.
class TQuillbeck;

void installOperationPages(TQuillbeck& window);
