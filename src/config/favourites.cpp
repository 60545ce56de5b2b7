/*
 * Converts the favourites between a tree and the flat, numbered keys of one ini section. Each
 * level has a prefix and counts from 1; a group's children live under a prefix made from its name.
 * Reading and writing must build their keys through the same helpers, or groups lose their
 * children.
 */
#include "config/favourites.h"

namespace favourites {
namespace {

QString nameKey(const QString& prefix, int n)
{
    return prefix + QString::number(n) + QStringLiteral(".name");
}

QString urlKey(const QString& prefix, int n)
{
    return prefix + QString::number(n) + QStringLiteral(".url");
}

FavouriteTree readLevel(const QHash<QString, QString>& values, const QString& prefix, int depth)
{
    FavouriteTree level;
    // The first missing number ends the level: with names 1, 2 and 4 present, entry 4 is not read.
    for (int n = 1; n <= kMaxEntriesPerLevel; ++n) {
        const auto name = values.constFind(nameKey(prefix, n).toLower());
        if (name == values.constEnd())
            break;
        FavouriteNode node;
        node.name = *name;
        const auto url = values.constFind(urlKey(prefix, n).toLower());
        if (url != values.constEnd()) {
            node.path = *url;
        } else {
            // An entry without a url key is a group. At kMaxDepth it is kept but its children are
            // not read.
            node.group = true;
            if (depth < kMaxDepth)
                node.children = readLevel(values, childPrefix(prefix, node.name), depth + 1);
        }
        level.append(node);
    }
    return level;
}

void writeLevel(IniDocument& doc, const FavouriteTree& level, const QString& prefix)
{
    int n = 0;
    for (const FavouriteNode& node : level) {
        ++n;
        doc.writeString(kSection, nameKey(prefix, n), node.name);
        if (node.group)
            writeLevel(doc, node.children, childPrefix(prefix, node.name));
        else
            doc.writeString(kSection, urlKey(prefix, n), node.path);
    }
}

} // namespace

QString childPrefix(const QString& prefix, const QString& groupName)
{
    // With prefix "P" the group "Jazz Club" gives "P.Jazz_Club", and its first child's name key is
    // "P.Jazz_Club1.name".
    return prefix + QLatin1Char('.') + QString(groupName).replace(QLatin1Char(' '), QLatin1Char('_'));
}

FavouriteTree read(const IniDocument& doc)
{
    if (!doc.hasSection(kSection))
        return {};
    return readLevel(doc.sectionValues(kSection), kTopPrefix, 0);
}

void write(IniDocument& doc, const FavouriteTree& tree)
{
    // Without erasing, a list cut from three entries to two would leave number 3 behind to be read
    // again.
    doc.eraseSection(kSection);
    writeLevel(doc, tree, kTopPrefix);
}

void add(FavouriteTree& tree, const FavouriteNode& favourite, const QString& group)
{
    if (group.isEmpty()) {
        tree.append(favourite);
        return;
    }
    // Only groups at the top level are searched; if none matches, a new one is appended.
    for (FavouriteNode& node : tree)
        if (node.group && node.name == group) {
            node.children.append(favourite);
            return;
        }
    FavouriteNode g;
    g.name = group;
    g.group = true;
    g.children.append(favourite);
    tree.append(g);
}

// Removes the first match only, searching an entry's children before its next sibling. A matching
// group goes with all its children.
bool remove(FavouriteTree& tree, const QString& name)
{
    for (qsizetype i = 0; i < tree.size(); ++i) {
        if (tree.at(i).name == name) {
            tree.removeAt(i);
            return true;
        }
        if (remove(tree[i].children, name))
            return true;
    }
    return false;
}

} // namespace favourites
