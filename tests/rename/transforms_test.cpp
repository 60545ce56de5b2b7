/*
 * Checks file-name transformations singly, then chained by applyRenameActions. Two tables drive
 * most of the work: one pairs a transformation with an input and its exact output, the other
 * switches on settings and expects a name or an error message. Small makers bind the extra
 * arguments, so each transformation in the first table has the same shape, name in and name out.
 * Separate tests cover the limit on inserted text, strict number parsing and the lookup of fill
 * words, on which the chained actions depend for their settings.
 */
#include "config/filltext.h"
#include "config/strictint.h"
#include "rename/renameactions.h"
#include "rename/transforms.h"
#include "testutil.h"

#include <functional>
#include <gtest/gtest.h>

using namespace renaming;

// Readable failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '\'' << s.toStdString() << '\''; }

namespace {

using testutil::u;

// One row for a single transformation: it is applied once to the input and the result must match
// exactly, blanks included.
struct TransformCase {
    // Printed when the row fails, so it should name the function and the condition being tested.
    const char* what;
    // A std::function, so a row can hold a plain function such as padNumber or a lambda from one
    // of the makers below.
    std::function<QString(const QString&)> transform;
    const char* in;
    const char* out;
};

const QString kSpace = QStringLiteral(" ");
const QString kDash = QStringLiteral("-");

// The lambdas of these makers keep the bare pointers and convert them when called, so pass string
// literals, which outlive the table. replaceAll continues behind each replacement and does not
// look at it again: "a----b--" with "--" to "-" has two matches in the first run and gives
// "a--b-". The dot before a three-letter extension is left alone, while the one before "flac" is
// replaced.
auto replaceAllOf(const char* x, const char* y) { return [=](const QString& n) { return replaceAll(n, u(x), u(y)); }; }
// Stops after one match and does not spare the extension dot, which is why "Song.mp3" can become
// "Songmp3".
auto replaceFirstOf(const char* x, const char* y) { return [=](const QString& n) { return replaceFirst(n, u(x), u(y)); }; }
// With all off, just brackets around exactly two digits count; with front on, just the start of
// the name. In number mode at the front, the opening bracket goes first, which moves the closing
// one of "(01)" to third place. That place is tested even when no opening bracket was there, so
// "01] Song" loses its bracket too.
auto unbracketOf(bool all, bool front) { return [=](const QString& n) { return unbracket(n, all, front); }; }
// The text goes before each ASCII capital except one in last place, so "aB" stays as it is.
// Inserted text is not scanned again: "X" into "ABC" gives "XAXBC" rather than looping on its own
// capitals.
auto capitalsOf(const char* t) { return [=](const QString& n) { return insertBeforeCapitals(n, u(t)); }; }
// Positions start at 1. Deleting at 0 or past the end changes nothing, while inserting is moved to
// the nearest end: position 50 appends and -5 goes in front. When inserting, count repeats the
// whole fill, so three times "ab" at position 2 of "xy" gives "xabababy".
auto atOf(qint64 count, qint64 pos, bool del, const char* fill = " ")
{
    // Counting goes by character, not by UTF-16 unit. "a\U0001F600b" has four units but three
    // characters, so deleting position 3 removes the "b" and leaves the surrogate pair whole.
    return [=](const QString& n) { return insertOrDeleteAt(n, count, pos, del, u(fill)); };
}
// A two-digit number in front keeps its place while the parts around the separator trade sides,
// and the extension stays at the end. The separator must be a single character; with "--" the name
// comes back unchanged.
auto swapOf(const char* fill, const char* sep) { return [=](const QString& n) { return swapArtistTitle(n, u(fill), u(sep)); }; }
// The number is read from the first two characters, which the sum then replaces. " 5" counts as 5
// and comes back as "06", but "5 " is no number and stays. The sum is padded to two digits, may
// grow to three (99 to 100), and gets no zero when negative: 5 minus 10 gives "-5".
auto addOf(qint64 v) { return [=](const QString& n) { return addToNumber(n, v); }; }
// The mode is picked by the way its own letters are written: "Aaa" for sentences, "Aa" for each
// word, "AA" for upper and "aa" for lower case. A longer word such as "Aaaa" counts as "Aa", while
// "A" and "xY" leave the name alone. In sentence mode a part behind " - " starts with a capital
// again.
auto caseOf(const char* mode) { return [=](const QString& n) { return changeCase(n, u(mode)); }; }
// Puts the fill on both sides of each separator but spares the dot of a three-letter extension:
// "a.b.mp3" becomes "a_._b.mp3".
auto padOf(const char* fill, const char* sep) { return [=](const QString& n) { return padSeparators(n, u(fill), u(sep)); }; }

// Rows for one function stand together and mostly differ in one condition. removeGroupName looks
// at the dash nearest the extension: "NBD" and "CD" behind it are removed, while "Remix" is too
// long and " Live" starts with a blank. cutToNumber wants two digits with something behind them,
// so "a1b012" is cut to "012", but "Song 01" stays whole. padNumber adds a zero when the name
// starts with a single digit, even if that digit is the whole name.
const TransformCase kTransformCases[] = {
    {"replaceAll keeps the dot of a 3-letter extension", replaceAllOf(".", " "), "Artist.Song.mp3", "Artist Song.mp3"},
    {"replaceAll replaces the dot of a longer extension", replaceAllOf(".", " "), "Artist.Song.flac", "Artist Song flac"},
    {"replaceAll protects the dot while the name shrinks", replaceAllOf(".", ""), "A.B.C.mp3", "ABC.mp3"},
    {"replaceAll on a bare extension", replaceAllOf(".", " "), ".mp3", ".mp3"},
    {"replaceAll does not collapse doubles", replaceAllOf("_", " "), "Track__01.mp3", "Track  01.mp3"},
    {"replaceAll resumes behind a replacement containing x", replaceAllOf("_", "__"), "a_b_", "a__b__"},
    {"replaceAll with a longer search text", replaceAllOf("--", "-"), "a----b--", "a--b-"},
    {"replaceAll with an empty search text", replaceAllOf("", "x"), "abc", "abc"},
    {"replaceAll of a dash with spaces keeps a 3-letter extension", replaceAllOf("-", " - "), "a-b.mp3", "a - b.mp3"},
    {"replaceFirst", replaceFirstOf("_", " "), "a_b_c", "a b_c"},
    {"replaceFirst has no extension protection", replaceFirstOf(".", ""), "Song.mp3", "Songmp3"},
    {"replaceFirst with an empty search text", replaceFirstOf("", "x"), "abc", "abc"},

    {"removeGroupName short tag", removeGroupName, "Song-NBD.mp3", "Song.mp3"},
    {"removeGroupName without extension", removeGroupName, "Song-NBD", "Song"},
    {"removeGroupName blank after the dash", removeGroupName, "Song - Live.mp3", "Song - Live.mp3"},
    {"removeGroupName tag too long", removeGroupName, "Song-Remix.mp3", "Song-Remix.mp3"},
    {"removeGroupName takes the dash nearest the extension", removeGroupName, "A-B-CD.mp3", "A-B.mp3"},
    {"removeGroupName dash at the end", removeGroupName, "Song-", "Song-"},
    {"removeGroupName no dash", removeGroupName, "Song.mp3", "Song.mp3"},
    {"removeGroupName empty", removeGroupName, "", ""},

    {"cutToNumber", cutToNumber, "Artist - 01 - Song.mp3", "01 - Song.mp3"},
    {"cutToNumber pair at the end stays", cutToNumber, "Song 01", "Song 01"},
    {"cutToNumber first pair followed by something", cutToNumber, "a1b012", "012"},

    {"unbracket numbers front", unbracketOf(false, true), "(01) Song.mp3", "01 Song.mp3"},
    {"unbracket numbers front tests the third character anyway", unbracketOf(false, true), "01] Song.mp3", "01 Song.mp3"},
    {"unbracket numbers front leaves other names", unbracketOf(false, true), "Song (01).mp3", "Song (01).mp3"},
    {"unbracket numbers anywhere", unbracketOf(false, false), "Song (01) [02].mp3", "Song 01 02.mp3"},
    {"unbracket numbers anywhere, adjacent", unbracketOf(false, false), "[01] [02].mp3", "01 02.mp3"},
    {"unbracket numbers anywhere needs two digits", unbracketOf(false, false), "(1) (Live) (123).mp3", "(1) (Live) (123).mp3"},
    {"unbracket numbers anywhere at the very end", unbracketOf(false, false), "a(01)", "a01"},
    {"unbracket all anywhere", unbracketOf(true, false), "Song (Live).mp3", "Song Live.mp3"},
    {"unbracket all anywhere removes the first pair only", unbracketOf(true, false), "A (B) (C).mp3", "A B (C).mp3"},
    {"unbracket all anywhere keeps the extension out of reach", unbracketOf(true, false), "Song.(mp)", "Song.(mp)"},
    {"unbracket all anywhere: the closing search starts where the opening one stopped", unbracketOf(true, false), "Song] x.mp3", "Song] x.mp3"},
    {"unbracket all anywhere: a closing bracket where the opening search stops", unbracketOf(true, false), "a b cd].mp3", "a b cd.mp3"},
    {"unbracket all front", unbracketOf(true, true), "[Live] Song.mp3", "Live Song.mp3"},
    {"unbracket all front with a later pair", unbracketOf(true, true), "(A) (B).mp3", "A (B).mp3"},
    {"unbracket all front needs a leading bracket", unbracketOf(true, true), "Song (Live).mp3", "Song (Live).mp3"},
    {"unbracket all front of a lone bracket", unbracketOf(true, true), "(", ""},
    {"unbracket all anywhere of a lone bracket", unbracketOf(true, false), "(", ""},
    {"unbracket all anywhere empty", unbracketOf(true, false), "", ""},
    {"unbracket numbers front empty", unbracketOf(false, true), "", ""},

    {"collapseSpaces keeps single leading and trailing blanks", collapseSpaces, " a   b  ", " a b "},
    {"padNumber single digit", padNumber, "1 Song.mp3", "01 Song.mp3"},
    {"padNumber two digits stay", padNumber, "12 Song.mp3", "12 Song.mp3"},
    {"padNumber digit not in front", padNumber, "Song 1.mp3", "Song 1.mp3"},
    {"padNumber lone digit", padNumber, "7", "07"},
    {"padNumber empty", padNumber, "", ""},

    {"insertBeforeCapitals", capitalsOf(" "), "MyNewSong.mp3", " My New Song.mp3"},
    {"insertBeforeCapitals counts the extension", capitalsOf(" "), "Song.MP3", " Song. M P3"},
    {"insertBeforeCapitals never looks at the last character", capitalsOf(" "), "aB", "aB"},
    {"insertBeforeCapitals with a capital in the text", capitalsOf("X"), "ABC", "XAXBC"},
    {"insertBeforeCapitals only ASCII capitals", capitalsOf("."), "aÄbCd", "aÄb.Cd"},

    {"insertOrDeleteAt defaults delete the first character", atOf(1, 1, true), "Song.mp3", "ong.mp3"},
    {"insertOrDeleteAt delete past the end does nothing", atOf(2, 50, true), "Song.mp3", "Song.mp3"},
    {"insertOrDeleteAt delete position 0 does nothing", atOf(2, 0, true), "Song.mp3", "Song.mp3"},
    {"insertOrDeleteAt delete count 0 does nothing", atOf(0, 1, true), "Song.mp3", "Song.mp3"},
    {"insertOrDeleteAt delete to the end", atOf(10, 3, true), "abcdef", "ab"},
    {"insertOrDeleteAt insert past the end appends", atOf(2, 50, false), "Song.mp3", "Song.mp3  "},
    {"insertOrDeleteAt insert below 1 goes in front", atOf(1, -5, false, "_"), "abc", "_abc"},
    {"insertOrDeleteAt insert inside", atOf(3, 2, false, "ab"), "xy", "xabababy"},
    {"insertOrDeleteAt insert count 0", atOf(0, 1, false), "abc", "abc"},
    // Positions count characters: one outside the BMP is never cut in two.
    {"insertOrDeleteAt delete a character outside the BMP", atOf(1, 2, true), "a\U0001F600b.mp3", "ab.mp3"},
    {"insertOrDeleteAt delete behind a character outside the BMP", atOf(1, 3, true), "a\U0001F600b", "a\U0001F600"},
    {"insertOrDeleteAt delete to the end over two of them", atOf(9, 2, true), "a\U0001F600\U0001F3B5", "a"},
    {"insertOrDeleteAt insert behind a character outside the BMP", atOf(1, 3, false, "_"), "a\U0001F600b", "a\U0001F600_b"},
    {"insertOrDeleteAt insert past the end of such a name", atOf(1, 9, false, "_"), "\U0001F600", "\U0001F600_"},

    {"swapArtistTitle with number", swapOf(" ", "-"), "01 Artist - Title.mp3", "01 Title - Artist.mp3"},
    {"swapArtistTitle without number", swapOf(" ", "-"), "Artist - Title.mp3", "Title - Artist.mp3"},
    {"swapArtistTitle folder name", swapOf(" ", "-"), "Artist - Title", "Title - Artist"},
    {"swapArtistTitle separator right after the number", swapOf(" ", "-"), "01 - Artist - Title.mp3", "01 Artist - Title- .mp3"},
    {"swapArtistTitle two-character separator never matches", swapOf(" ", "--"), "01 Artist -- Title.mp3", "01 Artist -- Title.mp3"},
    {"swapArtistTitle no separator", swapOf(" ", "-"), "Song.mp3", "Song.mp3"},
    {"swapArtistTitle separator as last character", swapOf(" ", "-"), "Artist-", "Artist-"},
    {"swapArtistTitle underscores as fill", swapOf("_", "-"), "Artist_-_Title.mp3", "Title_-_Artist.mp3"},
    {"swapArtistTitle empty", swapOf(" ", "-"), "", ""},
    {"swapArtistTitle digits only", swapOf(" ", "-"), "12", "12"},

    {"addToNumber carries", addOf(1), "09 Song.mp3", "10 Song.mp3"},
    {"addToNumber pads", addOf(2), "01", "03"},
    {"addToNumber grows to three digits", addOf(1), "99 Song.mp3", "100 Song.mp3"},
    {"addToNumber single digit then blank is no number", addOf(1), "5 Song.mp3", "5 Song.mp3"},
    {"addToNumber leading blank", addOf(1), " 5 x", "06 x"},
    {"addToNumber negative increment", addOf(-3), "10 x", "07 x"},
    {"addToNumber negative result has no pad", addOf(-10), "05 x", "-5 x"},
    {"addToNumber short name", addOf(1), "5", "5"},

    {"changeCase sentence", caseOf("Aaa"), "01 - what i WANT - live.mp3", "01 - What I want - Live.mp3"},
    {"changeCase sentence lower-cases an upper I", caseOf("Aaa"), "WHAT I WANT.mp3", "What i want.mp3"},
    {"changeCase sentence with extension", caseOf("Aaa"), "01 - SONG TITLE.MP3", "01 - Song title.mp3"},
    {"changeCase sentence i at the end stays", caseOf("Aaa"), "what i", "What i"},
    {"changeCase every word", caseOf("Aa"), "01 - SONG TITLE.MP3", "01 - Song Title.mp3"},
    {"changeCase every word: digits break, dots do not", caseOf("Aa"), "the best OF 2pac.mp3", "The Best Of 2Pac.mp3"},
    {"changeCase every word: underscores do not break", caseOf("Aa"), "song_title.mp3", "Song_title.mp3"},
    {"changeCase every word upper-cases ASCII only", caseOf("Aa"), "äPFEL und birnen", "äpfel Und Birnen"},
    {"changeCase a longer mode word counts as every word", caseOf("Aaaa"), "a b", "A B"},
    {"changeCase word breaks only: sentence", caseOf("Aaa"), "01 - 02", "01 - 02"},
    {"changeCase word breaks only: every word", caseOf("Aa"), "01 - 02", "01 - 02"},
    {"changeCase one character", caseOf("Aa"), "a", "a"},
    {"changeCase upper takes the extension and umlauts", caseOf("AA"), "ärger.mp3", "ÄRGER.MP3"},
    {"changeCase lower", caseOf("aa"), "ÄRGER.MP3", "ärger.mp3"},
    {"changeCase unknown mode", caseOf("xY"), "abc", "abc"},
    {"changeCase mode too short", caseOf("A"), "abc", "abc"},

    {"padSeparators", padOf(" ", "-"), "01-Artist-Song.mp3", "01 - Artist - Song.mp3"},
    {"padSeparators with a dot separator keeps the extension", padOf("_", "."), "a.b.mp3", "a_._b.mp3"},
};

} // namespace

TEST(RenameTransforms, Table)
{
    // EXPECT_EQ keeps going after a mismatch, so one run reports each failing row with its
    // description and input.
    for (const TransformCase& c : kTransformCases)
        EXPECT_EQ(c.transform(u(c.in)), u(c.out)) << c.what << ": '" << c.in << "'";
}

// A count typed by the user must not build a gigantic string: unbounded, this call would insert
// almost 20 million characters.
TEST(RenameTransforms, HugeInsertCountIsBounded)
{
    const QString r = insertOrDeleteAt(QStringLiteral("abc"), 9'999'999, 2, false, QStringLiteral("xy"));
    // Three characters come from "abc". The extra 2 is the length of one fill, allowing the last
    // repetition to reach past the limit.
    EXPECT_LE(r.size(), 3 + kMaxInsertedChars + 2);
    EXPECT_TRUE(r.startsWith(QStringLiteral("axyxy")));
    // The text before "bc" must end in a full "xy", so the limit may not cut a repetition in half.
    EXPECT_TRUE(r.endsWith(QStringLiteral("xybc")));
}

// The whole text has to be a decimal number with at most one sign in front. Blanks are not
// trimmed, the hexadecimal forms "0x1" and "$10" are refused, and so are digits outside ASCII.
TEST(RenameTransforms, StrictInteger)
{
    const struct {
        const char* text;
        // An empty optional means the text was refused. The smallest int is written as -2147483647
        // - 1 because 2147483648 does not fit into int before the minus is applied. One above the
        // largest int is refused, not wrapped.
        std::optional<int> value;
    } cases[] = {
        {"1", 1}, {"+7", 7}, {"-12", -12}, {"007", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"-", std::nullopt}, {"+", std::nullopt}, {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
        {"1-", std::nullopt}, {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt}, {"0x1", std::nullopt},
        {"$10", std::nullopt}, {"١", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strictInteger(u(c.text)), c.value) << c.text;
    // The same wording comes back as the error of applyRenameActions when a number field is bad,
    // so the pipeline table depends on it.
    EXPECT_EQ(notValidIntegerMessage(QStringLiteral("-")), QStringLiteral("'-' is not a valid integer value"));
}

// A choice is found by its place in the list shown, and the German word at that place decides the
// fill. Both lists therefore need the same order.
TEST(RenameTransforms, FillTextsResolveByItemPosition)
{
    const QStringList german = wasentfernenItems();
    EXPECT_EQ(resolveFillText(QStringLiteral("Unterstriche"), german, german), QStringLiteral("_"));
    EXPECT_EQ(resolveFillText(QStringLiteral("Punkte"), german, german), QStringLiteral("."));
    // Here the empty string is a real result: the chosen word stands for no fill at all.
    EXPECT_EQ(resolveFillText(QStringLiteral("nichts"), inwasandernItems(), inwasandernItems()), QString());
    EXPECT_EQ(resolveFillText(QStringLiteral("Leerzeichen"), zwischenraumwahlItems(), zwischenraumwahlItems()), kSpace);
    // A translated box keeps its meaning; the German word is then typed text.
    const QStringList english{QStringLiteral("Underscores"), QStringLiteral("Dots")};
    // "Dots" has index 1 in the English list; index 1 of the German list is "Punkte", which stands
    // for a dot.
    EXPECT_EQ(resolveFillText(QStringLiteral("Dots"), english, german), QStringLiteral("."));
    // The list shown is English, so "Punkte" matches no item and is taken literally.
    EXPECT_EQ(resolveFillText(QStringLiteral("Punkte"), english, german), QStringLiteral("Punkte"));
    EXPECT_EQ(resolveFillText(QStringLiteral("-x-"), german, german), QStringLiteral("-x-"));
    // Goes straight from the German word to its fill, with no lists involved.
    EXPECT_EQ(fillOfWord(QStringLiteral("Unterstriche")), QStringLiteral("_"));
}

namespace {

// One row for the chained actions. It lists just what differs from the default settings, so
// changed defaults can change the expected names as well.
struct PipelineCase {
    const char* what;
    // Receives freshly constructed settings and changes them in place.
    std::function<void(RenameActionSettings&)> set;
    const char* in;
    const char* out;   // expected name when error is empty
    const char* error; // expected message, or "" for none
};

// Several rows depend on the order of the actions. For "9 Song.mp3", padding first gives "09" and
// adding then gives "10"; adding first would find no two-digit number. Likewise, blanks collapse
// after underscores have become blanks, or "A__B" would keep two. Number fields are read just for
// actions that are switched on: an empty one skips its action, while a malformed one returns the
// original name with a message.
const PipelineCase kPipelineCases[] = {
    {"nothing switched on", [](RenameActionSettings&) {}, "A__B.mp3", "A__B.mp3", ""},
    {"underscores to spaces", [](RenameActionSettings& s) { s.entfernen = true; }, "A__B.mp3", "A  B.mp3", ""},
    {"underscores to spaces, then collapse",
     [](RenameActionSettings& s) { s.entfernen = s.cutspaces = true; }, "A__B.mp3", "A B.mp3", ""},
    {"dots to spaces",
     [](RenameActionSettings& s) { s.entfernen = true; s.wasentfernen = QStringLiteral("."); }, "Artist.Song.mp3", "Artist Song.mp3", ""},
    {"group name goes before underscores change",
     [](RenameActionSettings& s) { s.groupname = s.entfernen = true; }, "My_Song-NBD.mp3", "My Song.mp3", ""},
    {"\"Nummern\" unbrackets two-digit numbers",
     [](RenameActionSettings& s) { s.entklammern = true; s.wasentklammern = 0; s.woentklammern = 1; }, "Song (Live) (01).mp3", "Song (Live) 01.mp3", ""},
    {"\"Namen (Alles)\" unbrackets the first pair",
     [](RenameActionSettings& s) { s.entklammern = true; s.wasentklammern = 1; s.woentklammern = 1; }, "Song (Live) (01).mp3", "Song Live (01).mp3", ""},
    {"\"wenn vorne\" with numbers",
     [](RenameActionSettings& s) { s.entklammern = true; }, "(01) Song.mp3", "01 Song.mp3", ""},
    {"\"wenn vorne\" with any brackets",
     [](RenameActionSettings& s) { s.entklammern = true; s.wasentklammern = 1; }, "[Intro] (Live).mp3", "Intro (Live).mp3", ""},
    {"pad runs before add",
     [](RenameActionSettings& s) { s.zweistellig = s.addieren = true; }, "9 Song.mp3", "10 Song.mp3", ""},
    {"\"Erstes \" replaces once",
     [](RenameActionSettings& s) { s.loeschen = true; s.wasloeschen = QStringLiteral("a"); s.durchloeschen = QStringLiteral("o"); }, "banana", "bonana", ""},
    {"\"Jedes\" replaces every",
     [](RenameActionSettings& s) { s.loeschen = true; s.firstEvery = 1; s.wasloeschen = QStringLiteral("a"); s.durchloeschen = QStringLiteral("o"); }, "banana", "bonono", ""},
    {"insert uses the fill of the options",
     [](RenameActionSettings& s) { s.zeichenloeschen = true; s.wasmachen = 1; s.woloeschen = QStringLiteral("50"); s.anzahlzeichen = QStringLiteral("2"); s.fill = QStringLiteral("_"); },
     "Song", "Song__", ""},
    {"delete with default position and count",
     [](RenameActionSettings& s) { s.zeichenloeschen = true; }, "Song.mp3", "ong.mp3", ""},
    {"a lone minus as position",
     [](RenameActionSettings& s) { s.zeichenloeschen = true; s.woloeschen = QStringLiteral("-"); }, "Song.mp3", "Song.mp3", "'-' is not a valid integer value"},
    {"a bad count",
     [](RenameActionSettings& s) { s.zeichenloeschen = true; s.anzahlzeichen = QStringLiteral("1x"); }, "Song.mp3", "Song.mp3", "'1x' is not a valid integer value"},
    {"an empty position skips the action",
     [](RenameActionSettings& s) { s.zeichenloeschen = true; s.woloeschen.clear(); s.anzahlzeichen = QStringLiteral("-"); }, "Song.mp3", "Song.mp3", ""},
    {"a bad number of a switched-off action is not read",
     [](RenameActionSettings& s) { s.kuerzen = true; s.woloeschen = QStringLiteral("-"); s.increment = QStringLiteral("+"); }, "x 01 y", "01 y", ""},
    {"a lone plus as increment",
     [](RenameActionSettings& s) { s.addieren = true; s.increment = QStringLiteral("+"); }, "01 Song.mp3", "01 Song.mp3", "'+' is not a valid integer value"},
    {"an empty increment skips the action",
     [](RenameActionSettings& s) { s.addieren = true; s.increment.clear(); }, "01 Song.mp3", "01 Song.mp3", ""},
    {"swap uses the separator option",
     [](RenameActionSettings& s) { s.tauschen = true; s.trenner = QStringLiteral("~"); }, "01 Artist ~ Title.mp3", "01 Title ~ Artist.mp3", ""},
    {"case then padded separators",
     [](RenameActionSettings& s) { s.gkschreibung = s.teileleer = true; s.wiegross = 1; }, "01-ARTIST-song.mp3", "01 - Artist - Song.mp3", ""},
    {"case modes by item",
     [](RenameActionSettings& s) { s.gkschreibung = true; s.wiegross = 2; }, "a b.mp3", "A B.MP3", ""},
    {"case item outside the list changes nothing",
     [](RenameActionSettings& s) { s.gkschreibung = true; s.wiegross = -1; }, "a b.mp3", "a b.mp3", ""},
    {"all thirteen in their order",
     [](RenameActionSettings& s) {
         // Traced: the first five actions give "5 artist live - MySongx.mp3". Padding makes it
         // "05", and the capitals get a blank each, leaving two behind the dash. The "x" goes,
         // then one of those two blanks. Swapping gives "05 My Song - artist live.mp3", adding 1
         // gives "06", and sentence case gives "06 My song - Artist live.mp3". Padding the
         // separator last puts a second blank on each side of the dash.
         s.groupname = s.entfernen = s.kuerzen = s.entklammern = s.cutspaces = s.zweistellig = s.insertspace = s.loeschen
             = s.zeichenloeschen = s.tauschen = s.addieren = s.gkschreibung = s.teileleer = true;
         // Any brackets, since number mode would leave "(live)" as it is.
         s.wasentklammern = 1;
         // Anywhere in the name, as this one starts with a digit and not with a bracket.
         s.woentklammern = 1;
         s.wasloeschen = QStringLiteral("x");
         // Counted in the name as it stands by then, "05 artist live -  My Song", where 17 is the
         // first blank behind the dash. Had the blanks before the dash not been collapsed earlier,
         // 17 would hit the dash itself and leave the swap without a separator.
         s.woloeschen = QStringLiteral("17");
     },
     "5_artist_(live)__-_MySongx-NBD.mp3", "06 My song  -  Artist live.mp3", ""},
};

} // namespace

// Runs each row through applyRenameActions, which returns the new name together with an error
// text.
TEST(RenameActions, Pipeline)
{
    for (const PipelineCase& c : kPipelineCases) {
        // Created anew for each row, so switches from one row cannot leak into the next.
        RenameActionSettings s;
        c.set(s);
        const RenameActionsResult r = applyRenameActions(u(c.in), s);
        EXPECT_EQ(r.error, u(c.error)) << c.what;
        // Checked for failing rows too: they must hand back the input name, not a half-changed
        // one.
        EXPECT_EQ(r.name, u(c.out)) << c.what;
    }
}
