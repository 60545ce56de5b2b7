// The texts of the CDDB dialogue and the reading of answer lines.
#include "cddb/cddbprotocol.h"

#include <gtest/gtest.h>

namespace {

// Pins down the exact texts the protocol functions produce and accept, without any connection. An
// address becomes a CddbHello, which helloLine() turns into a line for the direct connection and
// httpPath() into a URL parameter; queryCommand() and readCommand() supply the command for either
// way. In the other direction, match lines, reply codes and error lines are parsed, with refused
// input reported as an empty result or -1. The address is split at the first @, so "a@b@c" gives
// "a" and "b@c", and without an @ everything goes to the host.
TEST(CddbProtocol, HelloFromEmail)
{
    struct Case {
        QString email, user, host;
    } cases[] = {
        {QStringLiteral("me@mail.example.net"), QStringLiteral("me"), QStringLiteral("mail.example.net")},
        {QStringLiteral("a@b@c"), QStringLiteral("a"), QStringLiteral("b@c")},
        {QStringLiteral("nobody"), QString(), QStringLiteral("nobody")},
    };
    for (const Case& c : cases) {
        const CddbHello h = helloFromEmail(c.email, QStringLiteral("0.1.0"));
        EXPECT_EQ(h.user, c.user) << c.email.toStdString();
        EXPECT_EQ(h.host, c.host) << c.email.toStdString();
    }
}

// Besides the reserved example domains, anything that cannot fill both halves of the hello counts
// as a placeholder: no @, nothing before or after it, or a blank, which would shift the words of
// the hello line.
TEST(CddbProtocol, PlaceholderAddresses)
{
    for (const char* a : {"user@example.org", "x@example.com", "", "nobody", "@host", "me@", "a b@c.de"})
        EXPECT_TRUE(isPlaceholderEmail(QString::fromUtf8(a))) << a;
    for (const char* a : {"jane@posteo.de", "a.b@mail.example.co.uk"})
        EXPECT_FALSE(isPlaceholderEmail(QString::fromUtf8(a))) << a;
}

TEST(CddbProtocol, LinesAndPaths)
{
    const CddbHello hello = helloFromEmail(QStringLiteral("me@host.de"), QStringLiteral("0.1.0"));
    // The hello line brings its own line end, with a blank before it. The commands below carry
    // none, which lets httpPath() take them as they are.
    EXPECT_EQ(helloLine(hello), QStringLiteral("cddb hello me host.de Mp3_Quillbeck 0.1.0 \r\n"));
    DiscInfo disc;
    disc.id = QStringLiteral("0f018002");
    disc.trackCount = 2;
    disc.offsets = {150, 15150};
    disc.closingSeconds = 384;
    // The order is id, track count, one offset per track, then the closing seconds; the id is
    // passed on as set in the struct.
    EXPECT_EQ(queryCommand(disc), QStringLiteral("cddb query 0f018002 2 150 15150 384"));
    EXPECT_EQ(readCommand(QStringLiteral("rock"), QStringLiteral("0f018002")),
              QStringLiteral("cddb read rock 0f018002"));
    EXPECT_EQ(httpPath(queryCommand(disc), hello),
              QStringLiteral("/~cddb/cddb.cgi?cmd=cddb+query+0f018002+2+150+15150+384"
                             "&hello=me+host.de+Mp3_Quillbeck+0.1.0&proto=1"));
    // An address holding URL syntax cannot add parameters of its own.
    const CddbHello odd = helloFromEmail(QStringLiteral("a&cmd=x@h+st"), QStringLiteral("0.1.0"));
    // Blanks become +, so a + in the address itself has to turn into %2B or it would be read as a
    // blank.
    EXPECT_EQ(httpPath(QStringLiteral("cddb read a b"), odd),
              QStringLiteral("/~cddb/cddb.cgi?cmd=cddb+read+a+b&hello=a%26cmd%3Dx+h%2Bst+Mp3_Quillbeck+0.1.0&proto=1"));
}

// Only the first two blanks separate fields; the rest is the title, whose double blanks survive,
// and line() gives back the original text. The refused lines cover missing fields, an empty
// category from a leading blank, and characters such as a semicolon, a tab or an umlaut. The
// umlaut's literal is cut in two because the "c" after it would otherwise be read as part of the
// hex escape.
TEST(CddbProtocol, MatchLines)
{
    const auto m = parseMatchLine(QStringLiteral("rock 0f018002 Artist / Album With  Blanks"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->category, QStringLiteral("rock"));
    EXPECT_EQ(m->discId, QStringLiteral("0f018002"));
    EXPECT_EQ(m->title, QStringLiteral("Artist / Album With  Blanks"));
    EXPECT_EQ(m->line(), QStringLiteral("rock 0f018002 Artist / Album With  Blanks"));
    // Words that would carry other text into the read command are refused.
    for (const char* bad : {"rock", "rock 0f018002", "ro;ck 0f018002 T", "rock 0f01\t8002 T", " rock 0f018002 T",
                            "r\xc3\xb6" "ck 0f018002 T"})
        EXPECT_FALSE(parseMatchLine(QString::fromUtf8(bad))) << bad;
}

// A code is exactly three digits followed by a blank or the end of the line, so "2000 x" gives -1
// and not 200. The number alone does not settle the message: one 501 line is passed on without its
// code, the other gets a fixed text. An empty message, as for 403, means that the line has no text
// of its own here and the caller has to cope with that.
TEST(CddbProtocol, ReplyCodesAndMessages)
{
    EXPECT_EQ(replyCode(QStringLiteral("200 rock 0f018002 A / B")), 200);
    EXPECT_EQ(replyCode(QStringLiteral("211")), 211);
    EXPECT_EQ(replyCode(QStringLiteral("2x1 x")), -1);
    EXPECT_EQ(replyCode(QStringLiteral("2000 x")), -1);
    EXPECT_EQ(replyCode(QStringLiteral("hello")), -1);
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"500 Command syntax error: incorrect arg count", "Syntax error reported by server!"},
        {"530 Server error, server timeout", "Timeout on connecting server!"},
        {"401 rock 0f018002 No such CD entry in database.", "No such CD entry in database!"},
        {"501 Invalid disc ID", "Invalid disc ID"},
        {"501 Illegal protocol level", "Illegal Protokol level, please contact author!!"},
        {"417 access limit exceeded", "Database access limit reached. Try another server."},
        {"403 Database entry is corrupt", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serverErrorMessage(QString::fromUtf8(c.line)), QString::fromUtf8(c.message)) << c.line;
}

} // namespace
