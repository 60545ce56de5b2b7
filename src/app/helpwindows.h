#pragma once
// The about window and the text viewer of the menu "Hilfe".
class TQuillbeck;

// Creates both windows for the run and binds "Über", "History" and "Readme".
void installHelpWindows(TQuillbeck& window);
