// Collisions of a rename batch found before anything moves: in the core, in
// the preview dialog's marks and in the CLI's plan.
#include "testutil.h"
#include "undo/namecollisions.h"
#include "undo/ui/preview.h"

#include <QBrush>
#include <QColor>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <unistd.h>

namespace {

// The five files exist on disk under their own names, so a target such as outside.mp3 is taken by
// a real directory entry. The folder goes away with the fixture, and tests may add links or files
// freely.
class NameCollisions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "outside.mp3"})
            testutil::writeAll(p(QString::fromLatin1(name)), name);
    }
    QString p(const QString& name) const { return tmp.filePath(name); }
    // Keeps the order given, so index i of the old paths and index i of the new paths describe the
    // same entry.
    QStringList ps(std::initializer_list<const char*> names) const
    {
        QStringList l;
        for (const char* n : names)
            l << p(QString::fromLatin1(n));
        return l;
    }
    QTemporaryDir tmp;
};

using C = Collision;

} // namespace

TEST_F(NameCollisions, MarksSharedAndTakenNamesInTheOrderTheBatchRenames)
{
    // from and to run in parallel. An empty moves list means that the whole batch takes part;
    // otherwise false marks an entry that stays where it is.
    struct Case {
        const char* what;
        std::initializer_list<const char*> from, to;
        QList<bool> moves;
        QList<Collision> expected;
    };
    // The swap shows the rule for later entries. b -> a is looked at first and finds a still
    // there, so it is Taken; a -> b then counts b as having left and gets None. An entry whose
    // name does not change is no partner for InBatch: with a -> a and b -> a, only b is marked, as
    // Taken.
    const Case cases[] = {
        {"free names", {"a.mp3", "b.mp3"}, {"x.mp3", "y.mp3"}, {}, {C::None, C::None}},
        {"two entries get one name", {"a.mp3", "b.mp3", "c.mp3"}, {"x.mp3", "z.mp3", "x.mp3"}, {},
         {C::InBatch, C::None, C::InBatch}},
        {"a file outside the batch", {"a.mp3", "b.mp3"}, {"outside.mp3", "y.mp3"}, {}, {C::Taken, C::None}},
        {"unchanged entries move nothing", {"a.mp3", "b.mp3"}, {"a.mp3", "a.mp3"}, {}, {C::None, C::Taken}},
        // Renamed from the last entry to the first: b moves away before a takes its name.
        {"a later entry frees the name", {"a.mp3", "b.mp3"}, {"b.mp3", "y.mp3"}, {}, {C::None, C::None}},
        {"an earlier entry frees it too late", {"b.mp3", "a.mp3"}, {"y.mp3", "b.mp3"}, {}, {C::None, C::Taken}},
        {"a swap fails on one side", {"a.mp3", "b.mp3"}, {"b.mp3", "a.mp3"}, {}, {C::None, C::Taken}},
        {"an unticked entry stays and keeps its name", {"a.mp3", "b.mp3"}, {"b.mp3", "y.mp3"}, {true, false},
         {C::Taken, C::None}},
        {"an unticked twin is no collision", {"a.mp3", "b.mp3"}, {"x.mp3", "x.mp3"}, {true, false},
         {C::None, C::None}},
    };
    for (const Case& c : cases) {
        const QList<Collision> got = findNameCollisions(ps(c.from), ps(c.to), c.moves);
        EXPECT_EQ(got, c.expected) << c.what;
        // Both kinds of mark count, and both sides of a shared name: {InBatch, None, InBatch}
        // gives 2.
        EXPECT_EQ(collisionCount(got), std::count_if(c.expected.cbegin(), c.expected.cend(),
                                                     [](Collision x) { return x != C::None; }))
            << c.what;
    }
}

TEST_F(NameCollisions, ALinkToTheSameFileOrACaseChangeOfItIsNoCollision)
{
    // A hard link stands for the name a case-insensitive volume gives the
    // same file under another case: same device, same inode.
    ASSERT_EQ(::link(QFile::encodeName(p(QStringLiteral("a.mp3"))).constData(),
                     QFile::encodeName(p(QStringLiteral("A.mp3"))).constData()),
              0);
    // That the new path exists is not enough for a collision; it has to be a different file from
    // the one being renamed.
    EXPECT_FALSE(newPathHeldByAnother(p(QStringLiteral("a.mp3")), p(QStringLiteral("A.mp3"))));
    EXPECT_TRUE(newPathHeldByAnother(p(QStringLiteral("a.mp3")), p(QStringLiteral("b.mp3"))));
    EXPECT_FALSE(newPathHeldByAnother(p(QStringLiteral("a.mp3")), p(QStringLiteral("new.mp3"))));
    // A dangling link holds its name as well.
    ASSERT_EQ(::symlink("nowhere", QFile::encodeName(p(QStringLiteral("dangling.mp3"))).constData()), 0);
    // The link's target is missing, so a check that follows links would report this name as free.
    EXPECT_TRUE(newPathHeldByAnother(p(QStringLiteral("a.mp3")), p(QStringLiteral("dangling.mp3"))));
}

TEST_F(NameCollisions, ThePreviewMarksTheRowsAndFollowsTicksAndEdits)
{
    Tpreview1 dlg;
    // Rows 0 and 1 want the same name and row 2 wants a file from SetUp, so both kinds of
    // collision show at once.
    dlg.fillRows(ps({"a.mp3", "b.mp3", "c.mp3"}), ps({"x.mp3", "x.mp3", "outside.mp3"}));
    PreviewModel* m = dlg.model();
    EXPECT_EQ(m->collision(0), C::InBatch);
    EXPECT_EQ(m->collision(1), C::InBatch);
    EXPECT_EQ(m->collision(2), C::Taken);
    EXPECT_EQ(m->data(m->index(2, 1), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(m->data(m->index(2, 0), Qt::ForegroundRole).isValid()); // the old name is not marked
    EXPECT_TRUE(m->data(m->index(2, 1), Qt::ToolTipRole).toString().contains(QStringLiteral("gibt es schon")));
    EXPECT_EQ(dlg.collisionLabel()->text(), QStringLiteral("3 neue Namen sind schon vergeben (rot)"));
    EXPECT_FALSE(dlg.collisionLabel()->isHidden());

    // Only row 1 is touched, yet row 0 loses its mark too, so marks have to be worked out again
    // over the whole list after a tick.
    m->setTicked({1}, false); // the twin stays: the other one is free
    EXPECT_EQ(m->collision(0), C::None);
    EXPECT_EQ(m->collision(1), C::None);
    EXPECT_EQ(dlg.collisionLabel()->text(), QStringLiteral("1 neuer Name ist schon vergeben (rot)"));

    // With the last collision gone the label is hidden instead of reporting zero, and the row's
    // colour goes back to the view's default.
    m->setNewPath(2, p(QStringLiteral("free.mp3")), QStringLiteral("free.mp3"));
    EXPECT_EQ(m->collision(2), C::None);
    EXPECT_TRUE(dlg.collisionLabel()->isHidden());
    EXPECT_FALSE(m->data(m->index(2, 1), Qt::ForegroundRole).isValid());
}

TEST_F(NameCollisions, TheCliPlanListsThemBeforeAnythingMoves)
{
    QDir(tmp.path()).mkpath(QStringLiteral("settings"));
    testutil::writeAll(p(QStringLiteral("1_x.mp3")), "1");
    // This file is on disk but is not passed to the command, which makes the first rename Taken
    // rather than InBatch.
    testutil::writeAll(p(QStringLiteral("1 x.mp3")), "taken");
    testutil::writeAll(p(QStringLiteral("2_y.mp3")), "2");
    testutil::writeAll(p(QStringLiteral("2__y.mp3")), "3");
    // Underscores become spaces and runs of spaces shrink to one: 2_y gives "2 y", and 2__y gives
    // "2  y" and then "2 y". These two collide with each other, 1_x collides with the file on
    // disk, and that makes 3.
    const testutil::CliResult r = testutil::runCli(
        {QStringLiteral("--settings-dir"), p(QStringLiteral("settings")), QStringLiteral("actions"),
         QStringLiteral("--replace"), QStringLiteral("Unterstriche:Leerzeichen"), QStringLiteral("--collapse-spaces"),
         QStringLiteral("--dry-run"), p(QStringLiteral("1_x.mp3")), p(QStringLiteral("2_y.mp3")),
         p(QStringLiteral("2__y.mp3"))});
    // Collisions found in a dry run are reported on stderr and do not change the exit code.
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    const QString err = QString::fromUtf8(r.err);
    EXPECT_TRUE(err.contains(QStringLiteral("3 of these renames would fail"))) << err.toStdString();
    EXPECT_TRUE(err.contains(p(QStringLiteral("1_x.mp3")) + QStringLiteral(" -> ") + p(QStringLiteral("1 x.mp3"))
                             + QStringLiteral(": a file of that name is already there")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(p(QStringLiteral("2__y.mp3")) + QStringLiteral(" -> ") + p(QStringLiteral("2 y.mp3"))
                             + QStringLiteral(": another entry gets the same name")))
        << err.toStdString();
    EXPECT_EQ(testutil::readAll(p(QStringLiteral("1 x.mp3"))), "taken");
    EXPECT_TRUE(QFileInfo::exists(p(QStringLiteral("2_y.mp3"))));
}
