/*
 * Checks the Windows-1252 conversion in both directions: all 256 bytes as a round trip, chosen
 * bytes against fixed code points, and the replacement of characters the code page lacks.
 */
#include "config/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString text = cp1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
    EXPECT_TRUE(cp1252::canEncode(text));
}

TEST(Cp1252, MapsTheWindowsRangeAndTheUnassignedBytes)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0x80, 0x20AC}, {0x8A, 0x0160}, {0x9F, 0x0178}, {0x96, 0x2013}, {0xE4, 0x00E4},
        // unassigned in the code page: the C1 control of the same value
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const Case& c : cases) {
        // The cast to int makes a failure print the byte as a number instead of a raw character.
        EXPECT_EQ(cp1252::toUnicode(c.byte).unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(cp1252::encode(QString(QChar(c.unicode))), QByteArray(1, char(c.byte))) << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0101 and U+4E2D have no byte in the code page; each becomes one '?', so the length stays
    // 4.
    const QString text = QStringLiteral("a\u0101b\u4E2D");
    EXPECT_EQ(cp1252::encode(text), QByteArray("a?b?"));
    EXPECT_FALSE(cp1252::canEncode(text));
}
