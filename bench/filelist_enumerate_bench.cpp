// The recursive walk over a tree of 100,000 files (80,000 of them MP3 in
// 1,000 folders) against "find TREE -name '*.mp3'" on the same tree, both
// with a warm cache. Goal: enumerateFolder within 3 times find's time.
#include "config/appfolder.h"
#include "filelist/enumeratefolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// The tree lives in a temporary folder that QTemporaryDir deletes when the object goes. tmp must
// stay declared before root, because root's initializer already asks it for the path.
struct Tree {
    QTemporaryDir tmp;
    QString root = withBackslash(tmp.path());
    Tree()
    {
        int n = 0;
        for (int a = 0; a < 100; ++a) {
            for (int b = 0; b < 10; ++b) {
                const QString folder = root + QStringLiteral("Artist %1/Album %2/").arg(a).arg(b);
                QDir().mkpath(folder);
                for (int t = 0; t < 100; ++t, ++n) {
                    // Of every 100 tracks, those with t = 4, 9, ... 99 become jpg: 20 jpg and 80
                    // mp3 per album, or 80,000 mp3 over 1,000 albums.
                    const char* ext = t % 5 == 4 ? "jpg" : "mp3";
                    QFile f(folder + QStringLiteral("%1 Track %2.%3").arg(t + 1, 2, 10, QLatin1Char('0')).arg(n).arg(QString::fromLatin1(ext)));
                    // Opening for writing creates the file; it stays empty, since both walks look
                    // at names and not at contents.
                    f.open(QIODevice::WriteOnly);
                }
            }
        }
    }
};

Tree& tree()
{
    // Built on the first call and then shared, so both benchmarks walk the same files and creating
    // them falls outside the timed loops.
    static Tree t;
    return t;
}

void BM_EnumerateFolder(benchmark::State& state)
{
    const QString root = tree().root;
    const FileMask mask(QStringLiteral("*.mp3"));
    qsizetype found = 0;
    for (auto _ : state)
        found = enumerateFolder(root, mask).size();
    // Folders count as entries too: 80,000 mp3 files plus 100 artist and 1,000 album folders make
    // 81,100. A change to the tree's loops must change this sum.
    if (found != 80000 + 1100)
        state.SkipWithError("unexpected number of entries");
}

void BM_FindCommand(benchmark::State& state)
{
    const QByteArray command = "find '" + QFile::encodeName(tree().root) + "' -name '*.mp3' > /dev/null";
    for (auto _ : state)
        if (std::system(command.constData()) != 0)
            state.SkipWithError("find failed");
}

BENCHMARK(BM_EnumerateFolder)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
// Real time is needed here because find runs in a child process, whose work this process's own CPU
// time would miss.
BENCHMARK(BM_FindCommand)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace
