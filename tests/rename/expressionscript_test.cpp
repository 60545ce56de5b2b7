// Von/Nach: capture into labelled pieces, build, and the whole computation
// with the action line before or after the patterns.
#include "rename/expressionscript.h"
#include "testutil.h"

#include <gtest/gtest.h>

namespace {

// By an alias of its own: taggen.h has a global Texpstrarr, and in a unity
// batch a using-declaration here would clash with it.
using ScriptPiece = renaming::Texpstrarr;

using testutil::u;

std::string dump(const QList<ScriptPiece>& pieces)
{
    std::string out;
    for (const ScriptPiece& p : pieces)
        out += (p.letter.isNull() ? std::string("<none>") : QString(p.letter).toStdString()) + "='" + p.text.toStdString() + "' ";
    return out;
}

} // namespace

TEST(ExpressionScript, CaptureAtLiteralSeparators)
{
    // How a piece ends: "%a-%b" on "a-b-c.mp3" stops %a at the first "-", and %b, being last,
    // takes "b-c" with the second dash in it. A letter used twice gives two pieces in order of
    // appearance. Without an extension the last piece runs to the end of the name.
    const struct {
        const char* name;
        const char* von;
        QList<ScriptPiece> pieces;
    } cases[] = {
        {"01 - Artist - Title.mp3", "%n - %a - %t", {{u'n', u("01")}, {u'a', u("Artist")}, {u't', u("Title")}}},
        {"Artist_Title.mp3", "%a_%b", {{u'a', u("Artist")}, {u'b', u("Title")}}},
        // The last piece takes the rest up to the extension.
        {"a-b-c.mp3", "%a-%b", {{u'a', u("a")}, {u'b', u("b-c")}}},
        // A literal missing from the name: the piece takes all up to the extension.
        {"Artist.mp3", "%a - %t", {{u'a', u("Artist")}, {u't', QString()}}},
        // A literal in front of the first piece is cut off with it.
        {"[01] Song.mp3", "[%n] %t", {{u'n', u("01")}, {u't', u("Song")}}},
        // A trailing "%" uses up an entry and captures nothing.
        {"Song.mp3", "%a%", {{u'a', u("Song")}, {QChar(), QString()}}},
        {"x - y.mp3", "%a - %a", {{u'a', u("x")}, {u'a', u("y")}}},
        {"Song.mp3", "no placeholder", {}},
        {"Song", "%a", {{u'a', u("Song")}}},
    };
    for (const auto& c : cases) {
        const QList<ScriptPiece> got = renaming::captureVon(u(c.name), u(c.von));
        // The sizes are compared first because "same" also guards the loop: with lists of
        // different length, at() would reach past the end of the shorter one.
        bool same = got.size() == c.pieces.size();
        for (qsizetype i = 0; same && i < got.size(); ++i)
            same = got.at(i).letter == c.pieces.at(i).letter && got.at(i).text == c.pieces.at(i).text;
        EXPECT_TRUE(same) << c.von << " on " << c.name << ": " << dump(got);
    }
}

TEST(ExpressionScript, CapturesAtMostAHundredPieces)
{
    // 150 placeholders against a name of three parts: pieces are still added once the name is used
    // up, so it is the limit that ends the list.
    QString von;
    for (int i = 0; i < 150; ++i)
        von += QStringLiteral("%x-");
    EXPECT_EQ(renaming::captureVon(u("a-b-c.mp3"), von).size(), renaming::kMaxCaptures);
}

TEST(ExpressionScript, BuildTakesTheFirstPieceOfEachLetter)
{
    // "a" is there twice and the first one, "x", wins; "A" is a letter of its own. A letter
    // without a piece, like %z, puts in nothing, and a "%" at the end of the pattern drops out.
    const QList<ScriptPiece> pieces{{u'a', u("x")}, {u'A', u("big")}, {u'a', u("y")}, {QChar(), QString()}};
    const struct {
        const char* nach;
        const char* out;
    } cases[] = {{"%a - %A", "x - big"}, {"%z", ""}, {"[%a]%", "[x]"}, {"100%a", "100x"}, {"%", ""}, {"plain", "plain"}};
    for (const auto& c : cases)
        EXPECT_EQ(renaming::buildNach(u(c.nach), pieces), u(c.out)) << c.nach;
}

TEST(ExpressionScript, WholeComputation)
{
    using renaming::ExpressionScript;
    // The fourth field of a script is Quelle: true runs the actions on the old name, false on the
    // built one. For "a.mp3" with %z and s(a/b), Quelle first makes "b.mp3"; the pattern then
    // builds nothing and that changed name is kept. Without Quelle the empty result stands. In the
    // folder "Live.2001" the part after the dot is treated as an extension while capturing and is
    // not put back, which leaves "Live".
    const struct {
        ExpressionScript script;
        const char* name;
        bool folder;
        const char* expected;
        const char* why;
    } cases[] = {
        {{u("%n - %a - %t"), u("%a - %t"), u(""), false}, "01 - Artist - Title.mp3", false, "Artist - Title.mp3", "first example"},
        {{u("%a_%b"), u("%b - %a"), u(""), false}, "Artist_Title.mp3", false, "Title - Artist.mp3", "second example"},
        {{u(""), u(""), u("s(_/ )gk(Aa)"), false}, "my_song.mp3", false, "My Song.mp3", "action line alone"},
        {{u("%a"), u("%a - x"), u("gk(AA)"), true}, "artist.mp3", false, "ARTIST - x.MP3", "Quelle: before the patterns"},
        {{u("%a"), u("%a - x"), u("gk(AA)"), false}, "artist.mp3", false, "ARTIST - X.MP3", "Ergebnis: after them"},
        {{u("%a"), u("%z"), u("s(a/b)"), true}, "a.mp3", false, "b.mp3", "empty out with Quelle keeps the changed name"},
        {{u("%a"), u("%z"), u(""), false}, "a.mp3", false, "", "empty out with Ergebnis is empty"},
        {{u("%a_%b"), u("%b - %a"), u(""), false}, "Best_2001", true, "2001 - Best", "a folder gets no extension"},
        {{u("%a"), u("%a"), u(""), false}, "Live.2001", true, "Live", "not even its own"},
        {{u(""), u(""), u("s(x/y)"), false}, ".mp3", false, ".mp3", "no stem, no patterns: the untouched name"},
        {{u("%a"), u(""), u("s(x/y)"), false}, "x.mp3", false, "", "an empty Nach builds nothing"},
        {{u("%a"), u("%a"), u("regexp([/x)"), false}, "a[b.mp3", false, "a[b.mp3", "an invalid regexp changes nothing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(renaming::applyExpression(u(c.name), c.folder, c.script, {}), u(c.expected)) << c.why;
}

TEST(ExpressionScript, GivingUpKeepsTheOldNameWithAMessage)
{
    // Both orders are tried because the matcher gives up at different points: on the old name
    // before anything is captured, or on the name already built.
    for (const bool quelle : {true, false}) {
        // Ten "a*" in a row can share out forty letters in a huge number of ways, and the "b"
        // behind them keeps "$" from matching. "%a!" would add a "!", so a half-finished result
        // could not pass for the old name checked below.
        const renaming::CompiledScript script({u("%a"), u("%a!"), u("regexp(a*a*a*a*a*a*a*a*a*a*$/x)"), quelle}, {});
        const QString name = QString(40, QLatin1Char('a')) + u("b.mp3");
        const renaming::RegexResult r = script.apply(name, false);
        EXPECT_FALSE(r.valid);
        EXPECT_EQ(r.text, name);
        EXPECT_FALSE(r.message.isEmpty());
    }
}
