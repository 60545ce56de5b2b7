/*
 * Builds favourite trees and ini sections in memory and checks that writing, reading, adding and
 * removing fit together. Trees are made with fav and group, or read from lines wrapped by docOf,
 * and compared through dump, which turns them into text.
 */
#include "config/favourites.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace {
using testutil::operator""_t;
} // namespace

namespace {

FavouriteNode fav(const char* name, const char* path)
{
    return {QString::fromUtf8(name), QString::fromUtf8(path), false, {}};
}

FavouriteNode group(const char* name, FavouriteTree children = {})
{
    return {QString::fromUtf8(name), QString(), true, children};
}

// One line per node, indented by depth, so a difference shows where it is.
QStringList dump(const FavouriteTree& tree, const QString& indent = {})
{
    QStringList lines;
    for (const FavouriteNode& n : tree) {
        lines << indent + (n.group ? QStringLiteral("[") + n.name + QStringLiteral("]") : n.name + QStringLiteral(" = ") + n.path);
        // A group without children still leaves its own [name] line, so empty groups count in a
        // comparison.
        lines << dump(n.children, indent + QStringLiteral("  "));
    }
    return lines;
}

IniDocument docOf(const QStringList& lines)
{
    // The header has to come first, because favourites::read looks for the entries inside a
    // section.
    return IniDocument::fromLines(QStringList{QStringLiteral("[Favoriten]")} + lines);
}

} // namespace

TEST(Favourites, TreeIsWrittenWithPrefixesPerLevel)
{
    IniDocument doc;
    favourites::write(doc, {fav("A", "/x"), group("My Music", {fav("B", "/y")})});
    // Numbers start at 1 on each level, and a group takes one like any entry but has no url: A is
    // 1, the group is 2. Its child B gets the prefix Favorits.My_Music, with the blank as an
    // underscore, and starts at 1 again.
    EXPECT_EQ(doc.keys(favourites::kSection),
              (QStringList{"Favorits1.name"_t, "Favorits1.url"_t, "Favorits2.name"_t, "Favorits.My_Music1.name"_t,
                           "Favorits.My_Music1.url"_t}));
    EXPECT_EQ(doc.readString(favourites::kSection, QStringLiteral("Favorits.My_Music1.url")), QStringLiteral("/y"));
}

TEST(Favourites, RoundTripKeepsGroupsEmptyGroupsAndOrder)
{
    const FavouriteTree tree{group("Empty"), fav("A", "/a"),
                             group("Deep", {group("Deeper", {fav("C", "/c d")}), fav("B", "/b")})};
    // The key already there shows that write replaces the whole section instead of adding to it.
    IniDocument doc = docOf({QStringLiteral("stale.name=x")});
    favourites::write(doc, tree);
    EXPECT_FALSE(doc.hasKey(favourites::kSection, QStringLiteral("stale.name")));
    EXPECT_EQ(dump(favourites::read(doc)), dump(tree));
}

TEST(Favourites, ReadingFollowsTheFileRules)
{
    // A gap ends the level.
    EXPECT_EQ(dump(favourites::read(docOf({"Favorits1.name=A"_t, "Favorits1.url=/a"_t, "Favorits3.name=C"_t, "Favorits3.url=/c"_t}))),
              dump({fav("A", "/a")}));
    // Two groups of one name share their children.
    const FavouriteTree twins = favourites::read(
        docOf({"Favorits1.name=G"_t, "Favorits2.name=G"_t, "Favorits.G1.name=X"_t, "Favorits.G1.url=/x"_t}));
    // Both groups named G lead to the same prefix Favorits.G, so the single entry X turns up under
    // each of them.
    ASSERT_EQ(twins.size(), 2);
    EXPECT_EQ(dump(twins[0].children), dump(twins[1].children));
    EXPECT_EQ(twins[0].children.size(), 1);
    EXPECT_TRUE(favourites::read(IniDocument()).isEmpty());
}

TEST(Favourites, DeepNestingIsBounded)
{
    QStringList lines;
    QString prefix = favourites::kTopPrefix;
    // Nests one group per round: Favorits1.name, Favorits.g1.name, Favorits.g.g1.name and so on,
    // 200 levels deep.
    for (int i = 0; i < 200; ++i) {
        lines << prefix + QStringLiteral("1.name=g");
        prefix += QStringLiteral(".g");
    }
    FavouriteTree tree = favourites::read(docOf(lines));
    int depth = 0;
    for (const FavouriteTree* level = &tree; !level->isEmpty(); level = &level->front().children)
        ++depth;
    // The loop counts the top level as well, hence one more than kMaxDepth; the remaining lines
    // are left unread.
    EXPECT_EQ(depth, favourites::kMaxDepth + 1);
}

TEST(Favourites, AddAndRemove)
{
    FavouriteTree tree;
    favourites::add(tree, fav("A", "/a"));
    // The group does not exist yet, so this call creates it and the next one adds to it.
    favourites::add(tree, fav("B", "/b"), QStringLiteral("Rock"));
    favourites::add(tree, fav("C", "/c"), QStringLiteral("Rock"));
    EXPECT_EQ(dump(tree), dump({fav("A", "/a"), group("Rock", {fav("B", "/b"), fav("C", "/c")})}));
    // B sits inside Rock, so the search has to go below the top level. The second call finds
    // nothing and returns false; removing Rock takes C with it.
    EXPECT_TRUE(favourites::remove(tree, QStringLiteral("B")));
    EXPECT_FALSE(favourites::remove(tree, QStringLiteral("B")));
    EXPECT_TRUE(favourites::remove(tree, QStringLiteral("Rock")));
    EXPECT_EQ(dump(tree), dump({fav("A", "/a")}));
}
