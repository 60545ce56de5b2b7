// Moves on a file system without RENAME_NOREPLACE (and on one also without
// hard links), taken by an injected failure of that rename: the move still
// happens, an existing target is never replaced, and neither is one another
// program puts there while the move is under way.
#include "platform/filemove.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

enum class Kind { File, Folder };
// The two ways to ask for a move: the single call, or a batch object made for moves inside one
// folder.
enum class Mover { Single, InFolder };

struct FallbackRoad {
    const char* what;
    Kind kind;
    // In order: the error the no-replace rename is to report, the error for the hard link (0 lets
    // it work), and a function called with the target's path in the middle of the move.
    platform::MoveFaults faults;
};

// Folders have no case with refused hard links, since a folder cannot be hard-linked in the first
// place.
const FallbackRoad kRoads[] = {
    {"file, EINVAL", Kind::File, {EINVAL, 0, nullptr}},
    {"file, ENOSYS", Kind::File, {ENOSYS, 0, nullptr}},
    {"file, no hard links", Kind::File, {EINVAL, EPERM, nullptr}},
    {"folder, EINVAL", Kind::Folder, {EINVAL, 0, nullptr}},
    {"folder, ENOSYS", Kind::Folder, {ENOSYS, 0, nullptr}},
};

class MoveFallback : public ::testing::Test {
protected:
    // The faults stay set until replaced, so they are cleared here too, in case a test ends before
    // its own reset.
    void TearDown() override { platform::setMoveFaults({}); }

    QString at(const QString& name) const { return dir.filePath(name); }
    QString source() const { return at(QStringLiteral("song")); }
    QString target() const { return at(QStringLiteral("renamed")); }

    // The source: a file, or a folder holding one.
    void makeSource(Kind kind) const
    {
        if (kind == Kind::File) {
            testutil::writeAll(source(), "the song");
        } else {
            QDir().mkpath(source());
            testutil::writeAll(source() + QStringLiteral("/track.mp3"), "the song");
        }
    }
    QByteArray contentAt(const QString& path, Kind kind) const
    {
        return testutil::readAll(kind == Kind::File ? path : path + QStringLiteral("/track.mp3"));
    }
    static int move(Mover mover, const QString& from, const QString& to)
    {
        if (mover == Mover::Single)
            return platform::moveNoReplace(from, to);
        // A fresh batch for each move, so nothing it may hold is carried from one case to the
        // next.
        platform::MoveInFolder batch;
        return batch.move(from, to);
    }
    void clear() const
    {
        // On Unix a dangling link is listed only with the System flag, and one of the cases leaves
        // such a link behind.
        for (const QString& name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            QFileInfo info(at(name));
            // A link to a folder is removed as a link; removing it recursively could reach into
            // the folder it points to.
            if (info.isDir() && !info.isSymLink())
                QDir(at(name)).removeRecursively();
            else
                QFile::remove(at(name));
        }
    }
    QStringList entries() const
    {
        // Sorted by name so that whole lists can be compared, and with hidden entries so that a
        // forgotten placeholder is noticed.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(MoveFallback, MovesWhatItMovesAndLeavesNoPlaceholder)
{
    // Five roads by two movers make ten moves, each starting from an empty folder thanks to
    // clear() at the end.
    for (const auto& road : kRoads) {
        for (Mover mover : {Mover::Single, Mover::InFolder}) {
            const std::string what = std::string(road.what) + (mover == Mover::Single ? ", single" : ", in a batch");
            makeSource(road.kind);
            platform::setMoveFaults(road.faults);
            EXPECT_EQ(move(mover, source(), target()), 0) << what;
            // The faults go off right after the move, so they cover the move alone and not the
            // checks and the clearing.
            platform::setMoveFaults({});
            EXPECT_EQ(contentAt(target(), road.kind), QByteArray("the song")) << what;
            EXPECT_EQ(entries(), QStringList{QStringLiteral("renamed")}) << what;
            clear();
        }
    }
}

TEST_F(MoveFallback, AnExistingTargetOfAnyKindStaysAsItWas)
{
    // Each kind of target brings its own check, because reading the content alone could not tell
    // an empty file from a missing one, or a link from what it points to.
    struct Existing {
        const char* what;
        void (*make)(const QString& at);
        bool (*unchanged)(const QString& at);
    };
    const Existing existing[] = {
        {"a file", [](const QString& p) { testutil::writeAll(p, "someone's own"); },
         [](const QString& p) { return testutil::readAll(p) == "someone's own"; }},
        {"an empty file", [](const QString& p) { testutil::writeAll(p, {}); },
         [](const QString& p) { return QFileInfo(p).isFile() && QFileInfo(p).size() == 0; }},
        {"an empty folder", [](const QString& p) { QDir().mkpath(p); },
         [](const QString& p) { return QFileInfo(p).isDir() && QDir(p).isEmpty(); }},
        {"a folder with a file", [](const QString& p) { QDir().mkpath(p); testutil::writeAll(p + QStringLiteral("/x"), "x"); },
         [](const QString& p) { return testutil::readAll(p + QStringLiteral("/x")) == "x"; }},
        {"a dangling link", [](const QString& p) { QFile::link(QStringLiteral("/nonexistent/quillbeck"), p); },
         [](const QString& p) { return QFileInfo(p).symLinkTarget() == QStringLiteral("/nonexistent/quillbeck"); }},
    };
    for (const auto& road : kRoads) {
        for (const auto& e : existing) {
            const std::string what = std::string(road.what) + " onto " + e.what;
            makeSource(road.kind);
            e.make(target());
            platform::setMoveFaults(road.faults);
            const int result = platform::moveNoReplace(source(), target());
            platform::setMoveFaults({});
            // Any error will do here, as the kinds of target may fail in different ways; what
            // counts is that both sides are untouched.
            EXPECT_NE(result, 0) << what;
            EXPECT_TRUE(e.unchanged(target())) << what;
            EXPECT_EQ(contentAt(source(), road.kind), QByteArray("the song")) << what;
            // The exact list also shows that a refused move leaves no helper file or folder
            // behind.
            EXPECT_EQ(entries(), (QStringList{QStringLiteral("renamed"), QStringLiteral("song")})) << what;
            clear();
        }
    }
}

// Another program saves a file under the target's name, or into a folder by
// that name, between two steps of the move: what it wrote stays, the move
// fails, and the source is still there.
TEST_F(MoveFallback, ATargetMadeWhileTheMoveIsUnderWayIsNotReplaced)
{
    const struct {
        const char* what;
        Kind kind;
        platform::MoveFaults faults;
        // Empty when the other program's file is the target itself; otherwise appended to it,
        // giving renamed/theirs.txt for the folder case.
        const char* theirs; // relative to the target
    } cases[] = {
        {"file without hard links", Kind::File,
         {EINVAL, EPERM, [](const QString& t) { testutil::writeAll(t, "theirs"); }}, ""},
        {"folder", Kind::Folder,
         {EINVAL, 0, [](const QString& t) { QDir().mkpath(t); testutil::writeAll(t + QStringLiteral("/theirs.txt"), "theirs"); }},
         "/theirs.txt"},
    };
    for (const auto& c : cases) {
        makeSource(c.kind);
        platform::setMoveFaults(c.faults);
        // The target does not exist when the move starts. The injected function creates it on the
        // way, so a check made only at the beginning would miss it.
        const int result = platform::moveNoReplace(source(), target());
        platform::setMoveFaults({});
        // Here the exact error matters: the caller must learn that the name is taken, not see the
        // injected EINVAL or EPERM.
        EXPECT_EQ(result, EEXIST) << c.what;
        EXPECT_EQ(testutil::readAll(target() + QString::fromLatin1(c.theirs)), QByteArray("theirs")) << c.what;
        EXPECT_EQ(contentAt(source(), c.kind), QByteArray("the song")) << c.what;
        clear();
    }
}

} // namespace
