// Control characters from names and tags never reach the terminal raw: a
// crafted name could otherwise rewrite the preview above the prompt.
#include "../metadata/tagbytes.h"
#include "undofixture.h"

using namespace undotest;

// Puts ESC, CR and the C1 control U+0085 into a file name, and ESC and BEL into its ID3v1 title,
// then reads what two commands print about that file. Each output is checked both ways: the raw
// byte must be absent and its \x escape present, so dropping the characters silently would fail
// too. U+0085 is two bytes in UTF-8, hence the search for C2 85, yet it prints as the single
// escape \x85.
TEST_F(UndoFixture, ControlCharactersInNamesAndTagsArePrintedEscaped)
{
    const QString name = QStringLiteral("evil\x1b[2J\r\u0085name.mp3");
    tagbytes::V1 v;
    v.title = "Title\x1b]0;owned\x07";
    file(name, tagbytes::audio(300) + tagbytes::id3v1(v));
    const auto show = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("tags"),
                                        QStringLiteral("show"), p(name)});
    EXPECT_EQ(show.exitCode, 0) << show.err.constData();
    EXPECT_FALSE(show.out.contains('\x1b')) << show.out.constData();
    EXPECT_FALSE(show.out.contains('\r'));
    EXPECT_FALSE(show.out.contains("\xc2\x85"));
    EXPECT_TRUE(show.out.contains("evil\\x1b[2J\\x0d\\x85name.mp3")) << show.out.constData();
    EXPECT_TRUE(show.out.contains("title: Title\\x1b]0;owned\\x07")) << show.out.constData();

    const auto plan = testutil::runCli({QStringLiteral("--settings-dir"), settings.path(), QStringLiteral("actions"),
                                        QStringLiteral("--case"), QStringLiteral("upper"), QStringLiteral("--dry-run"), p(name)});
    EXPECT_EQ(plan.exitCode, 0) << plan.err.constData();
    EXPECT_FALSE(plan.out.contains('\x1b')) << plan.out.constData();
    EXPECT_TRUE(plan.out.contains("\\x1b")) << plan.out.constData();
}
