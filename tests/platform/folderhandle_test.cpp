// Read-only opens inside a FolderHandleScope find the same files, and give
// the same errors, as plain opens by the full path.
#include "platform/rawfile.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Opened {
    bool ok;
    QByteArray head; // the first bytes when opened
    QString error;
};

Opened openAndRead(const QString& path)
{
    platform::RawFile f;
    Opened r{f.open(path, false), {}, {}};
    if (r.ok) {
        r.head.resize(qMin<qint64>(f.size(), 8));
        f.readAt(0, r.head.data(), r.head.size());
    } else {
        r.error = f.errorString();
    }
    return r;
}

} // namespace

TEST(FolderHandleScope, OpensTheSameFilesAndFailsAlike)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("a/sub"));
    QDir(dir.path()).mkpath(QStringLiteral("b"));
    testutil::writeAll(dir.filePath(QStringLiteral("a/x.mp3")), "in a");
    testutil::writeAll(dir.filePath(QStringLiteral("b/x.mp3")), "in b");
    testutil::writeAll(dir.filePath(QStringLiteral("a/sub/x.mp3")), "in sub");
    testutil::writeAll(dir.filePath(QStringLiteral("\u00e4 \u20ac.mp3")), "umlaut");

    // Same names in different folders, folders revisited, missing files and
    // folders, a folder named as a file, and a path ending in a slash.
    const QStringList names = {
        QStringLiteral("a/x.mp3"), QStringLiteral("b/x.mp3"), QStringLiteral("a/x.mp3"),
        QStringLiteral("a/sub/x.mp3"), QStringLiteral("a/missing.mp3"), QStringLiteral("missing/x.mp3"),
        QStringLiteral("a/sub"), QStringLiteral("a/"), QStringLiteral("\u00e4 \u20ac.mp3"), QStringLiteral("b/x.mp3"),
    };
    std::vector<Opened> plain;
    for (const QString& n : names)
        plain.push_back(openAndRead(dir.filePath(n)));
    const platform::FolderHandleScope scope;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Opened scoped = openAndRead(dir.filePath(names.at(i)));
        EXPECT_EQ(scoped.ok, plain[size_t(i)].ok) << qPrintable(names.at(i));
        EXPECT_EQ(scoped.head, plain[size_t(i)].head) << qPrintable(names.at(i));
        EXPECT_EQ(scoped.error, plain[size_t(i)].error) << qPrintable(names.at(i));
    }
    EXPECT_EQ(openAndRead(dir.filePath(QStringLiteral("b/x.mp3"))).head, "in b");
    EXPECT_FALSE(plain[4].error.isEmpty());
}
