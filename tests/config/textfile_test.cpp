/*
 * Checks the text file helpers byte for byte. Writing goes through a temporary folder, where an
 * empty result means success and other text is the error; decoding works on byte arrays alone.
 */
#include "config/textfile.h"
#include "testutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TextFile, WritesUtf8WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(textfile::writeLinesAtomic(path, {QStringLiteral("Größe"), QString()}).isEmpty());
    // The literal is split before the e, which would otherwise be read as part of the hex escape.
    // The empty second line still gets its own line end.
    EXPECT_EQ(testutil::readAll(path), QByteArray("Gr\xC3\xB6\xC3\x9F" "e\r\n\r\n"));
}

TEST(TextFile, ReadsUtf8OrWindows1252WithEitherLineEnd)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a\r\nb\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"\xEF\xBB\xBFx\r\n", {QStringLiteral("x")}},
        {"Gr\xC3\xB6\xC3\x9F" "e\n", {QStringLiteral("Größe")}},
        {"Gr\xF6\xDF" "e \x80\r\n", {QStringLiteral("Größe €")}}, // not UTF-8: Windows-1252
        {"a\r\n\r\nb\n", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"ok\n\xC3\xB6\nbad \xF6\r", {QStringLiteral("ok"), QStringLiteral("\u00C3\u00B6"), QStringLiteral("bad \u00F6")}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textfile::splitLines(textfile::decode(c.bytes)), c.lines) << c.bytes.toHex().constData();
        // The encoding is chosen for the whole input, not line by line: in the row starting with
        // ok, the F6 in the last line makes the valid pair C3 B6 above it come out as two
        // characters.
        EXPECT_EQ(textfile::decodeLines(c.bytes), c.lines) << c.bytes.toHex().constData();
    }
}

TEST(TextFile, AtomicWriteReportsARefusedWrite)
{
    QTemporaryDir dir;
    // A plain file where the folder should be: refused even for root.
    const QString blocker = dir.filePath(QStringLiteral("notafolder"));
    testutil::writeAll(blocker, "x");
    EXPECT_FALSE(textfile::writeLinesAtomic(blocker + QStringLiteral("/a.txt"), {QStringLiteral("new")}).isEmpty());
    EXPECT_EQ(testutil::readAll(blocker), QByteArray("x"));
}
