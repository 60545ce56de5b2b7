/*
 * Checks how a language pack is read and chosen. parsePack turns lines into sections of entries
 * and readPack does so for a file on disk; splitKey and commaText then take a key and a value
 * apart. settleStartPath and takeLanguageOption decide which pack is used at the start. Tests with
 * a table of rows print the failing row.
 */
#include "config/languagepack.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using testutil::operator""_t;
} // namespace

namespace {

// Puts the header in front that parsePack insists on, so that a test lists only the lines it is
// about.
std::optional<langpack::LanguagePack> pack(const QStringList& body)
{
    return langpack::parsePack(QStringList{QStringLiteral("[FILEINFO]"), QStringLiteral("version=2")} + body);
}

QStringList entriesOf(const langpack::LanguagePack& p, const QString& window)
{
    QStringList out;
    for (const langpack::Entry& e : p.section(window))
        out << e.key + QLatin1Char('=') + e.value;
    return out;
}

} // namespace

TEST(LanguagePack, LinesAndWhatTheyBecome)
{
    // Only the first equals sign separates key and value, so a=b survives as a value, and a '|'
    // becomes a line break. An empty key is kept as an entry: entriesOf joins it back to '=value
    // without key'.
    const struct {
        const char* line;
        const char* entry; // "" when the line gives no entry of [Quillbeck]
    } rows[] = {
        {"Label1.Caption=Example", "Label1.Caption=Example"},
        {"   Label1.Caption = spaced  \t", "Label1.Caption=spaced"},
        {"; Label1.Caption=comment", ""},
        {"no equals sign", ""},
        {"Label1.Caption=two|lines", "Label1.Caption=two\nlines"},
        {"Label1.Caption=a=b", "Label1.Caption=a=b"},
        {"=value without key", "=value without key"},
        {"", ""},
    };
    for (const auto& r : rows) {
        const auto p = pack({QStringLiteral("[Quillbeck]"), QString::fromUtf8(r.line)});
        // A line that gives no entry costs only itself; the pack as a whole stays valid.
        ASSERT_TRUE(p) << r.line;
        const QStringList e = entriesOf(*p, QStringLiteral("quillbeck"));
        if (*r.entry)
            EXPECT_EQ(e, QStringList{QString::fromUtf8(r.entry)}) << r.line;
        else
            EXPECT_TRUE(e.isEmpty()) << r.line;
    }
}

TEST(LanguagePack, SectionsMatchWithoutCaseAndLinesBeforeAnySectionAreIgnored)
{
    // Blanks inside the brackets are dropped as well, so [ Form2 ] is found as FORM2.
    const auto p = langpack::parsePack({QStringLiteral("Label0.Caption=stray"), QStringLiteral("[FileInfo]"),
                                        QStringLiteral("VERSION=2"), QStringLiteral("[ Form2 ]"),
                                        QStringLiteral("Label1.Caption=x")});
    ASSERT_TRUE(p);
    EXPECT_EQ(entriesOf(*p, QStringLiteral("FORM2")), QStringList{QStringLiteral("Label1.Caption=x")});
    EXPECT_EQ(p->sections.size(), 2); // fileinfo and form2, nothing for the stray line
}

TEST(LanguagePack, OnlyVersionTwoCounts)
{
    // The value has to be 2 as written, since 2.0 is refused, and it has to stand in the FILEINFO
    // section.
    const struct {
        QStringList lines;
        bool valid;
    } rows[] = {
        {{QStringLiteral("[FILEINFO]"), QStringLiteral("version=2")}, true},
        {{QStringLiteral("[FILEINFO]"), QStringLiteral("version=1")}, false},
        {{QStringLiteral("[FILEINFO]"), QStringLiteral("version=2.0")}, false},
        {{QStringLiteral("[FILEINFO]")}, false},
        {{QStringLiteral("[Quillbeck]"), QStringLiteral("version=2")}, false},
        {{}, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(langpack::parsePack(r.lines).has_value(), r.valid) << r.lines.join(QLatin1Char('/')).toStdString();
}

TEST(LanguagePack, KeysAddressControlAndProperty)
{
    // The last part is the property and the part before it the control, so PageControl1 in front
    // of TabSheet3 is dropped. A key with no point or with more than two gives two empty strings.
    const struct {
        const char* key;
        const char* control;
        const char* property;
    } rows[] = {
        {"Label1.Caption", "Label1", "Caption"},
        {"PageControl1.TabSheet3.Caption", "TabSheet3", "Caption"},
        {"a.b.c.Caption", "", ""},
        {"NoPoint", "", ""},
    };
    for (const auto& r : rows) {
        const langpack::Target t = langpack::splitKey(QString::fromUtf8(r.key));
        EXPECT_EQ(t.control, QString::fromUtf8(r.control)) << r.key;
        EXPECT_EQ(t.property, QString::fromUtf8(r.property)) << r.key;
    }
}

TEST(LanguagePack, CommaText)
{
    // An empty value has no items, but a comma at the end adds an empty one. Inside quotes blanks
    // and commas belong to the item, a doubled quote stands for one, and a missing closing quote
    // ends with the text. In the last row the unquoted 'alles gross' falls into two items, which
    // makes five.
    const struct {
        const char* value;
        QStringList items;
    } rows[] = {
        {"a,b,c", {"a"_t, "b"_t, "c"_t}},
        {"", {}},
        {"  a , b", {"a"_t, "b"_t}},
        {"one two,three", {"one"_t, "two"_t, "three"_t}}, // a blank ends an unquoted item
        {"\"one two\",three", {"one two"_t, "three"_t}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\""_t, "x"_t}},
        {"a,", {"a"_t, ""_t}},
        {"\"unterminated", {"unterminated"_t}},
        {"a,,b", {"a"_t, ""_t, "b"_t}},
        {"\"Anfang des \"\"Satzes\"\" gross\",\"jedes Wort gross\",\"alles gross\",\"alles klein\"",
         {"Anfang des \"Satzes\" gross"_t, "jedes Wort gross"_t, "alles gross"_t, "alles klein"_t}},
        {"Anfang,\"jedes Wort\",alles gross,klein", {"Anfang"_t, "jedes Wort"_t, "alles"_t, "gross"_t, "klein"_t}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(langpack::commaText(QString::fromUtf8(r.value)), r.items) << r.value;
}

// Packs come from anywhere: nothing in them may crash the reader.
TEST(LanguagePack, HostileFilesAreReadSafelyOrNotAtAll)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("huge.qlp"));
    // The header is valid, and the long line in the next file is accepted, so it is the size of
    // more than 5 MiB that makes readPack refuse this one.
    testutil::writeAll(huge, "[FILEINFO]\r\nversion=2\r\n[Quillbeck]\r\nLabel1.Caption=" + QByteArray(5 * 1024 * 1024, 'x'));
    EXPECT_FALSE(langpack::readPack(huge));

    const QString longLine = dir.filePath(QStringLiteral("long.qlp"));
    testutil::writeAll(longLine, "[FILEINFO]\r\nversion=2\r\n[Quillbeck]\r\nLabel1.Caption=" + QByteArray(200000, '|'));
    const auto p = langpack::readPack(longLine);
    ASSERT_TRUE(p);
    // An overlong value is cut and the pack still counts. Each '|' turns into one character, so
    // the cut length is exact.
    EXPECT_EQ(p->section(QStringLiteral("Quillbeck")).front().value.size(), langpack::kMaxValueLength);

    QByteArray garbage;
    // 7919 is odd, so the pattern runs through all 256 byte values, the same way on each run. The
    // largest product, about 554 million, fits an int.
    for (int i = 0; i < 70000; ++i)
        garbage.append(char((i * 7919) % 256));
    const QString binary = dir.filePath(QStringLiteral("garbage.qlp"));
    testutil::writeAll(binary, garbage);
    EXPECT_FALSE(langpack::readPack(binary));
    EXPECT_FALSE(langpack::readPack(dir.filePath(QStringLiteral("missing.qlp"))));
}

TEST(LanguagePack, StartPathBySettingsAndCommandLine)
{
    QTemporaryDir dir;
    testutil::writeAll(dir.filePath(QStringLiteral("English.qlp")), "[FILEINFO]\r\nversion=2\r\n");
    const QString english = dir.filePath(QStringLiteral("English.qlp"));
    const QStringList folders{dir.path()};
    using langpack::settleStartPath;
    // With neither path given, the flag decides: false looks for English.qlp in the folders, true
    // means no pack.
    EXPECT_EQ(settleStartPath(false, folders, std::nullopt, std::nullopt), english);
    EXPECT_EQ(settleStartPath(true, folders, std::nullopt, std::nullopt), QString());
    // A path that is present but empty differs from std::nullopt: it chooses no pack, even where
    // English.qlp would be found.
    EXPECT_EQ(settleStartPath(false, folders, QString(), std::nullopt), QString());
    EXPECT_EQ(settleStartPath(true, folders, QStringLiteral("/p/x.qlp"), std::nullopt), QStringLiteral("/p/x.qlp"));
    // The last argument wins over the one before it.
    EXPECT_EQ(settleStartPath(true, folders, QStringLiteral("/p/x.qlp"), QStringLiteral("/q/y.qlp")),
              QStringLiteral("/q/y.qlp"));
    // Without an English.qlp in the folders the result is empty, not a path to a missing file.
    EXPECT_EQ(settleStartPath(false, {dir.filePath(QStringLiteral("none"))}, std::nullopt, std::nullopt), QString());
}

TEST(LanguagePack, LanguageOptionIsTakenOutOfTheArguments)
{
    // Either case of the option is accepted. When it is given twice the later path counts, but
    // both pairs are taken out. An -L at the end has no path after it, so it stays among the
    // arguments.
    const struct {
        QStringList args;
        std::optional<QString> path;
        QStringList rest;
    } rows[] = {
        {{"-L"_t, "a.qlp"_t, "/music"_t}, QStringLiteral("a.qlp"), {"/music"_t}},
        {{"/music"_t, "-l"_t, "a.qlp"_t, "-L"_t, "b.qlp"_t}, QStringLiteral("b.qlp"), {"/music"_t}},
        {{"/music"_t, "-L"_t}, std::nullopt, {"/music"_t, "-L"_t}},
        {{"/music"_t}, std::nullopt, {"/music"_t}},
    };
    for (const auto& r : rows) {
        // takeLanguageOption changes the list it is given, so it gets a copy and the row stays
        // whole for the failure text.
        QStringList args = r.args;
        EXPECT_EQ(langpack::takeLanguageOption(args), r.path) << r.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(args, r.rest);
    }
}
