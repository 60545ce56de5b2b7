// UTF-8 written straight into a buffer must match Qt's own conversion, which
// the rest of the program (file names, console output) relies on.
#include "platform/utf8.h"

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray encoded(const QString& s)
{
    std::vector<char> buf(size_t(platform::utf8Capacity(s)) + 1);
    return QByteArray(buf.data(), platform::toUtf8(s, buf.data()) - buf.data());
}

} // namespace

TEST(Utf8, MatchesQtForEveryKindOfCharacter)
{
    const QString cases[] = {
        QString(),
        QStringLiteral("abc"),
        QStringLiteral("abcd"),         // one block of four
        QStringLiteral("abcdefghi"),     // blocks and a rest
        QStringLiteral("abc\u00e4defgh"), // a two-byte character breaking a block
        QStringLiteral("\u20ac 1\u00a0\u2019x"),
        QString::fromUtf8("Emoji \xf0\x9f\x8e\xb5 here"), // a surrogate pair
        QString::fromUtf8("\xf0\x9f\x8e\xb5"),
        QStringLiteral("/tmp/Musik/Die \u00c4rzte - Schrei nach Liebe.mp3"),
    };
    for (const QString& s : cases)
        EXPECT_EQ(encoded(s), s.toUtf8()) << qPrintable(s);
}

TEST(Utf8, LoneSurrogatesBecomeTheReplacementCharacter)
{
    EXPECT_EQ(encoded(QString(QChar(0xD800))), QByteArray("\xef\xbf\xbd"));
    EXPECT_EQ(encoded(QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("bcde")), QByteArray("a\xef\xbf\xbd" "bcde"));
    // a high surrogate at the very end, with nothing to pair with
    EXPECT_EQ(encoded(QStringLiteral("abcd") + QChar(0xDBFF)), QByteArray("abcd\xef\xbf\xbd"));
}

TEST(Utf8, RandomTextOfValidCharactersMatchesQt)
{
    QRandomGenerator rng(7);
    for (int round = 0; round < 2000; ++round) {
        QString s;
        const int len = int(rng.bounded(40));
        for (int i = 0; i < len; ++i) {
            const quint32 kind = rng.bounded(4);
            char32_t c = kind == 0 ? rng.bounded(0x80u) : kind == 1 ? 0x80 + rng.bounded(0x780u)
                       : kind == 2 ? 0xE000 + rng.bounded(0x2000u) : 0x10000 + rng.bounded(0xF0000u);
            s += QString::fromUcs4(&c, 1);
        }
        ASSERT_EQ(encoded(s), s.toUtf8()) << round;
    }
}
