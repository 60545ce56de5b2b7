/*
 * Checks IniDocument, which keeps ini text as lines and finds and edits values in them, and
 * SettingsFile, which loads such a document from a path and saves it back. The document tests work
 * in memory; the file tests use a temporary folder and mostly compare raw bytes, because line ends
 * and encoding count. A change goes through load, writeString and save, and save tells by its
 * SaveResult whether it wrote, skipped or failed.
 */
#include "config/inifile.h"
#include "testutil.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The text should not end in a line break, since split would make an extra empty line of it.
IniDocument doc(const char* text)
{
    return IniDocument::fromLines(QString::fromUtf8(text).split(QLatin1Char('\n')));
}
} // namespace

TEST(IniDocument, ReadsValuesByTheFileRules)
{
    // Blanks around a value are dropped first, then one matching pair of quotes: " - " keeps its
    // inner blanks, 'x' becomes x, and "x' stays whole because its quotes differ.
    const IniDocument d = doc("[Options]\n"
                              "Plain=  some text  \n"
                              "Quoted=\" - \"\n"
                              "Single='x'\n"
                              "Mixed=\"x'\n"
                              "Inner=a \"b\" c\n"
                              "Empty=\n"
                              "NoEquals line\n"
                              "[other]\n"
                              "Plain=other");
    struct Case {
        const char* section;
        const char* key;
        QString expected;
    };
    // A key that is there with nothing after the equals sign gives an empty string; the default is
    // only for a missing key or section.
    const Case cases[] = {
        {"options", "plain", QStringLiteral("some text")},
        {"OPTIONS", "Quoted", QStringLiteral(" - ")},
        {"options", "single", QStringLiteral("x")},
        {"options", "mixed", QStringLiteral("\"x'")},
        {"options", "inner", QStringLiteral("a \"b\" c")},
        {"options", "empty", QString()},
        {"options", "missing", QStringLiteral("default")},
        {"Other", "PLAIN", QStringLiteral("other")},
        {"nosuch", "plain", QStringLiteral("default")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d.readString(QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("default")), c.expected)
            << c.section << "/" << c.key;
    EXPECT_TRUE(d.hasKey(QStringLiteral("options"), QStringLiteral("EMPTY")));
    EXPECT_FALSE(d.hasKey(QStringLiteral("options"), QStringLiteral("NoEquals line")));
}

TEST(IniDocument, CutsValuesAt2047Characters)
{
    IniDocument d;
    d.writeString(QStringLiteral("s"), QStringLiteral("k"), QString(3000, QLatin1Char('x')));
    EXPECT_EQ(d.readString(QStringLiteral("s"), QStringLiteral("k")).size(), 2047);
}

TEST(IniDocument, IntegersFallBackToZeroOrTheDefault)
{
    const IniDocument d = doc("[s]\nn= 42 \nbad=abc");
    EXPECT_EQ(d.readInteger(QStringLiteral("s"), QStringLiteral("n"), 7), 42);
    // The default 7 does not apply here: the key exists, and text that is no number reads as 0.
    EXPECT_EQ(d.readInteger(QStringLiteral("s"), QStringLiteral("bad"), 7), 0);
    EXPECT_EQ(d.readInteger(QStringLiteral("s"), QStringLiteral("absent"), 7), 7);
}

TEST(IniDocument, WritesInPlaceAtSectionEndOrInANewSection)
{
    // The new entry w has to land before the blank line that separates A from B, and the write to
    // X also replaces the old spelling x of the key. Comment, blank line and the other entries
    // stay in place.
    IniDocument d = doc("; comment\n[A]\nx=1\ny=2\n\n[B]\nz=3");
    d.writeString(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("10")); // in place, other case
    d.writeString(QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("4"));  // after the last entry of A
    d.writeString(QStringLiteral("C"), QStringLiteral("v"), QStringLiteral("5"));  // new section at the end
    const QStringList expected{QStringLiteral("; comment"), QStringLiteral("[A]"), QStringLiteral("X=10"),
                               QStringLiteral("y=2"), QStringLiteral("w=4"), QString(), QStringLiteral("[B]"),
                               QStringLiteral("z=3"), QStringLiteral("[C]"), QStringLiteral("v=5")};
    EXPECT_EQ(d.toLines(), expected);

    d.eraseSection(QStringLiteral("b"));
    d.deleteKey(QStringLiteral("A"), QStringLiteral("Y"));
    EXPECT_FALSE(d.hasSection(QStringLiteral("B")));
    EXPECT_EQ(d.keys(QStringLiteral("A")), (QStringList{QStringLiteral("X"), QStringLiteral("w")}));
}

TEST(IniDocument, AValueCannotStartANewLine)
{
    IniDocument d;
    // Were the line breaks kept, the text after them would read as a section header. Two lines
    // must remain, the header of s and the entry k.
    d.writeString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("a\r\n[evil]\nb"));
    EXPECT_EQ(d.toLines().size(), 2);
    EXPECT_FALSE(d.hasSection(QStringLiteral("evil")));
}

TEST(SettingsFile, MissingFileReadsEmptyAndFirstWriteCreatesIt)
{
    QTemporaryDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("mp3quillbeck.ini")));
    IniDocument d = file.load();
    EXPECT_TRUE(d.toLines().isEmpty());
    d.writeString(QStringLiteral("options"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(file.save(d), SettingsFile::SaveResult::Written);
    // A new file gets CRLF line ends, the last line included.
    EXPECT_EQ(testutil::readAll(file.path()), QByteArray("[options]\r\nk=v\r\n"));
}

TEST(SettingsFile, WritingTheSameValuesTwiceGivesTheSameBytes)
{
    QTemporaryDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("s.ini")));
    // The second round loads what the first one wrote, so a doubled key or section, or a changed
    // line end, would show in the bytes.
    for (int round = 0; round < 2; ++round) {
        IniDocument d = file.load();
        d.writeString(QStringLiteral("a"), QStringLiteral("k1"), QStringLiteral("v1"));
        d.writeString(QStringLiteral("b"), QStringLiteral("k2"), QStringLiteral("Größe"));
        ASSERT_EQ(file.save(d), SettingsFile::SaveResult::Written);
    }
    // ö and ß are stored as UTF-8, two bytes each. The literal is split before the e because that
    // letter would otherwise count as another digit of \x9F.
    EXPECT_EQ(testutil::readAll(file.path()), QByteArray("[a]\r\nk1=v1\r\n[b]\r\nk2=Gr\xC3\xB6\xC3\x9F" "e\r\n"));
}

TEST(SettingsFile, ReadOnlyFileIsNeverWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    // The LF line ends also reveal a rewrite that changes nothing but the line ends to CRLF.
    const QByteArray original("[a]\nk=old\n");
    testutil::writeAll(path, original);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Read back instead of reusing the flags set above, because Qt may report further flags for
    // the current user.
    const QFileDevice::Permissions before = QFile::permissions(path);
    SettingsFile file(path);
    IniDocument d = file.load();
    d.writeString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("new"));
    // Skipping a read-only file has its own result and is not an error, so errorText stays empty.
    EXPECT_EQ(file.save(d), SettingsFile::SaveResult::SkippedReadOnly);
    EXPECT_TRUE(file.errorText().isEmpty());
    EXPECT_EQ(testutil::readAll(path), original);
    EXPECT_EQ(QFile::permissions(path), before);
}

TEST(SettingsFile, RefusedWriteReportsTheFullPath)
{
    QTemporaryDir dir;
    // A plain file stands where the folder should be, so nothing can be created below it, whatever
    // rights the test runs with.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    testutil::writeAll(blocker, "x");
    SettingsFile file(blocker + QStringLiteral("/mp3quillbeck.ini"));
    IniDocument d;
    d.writeString(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(file.save(d), SettingsFile::SaveResult::Failed);
    EXPECT_EQ(file.errorText(), QStringLiteral("Unable to write to ") + file.path());
}

TEST(SettingsFile, GarbageIsReadWithoutCrashAndKeepsWhatItCan)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s.ini"));
    QByteArray data("orphan=before any section\r\n");
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator rng(42);
    for (int i = 0; i < 100000; ++i) {
        // Four kinds of line take turns, and each section header is followed directly by a key: i
        // = 2 writes [sec2] and i = 3 writes key3 into it, which the last check reads back.
        switch (i % 4) {
        case 0: {
            QByteArray noise(20, Qt::Uninitialized);
            for (char& c : noise)
                c = char(rng.bounded(256));
            // Keeps a noise block from breaking into several lines, which would upset that order.
            noise.replace('\n', 'x');
            data += noise + "\n";
            break;
        }
        case 1: data += "line without equals sign\n"; break;
        case 2: data += "[sec" + QByteArray::number(i % 50) + "]\n"; break;
        default: data += "key" + QByteArray::number(i) + "=value\n"; break;
        }
    }
    data += "[options]\r\ntrenner_Text= - \r\n";
    testutil::writeAll(path, data);
    const IniDocument d = SettingsFile(path).load();
    // The entry after all the noise must still be found; its blanks are not quoted, so ' - ' reads
    // as '-'.
    EXPECT_EQ(d.readString(QStringLiteral("options"), QStringLiteral("trenner_Text")), QStringLiteral("-"));
    EXPECT_EQ(d.readString(QStringLiteral("sec2"), QStringLiteral("key3")), QStringLiteral("value"));
}
