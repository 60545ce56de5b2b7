#pragma once
// The button-and-menu style of the main window chosen in the options.
class TQuillbeck;

// on: the menu sits on the tool bar "MenuBar1" and the tool bars' buttons are
// flat. off: a classic menu bar above the tool bars, "MenuBar1" hidden, and
// raised buttons.
void applyOffice97Style(TQuillbeck& window, bool on);
