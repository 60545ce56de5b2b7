// The replace engine: the semantics the expression lists and scripts rely on,
// and the limit that ends an expression which would backtrack for hours.
#include "rename/regexreplace.h"
#include "testutil.h"

#include <gtest/gtest.h>

using renaming::regexReplace;

namespace {

using testutil::u;

// The last field, why, is printed when a case fails and so names the broken rule. The rows share
// one loop and need no test of their own.
struct ReplaceCase {
    QString text, expression, replacement, expected;
    const char* why;
};

} // namespace

TEST(RegexReplace, Semantics)
{
    // Empty matches are the hard part. For "axb" with x* the engine puts "-" before a, copies a,
    // replaces the x with "-", finds an empty match right behind it, copies b and matches once
    // more at the end, which gives "-a--b-". The emoji row takes two QChar units, so an empty
    // match between them would tear the surrogate pair apart.
    const ReplaceCase cases[] = {
        {u("01 artist - song"), u("^[0-9]+ "), u(""), u("artist - song"), "anchor and class"},
        {u("banana"), u("a"), u("$1x"), u("b$1xn$1xn$1x"), "replacement taken literally"},
        {u("ab(c)"), u("(b)"), u("\\1&"), u("a\\1&(c)"), "no group references, no escapes"},
        {u("ab"), u("x*"), u("-"), u("-a-b-"), "empty match before every character and at the end"},
        {u("axb"), u("x*"), u("-"), u("-a--b-"), "after a real match the search goes on behind it"},
        {u("a\U0001F600"), u("x*"), u("-"), u("-a-\U0001F600-"), "an empty match never splits a character"},
        {u(""), u("x*"), u("-"), u("-"), "empty text, empty match"},
        {u("01Intro_x 2"), u("\\w+"), u("W"), u("01W 2"), "digits are no word characters"},
        {u("01Intro"), u("\\bI"), u("i"), u("01intro"), "a word boundary between a digit and a letter"},
        {u("Ärger ä"), u("\\w"), u("w"), u("Äwwww ä"), "non-ASCII letters are no word characters"},
        {u("a b\tc\nd\re\ff\vg\u00A0h"), u("\\s"), u("_"), u("a_b_c_d_e_f\vg\u00A0h"), "blanks: space, tab, LF, CR, FF only"},
        {u("a1b22"), u("\\d+"), u("#"), u("a#b#"), "digits"},
        {u("Song song"), u("song"), u("x"), u("Song x"), "case-sensitive"},
        {u("Song song"), u("(?i)song"), u("x"), u("x x"), "(?i) switches case off"},
        {u("ÄRGER ärger"), u("(?i)ärger"), u("x"), u("x x"), "(?i) also for letters beyond ASCII"},
        {u("a\nb"), u("a.b"), u("X"), u("X"), "dot matches a line break"},
        {u("aaa-b"), u("a{2,3}|b"), u("X"), u("X-X"), "repetition and alternation"},
        {u("ABC"), u("\\x41[^A]"), u("-"), u("-C"), "hex code and negated class"},
        {u("end.end"), u("end$"), u("E"), u("end.E"), "end anchor"},
        {u("a") + QChar(0xD800) + u("a"), u("a"), u("b"), u("b") + QChar(0xD800) + u("b"), "a lone surrogate does not fail"},
    };
    for (const ReplaceCase& c : cases) {
        const renaming::RegexResult r = regexReplace(c.text, c.expression, c.replacement);
        // EXPECT instead of ASSERT keeps the loop going after a failed row, so one run reports
        // each broken rule.
        EXPECT_TRUE(r.valid) << c.why << ": " << r.message.toStdString();
        EXPECT_EQ(r.text, c.expected) << c.why;
    }
}

TEST(RegexReplace, InvalidExpressionsLeaveTheTextWithAMessage)
{
    const struct {
        QString expression;
        // Only a fragment of the message is compared, through contains(). The offsets count from
        // zero and point behind the last character read: "(" reports 1 and "a[b" reports 3.
        const char* message;
    } cases[] = {
        {u(""), "empty expression"},
        {u("()"), "()"},
        {u("("), "missing closing parenthesis at offset 1"},
        {u("a[b"), "missing terminating ] for character class at offset 3"},
        {u("x{2,1}"), "numbers out of order"},
    };
    for (const auto& c : cases) {
        // The text has parentheses of its own, so a result that dropped or replaced them would
        // differ from the input.
        const renaming::RegexResult r = regexReplace(u("some (text)"), c.expression, u("x"));
        EXPECT_FALSE(r.valid) << c.message;
        EXPECT_FALSE(r.gaveUp) << c.message;
        EXPECT_EQ(r.text, u("some (text)")) << c.message;
        EXPECT_TRUE(r.message.contains(u(c.message))) << r.message.toStdString();
    }
    // "ab(" has three characters, and the error is noticed at its end, hence offset 3.
    EXPECT_EQ(renaming::CompiledRegex(u("ab(")).errorOffset(), 3);
}

// (a+)+$ on forty "a" and a "b" needs about 2^40 steps to fail. Only the step
// limit lets this test end at all: it ends as invalid, and a sound expression
// on the same text still works.
TEST(RegexReplace, BacktrackingWithoutEndGivesUpAtTheStepLimit)
{
    // The closing "b" makes the match fail: the run of "a" is never followed by the end of the
    // text, so every split of the run gets tried.
    const QString text = QString(40, QLatin1Char('a')) + QLatin1Char('b');
    const renaming::RegexResult r = regexReplace(text, u("(a+)+$"), u("x"));
    EXPECT_FALSE(r.valid);
    EXPECT_TRUE(r.gaveUp);
    EXPECT_EQ(r.text, text);
    EXPECT_TRUE(r.message.contains(u("limit"))) << r.message.toStdString();

    // Without the nested repetition there are at most 40 + 39 + ... + 1 = 820 combinations of
    // start and length, far from the limit. No match is found, so the text comes back unchanged.
    EXPECT_EQ(regexReplace(text, u("a+$"), u("x")).text, text);
    EXPECT_EQ(regexReplace(text, u("a+b$"), u("x")).text, u("x"));
}

TEST(RegexReplace, CompiledOnceServesManyTexts)
{
    const renaming::CompiledRegex re(u("_+"));
    ASSERT_TRUE(re.isValid());
    EXPECT_EQ(re.replace(u("a__b"), u(" ")).text, u("a b"));
    EXPECT_EQ(re.replace(u("c_d_e"), u(" ")).text, u("c d e"));
    // The copy is used while the original still exists, so this shows that a copy works, not that
    // it outlives its source.
    const renaming::CompiledRegex copy = re;
    EXPECT_EQ(copy.replace(u("x_"), u("")).text, u("x"));
}
