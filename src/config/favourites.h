#pragma once
// Favourite folders: a tree of groups and favourites kept in the section
// "Favoriten" of the settings file. Each level numbers its entries from 1
// ("Favorits1.name", "Favorits1.url"); the children of a group G at prefix P
// use the prefix P + "." + G with blanks turned into "_". An entry with
// ".url" is a favourite, one without is a group.
#include "config/inifile.h"

#include <QList>
#include <QString>

struct FavouriteNode {
    QString name;
    QString path; // the folder of a favourite; empty for a group
    bool group = false;
    QList<FavouriteNode> children;
};
using FavouriteTree = QList<FavouriteNode>;

namespace favourites {

inline const QString kSection = QStringLiteral("Favoriten");
inline const QString kTopPrefix = QStringLiteral("Favorits");
// Bounds against a hostile or broken file.
inline constexpr int kMaxDepth = 32;
inline constexpr int kMaxEntriesPerLevel = 5000;

QString childPrefix(const QString& prefix, const QString& groupName);

// Reading a level stops at the first number without ".name".
FavouriteTree read(const IniDocument& doc);
// Erases the section and writes the tree.
void write(IniDocument& doc, const FavouriteTree& tree);

// Adds a favourite at the end of the top level, or of the top-level group
// named group (made when missing).
void add(FavouriteTree& tree, const FavouriteNode& favourite, const QString& group = {});
// Removes the first entry named name (depth first, in tree order) with all
// it holds; false when there is none.
bool remove(FavouriteTree& tree, const QString& name);

} // namespace favourites
