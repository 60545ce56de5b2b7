/*
 * Checks how presets are read from and written to an IniDocument in memory, with no file on disk.
 * A document without the section must give the built-in presets; edited presets written over
 * leftovers must read back equal.
 */
#include "config/name2tag.h"

#include <gtest/gtest.h>

TEST(Name2tag, MissingSectionGivesTheTwoBuiltInPresets)
{
    const Tname2tag presets = name2tagstore::read(IniDocument());
    ASSERT_EQ(presets.size(), 2);
    EXPECT_EQ(presets[0].name, QStringLiteral("Normal Album"));
    EXPECT_EQ(presets[0].dir2, QStringLiteral("%K-%A (%J)"));
    EXPECT_EQ(presets[1].filename, QStringLiteral("%N %K-%S"));
    EXPECT_EQ(presets[1].tagcomment, QStringLiteral("Track %N"));
}

TEST(Name2tag, WriteErasesFirstAndNumbersTenKeysPerPreset)
{
    IniDocument d = IniDocument::fromLines({QStringLiteral("[name2tag]"), QStringLiteral("Anzahl=5"), QStringLiteral("name4=old")});
    Tname2tag presets = name2tagstore::builtInPresets();
    presets[1].dir1 = QStringLiteral("%K");
    name2tagstore::write(d, presets);
    const QStringList keys = d.keys(QStringLiteral("name2tag"));
    // One count key and ten keys for each of the two presets: 1 + 2 * 10 = 21, so name4=old is
    // gone.
    ASSERT_EQ(keys.size(), 21);
    EXPECT_EQ(keys.mid(0, 4), (QStringList{QStringLiteral("Anzahl"), QStringLiteral("name0"), QStringLiteral("dir1_0"), QStringLiteral("dir2_0")}));
    // Preset 0 takes indexes 1 to 10, so preset 1 starts at 11.
    EXPECT_EQ(keys.mid(10, 2), (QStringList{QStringLiteral("tagyear0"), QStringLiteral("name1")}));
    EXPECT_EQ(name2tagstore::read(d), presets);

    name2tagstore::write(d, {});
    EXPECT_TRUE(name2tagstore::read(d).isEmpty()); // section present with Anzahl=0
}
