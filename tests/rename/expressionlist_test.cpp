// The expression list over names: order, extension, invalid entries, and
// the .rex files it is kept in.
#include "rename/expressionfiles.h"
#include "rename/expressionlist.h"
#include "rename/expressionscript.h"

#include "../testutil.h"
#include "testutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using renaming::ExpressionList;

namespace {

using testutil::u;

} // namespace

TEST(ExpressionList, AppliesLastEntryFirstToTheStem)
{
    // With "a => b" above "b => c", "a" first meets "b => c", which finds nothing, and then
    // becomes "b". The other way round it becomes "b" and then "c". In the first case the
    // separator takes one of the two spaces, so the expression ends in a space and cuts "01 " off.
    // "x*" matches empty before, between and after the letters: "-a-b-".
    const struct {
        QStringList entries;
        QString name, expected;
        bool valid;
        const char* why;
    } cases[] = {
        {{u("^[0-9]+  => ")}, u("01 artist - song.mp3"), u("artist - song.mp3"), true, "leading number"},
        {{u("a => b"), u("b => c")}, u("a.mp3"), u("b.mp3"), true, "the entry added last runs first"},
        {{u("b => c"), u("a => b")}, u("a.mp3"), u("c.mp3"), true, "and its result feeds the one before"},
        {{u("x* => -")}, u("ab.mp3"), u("-a-b-.mp3"), true, "empty matches, extension untouched"},
        {{u("mp3 => ogg")}, u("mp3 song.mp3"), u("ogg song.mp3"), true, "the extension is never touched"},
        {{u("\\. => _")}, u("a.b.c.flac"), u("a_b_c.flac"), true, "dots of the stem only"},
        {{u("a => b => c")}, u("a.mp3"), u("b => c.mp3"), true, "split at the first separator"},
        {{u("( => x"), u("a => b")}, u("a.mp3"), u("a.mp3"), false, "an invalid entry spoils the whole result"},
        {{u("a => b"), u("( => x")}, u("a.mp3"), u("a.mp3"), false, "it also stops the entries after it"},
        {{u("a")}, u("a.mp3"), u("a.mp3"), false, "a line without separator is no entry"},
        {{}, u("a.mp3"), u("a.mp3"), true, "an empty list changes nothing"},
    };
    for (const auto& c : cases) {
        const renaming::RegexResult r = renaming::applyExpressionList(c.name, ExpressionList::fromTexts(c.entries));
        EXPECT_EQ(r.valid, c.valid) << c.why;
        // An invalid list gives back the name as it came in, even where a valid entry ran before
        // the bad one: "a => b" has already made "b" when "( => x" is reached, and "a.mp3" is
        // still expected.
        EXPECT_EQ(r.text, c.expected) << c.why;
    }
}

TEST(ExpressionList, NamesEveryInvalidEntry)
{
    // Of these four entries the last three are invalid, each for another reason: a syntax error,
    // an empty group and a missing separator. They are reported in list order, not in the order
    // they would run.
    const ExpressionList list = ExpressionList::fromTexts({u("ok => x"), u("( => y"), u("() => z"), u("no separator")});
    const QStringList invalid = list.invalidEntries();
    ASSERT_EQ(invalid.size(), 3);
    EXPECT_TRUE(invalid.at(0).startsWith(u("'(': missing closing parenthesis at offset 1"))) << invalid.at(0).toStdString();
    EXPECT_TRUE(invalid.at(1).startsWith(u("'()':")));
    EXPECT_TRUE(invalid.at(2).contains(u("no \" => \""))) << invalid.at(2).toStdString();
    // Pairs given apart need no separator, and may hold " => " themselves.
    const ExpressionList pairs({{u(" => "), u("=")}});
    EXPECT_TRUE(pairs.invalidEntries().isEmpty());
    // As one line this pair could not be written, since the text would be split at the first " =>
    // ". Given as a pair it finds the separator inside the name and makes "a=b".
    EXPECT_EQ(renaming::applyExpressionList(u("a => b.mp3"), pairs).text, u("a=b.mp3"));
    EXPECT_EQ(renaming::expressionEntryText({u("a"), u("b")}), u("a => b"));
}

TEST(ExpressionList, GivingUpOnANameIsReportedWithTheExpression)
{
    // The "b" keeps "$" from matching, and (a+)+ can divide forty letters in a vast number of
    // ways, so the matcher hits its limit. gaveUp tells this apart from an expression that is
    // wrong in itself, and the message starts with the expression to blame.
    const renaming::RegexResult r = renaming::applyExpressionList(
        QString(40, QLatin1Char('a')) + u("b.mp3"), ExpressionList::fromTexts({u("(a+)+$ => x")}));
    EXPECT_FALSE(r.valid);
    EXPECT_TRUE(r.gaveUp);
    EXPECT_TRUE(r.message.startsWith(u("'(a+)+$': "))) << r.message.toStdString();
}

TEST(ExpressionFiles, RexAndOxnRoundTripByteForByte)
{
    QTemporaryDir dir;
    // The literal is split before the "e" because the compiler would otherwise read it as a
    // further hex digit of \x9F. The bytes also cover a space that ends an expression, a blank
    // line and characters outside ASCII.
    const QByteArray rex = "^[0-9]+  => \r\n\r\n(?i)feat\\. => ft.\r\nGr\xC3\xB6\xC3\x9F" "e => \xE2\x82\xAC $1\r\n";
    const QByteArray oxn = "%n - %a - %t\r\n%a - %t\r\ns(_/ )gk(Aa)regexp(^x/y)\r\n";
    for (const auto& [name, bytes] : {std::pair{"list.rex", rex}, std::pair{"script.oxn", oxn}}) {
        const QString in = dir.filePath(QString::fromUtf8(name));
        const QString out = dir.filePath(QStringLiteral("copy-") + QString::fromUtf8(name));
        testutil::writeAll(in, bytes);
        if (in.endsWith(u(".rex"))) {
            QStringList entries;
            ASSERT_TRUE(renaming::loadRexFile(in, entries).isEmpty());
            // The blank line counts as an entry of its own. If it were skipped on loading, the
            // saved copy would be shorter than the original.
            EXPECT_EQ(entries.size(), 4);
            ASSERT_TRUE(renaming::saveRexFile(out, entries).isEmpty());
        } else {
            renaming::ExpressionScript s;
            ASSERT_TRUE(renaming::loadOxnFile(in, s).isEmpty());
            EXPECT_EQ(s.nach, u("%a - %t"));
            ASSERT_TRUE(renaming::saveOxnFile(out, s).isEmpty());
        }
        EXPECT_EQ(testutil::readAll(out), bytes) << name;
    }
}

TEST(ExpressionFiles, ReadsWhatOtherEditorsWriteAndRefusesWhatCannotBeKept)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("a.rex"));
    // Starts with an entry already in the list, to show that loading adds to it and does not
    // replace it.
    QStringList entries{u("kept")};
    // A lone 0xE9 is not valid UTF-8, so the file is read as Windows-1252 and gives "é". The last
    // line has no line end and still counts.
    testutil::writeAll(path, "caf\xE9 => x\nlast");
    ASSERT_TRUE(renaming::loadRexFile(path, entries).isEmpty());
    EXPECT_EQ(entries, (QStringList{u("kept"), u("café => x"), u("last")})); // appended, Windows-1252, LF

    // One byte over the limit is refused as a whole: the list, emptied before the call, must stay
    // empty.
    testutil::writeAll(path, QByteArray(renaming::kMaxExpressionFileBytes + 1, 'a'));
    entries.clear();
    EXPECT_FALSE(renaming::loadRexFile(path, entries).isEmpty());
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_FALSE(renaming::loadRexFile(dir.filePath(u("missing.rex")), entries).isEmpty());

    testutil::writeAll(path, "old\r\n");
    // An entry with a line break would come back as two entries. Saving is refused before the file
    // is touched, so the old content is still there.
    EXPECT_FALSE(renaming::saveRexFile(path, {u("a\nb => c")}).isEmpty());
    EXPECT_EQ(testutil::readAll(path), QByteArray("old\r\n"));
}

TEST(ExpressionFiles, OxnWithFewerLinesSetsOnlyThoseFields)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("one.oxn"));
    testutil::writeAll(path, "%a_%b\r\n");
    // The fields hold old values so that it shows which ones are set: a file of one line gives
    // von, while nach and actions stay as they were.
    renaming::ExpressionScript s{u("old von"), u("old nach"), u("old actions"), true};
    ASSERT_TRUE(renaming::loadOxnFile(path, s).isEmpty());
    EXPECT_EQ(s.von, u("%a_%b"));
    EXPECT_EQ(s.nach, u("old nach"));
    EXPECT_EQ(s.actions, u("old actions"));
}

TEST(ExpressionFiles, PresetNamesOfAFolder)
{
    QTemporaryDir dir;
    for (const char* f : {"b.oxn", "A.oxn", "c.OXN", "d.rex", ".hidden.oxn"})
        testutil::writeAll(dir.filePath(u(f)), "x\r\n");
    // A folder with the right ending is not a preset. Among the files, "c.OXN" counts in spite of
    // its capitals, a leading dot does not hide a name, and "d.rex" is left out.
    QDir().mkdir(dir.filePath(u("folder.oxn")));
    EXPECT_EQ(renaming::oxnPresetNames(dir.path()), (QStringList{u(".hidden"), u("A"), u("b"), u("c")}));
}
