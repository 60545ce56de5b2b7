#pragma once
// The menu "Favoriten" of the main window: "Hinzufügen", "Organisieren", a
// separator, then the favourites from the settings file.
#include "config/favourites.h"

#include <functional>

class QMenu;
class SettingsFile;
class TQuillbeck;

// Appends the tree's entries to menu: a favourite as an item (its path as
// hint) that calls open with the path, a group as a submenu.
void buildFavouritesMenu(QMenu* menu, const FavouriteTree& tree, const std::function<void(const QString&)>& open);

// Fills the menu from the file and binds "Hinzufügen" and "Organisieren".
void installFavourites(TQuillbeck& window, SettingsFile& settings);
