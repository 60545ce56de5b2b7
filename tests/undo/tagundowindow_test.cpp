// The window's undo commands take back tag batches as they do rename
// batches: one menu in the order the batches were made, a tag batch marked.
#include "undofixture.h"

#include "app/renamer.h"
#include "metadata/id3v1.h"
#include "metadata/tagchange.h"
#include "undo/renamebatch.h"
#include "undo/ui/undoservices.h"

#include <QAction>
#include <QMenu>

using namespace undotest;

class TagUndoWindow : public UndoFixture {
protected:
    void SetUp() override
    {
        QDir(testutil::windowSettingsFolder()).removeRecursively();
        QDir().mkpath(testutil::windowSettingsFolder());
        setAppFolder(testutil::windowSettingsFolder());
        options.showpreview = false;
    }
    void rename(TQuillbeck& w, const QString& from, const QString& to)
    {
        NullProgress progress;
        const BatchResult r = runRenameBatch({p(from)}, {p(to)}, w.undo().environment(progress));
        ASSERT_TRUE(r.errors.isEmpty()) << dump(r.errors);
    }
};

TEST_F(TagUndoWindow, RenameAndTagBatchesAreUndoneNewestFirstFromTheMenu)
{
    Ttagrec tag;
    tag.title = QStringLiteral("old");
    tag.track = QStringLiteral("3");
    file(QStringLiteral("a_1.mp3"), QByteArray(400, 'a') + buildId3v1(tag));
    const Snapshot before = snapshot(tree.path());
    TQuillbeck w(options);
    rename(w, QStringLiteral("a_1.mp3"), QStringLiteral("a 1.mp3"));
    {
        // As the page "Name -> Tag" writes its tags.
        const std::unique_ptr<TagChangeSink> recording = w.recordTagWrites({p(QStringLiteral("a 1.mp3"))});
        ASSERT_TRUE(recording);
        tag.title = QStringLiteral("new");
        ASSERT_TRUE(writeTag(p(QStringLiteral("a 1.mp3")), tag, false, true));
    }
    rename(w, QStringLiteral("a 1.mp3"), QStringLiteral("b.mp3"));

    auto* menu = w.findChild<QMenu*>(QStringLiteral("undomenu1"));
    ASSERT_TRUE(menu);
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(0)->text(), withBackslash(tree.path()));
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("[Tags] ") + withBackslash(tree.path()));
    EXPECT_TRUE(menu->actions().at(1)->statusTip().startsWith(QStringLiteral("Tags geändert am ")));

    // The newest alone: the last rename goes back, the tags stay.
    w.command(QStringLiteral("Undo1"))->trigger();
    ASSERT_TRUE(exists(QStringLiteral("a 1.mp3")));
    Ttagrec now;
    readTag(p(QStringLiteral("a 1.mp3")), now);
    EXPECT_EQ(now.title, QStringLiteral("new"));

    // Down to the first batch: the tags, then the first rename.
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    menu->actions().at(1)->trigger();
    EXPECT_EQ(snapshot(tree.path()), before) << dump(snapshot(tree.path()));
    EXPECT_FALSE(w.command(QStringLiteral("Undo1"))->isEnabled());
}
