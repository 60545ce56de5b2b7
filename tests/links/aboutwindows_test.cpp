/*
 * Checks the version text, the text viewer and the link-like label of the about windows. The
 * viewer is tested in two steps: links::viewerLines turns a file into lines, and Thistory_form
 * shows such lines in its list box. The label gets its mouse events straight from the test, so no
 * real pointer is needed.
 */
#include "links/textviewer.h"
#include "links/ui/historyform.h"
#include "links/ui/hoverlabel.h"
#include "links/versionlabel.h"
#include "testutil.h"

#include <QDir>
#include <QEnterEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(AboutWindows, VersionLabelSplitsOffTheBuildNumber)
{
    const struct {
        const char* version;
        const char* label;
    } rows[] = {
        {"0.8.2.141", "Version 0.8.2  (Build 141)"},
        {"1.0.0.0", "Version 1.0.0  (Build 0)"},
        {"7", "Version 7  (Build )"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(links::versionLabel(QString::fromLatin1(r.version)), QString::fromLatin1(r.label)) << r.version;
    EXPECT_EQ(links::programVersion().count(QLatin1Char('.')), 3);
}

TEST(AboutWindows, ViewerShowsTheFileOrSaysItIsMissing)
{
    QTemporaryDir dir;
    // The bytes are Latin-1, not UTF-8, and the line ends are mixed. The literal is broken before
    // the "e" because a hex escape would otherwise swallow it as a further digit.
    testutil::writeAll(dir.filePath(QStringLiteral("history.txt")), "erste\r\nzweite\nGr\xfc\xdf" "e\r\n");
    testutil::writeAll(dir.filePath(QStringLiteral("empty.txt")), "");
    EXPECT_EQ(links::viewerLines(QStringLiteral("history.txt"), {dir.path()}),
              (QStringList{QStringLiteral("erste"), QStringLiteral("zweite"), QStringLiteral("Grüße")}));
    EXPECT_TRUE(links::viewerLines(QStringLiteral("empty.txt"), {dir.path()}).isEmpty());
    // A missing file yields one line of text, so it can be told from an empty file, which yields
    // none.
    EXPECT_EQ(links::viewerLines(QStringLiteral("readme.txt"), {dir.path()}),
              QStringList{QStringLiteral("File readme.txt not found...")});

    Thistory_form viewer;
    viewer.showFile(QStringLiteral("readme.txt"), {dir.path()});
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("MP3 Quillbeck readme.txt"));
    ASSERT_EQ(viewer.ListBox1->count(), 1);
    viewer.showFile(QStringLiteral("history.txt"), {dir.path()});
    // Three, not four: showing a second file replaces the earlier message.
    EXPECT_EQ(viewer.ListBox1->count(), 3);
    EXPECT_EQ(viewer.width(), 590);
}

TEST(AboutWindows, ShippedTextsAreThere)
{
    const QString share = QStringLiteral(QUILLBECK_TEST_DATA "/../../share");
    for (const char* name : {"readme.txt", "history.txt"})
        EXPECT_GT(links::viewerLines(QString::fromLatin1(name), {share}).size(), 10) << name;
}

TEST(AboutWindows, HoverLabelLooksLikeALinkOnlyUnderTheMouse)
{
    THoverLabel label(QStringLiteral("für Hilfe Readme.txt lesen!"));
    int clicks = 0;
    QObject::connect(&label, &THoverLabel::clicked, [&] { ++clicks; });
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(label.font().underline());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_FALSE(label.font().underline());
    // Gives the label a known size, so that the click at (5, 5) falls inside it.
    label.resize(100, 20);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}
