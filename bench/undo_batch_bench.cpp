// A batch of 10,000 renames through the batch protocol (names computed,
// preview off, renameAndRecord, undo log) and its undo, each against the
// floor: a plain loop doing the same 10,000 renames and log appends.
// Goal: batch and undo each within 1.5 times the floor.
#include "config/options.h"
#include "undo/renamebatch.h"
#include "undo/sanitize.h"
#include "undo/undolog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kFiles = 10000;

struct Tree {
    QTemporaryDir dir;
    QString root = dir.path() + QLatin1Char('/');
    QString logPath = root + QStringLiteral("log/mp3quillbeck.log");
    QStringList plain;   // "01_track_00001.mp3"
    QStringList spaced;  // "01 track 00001.mp3"

    Tree()
    {
        QDir().mkpath(root + QStringLiteral("music"));
        QDir().mkpath(root + QStringLiteral("log"));
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("%1_track_%2.mp3").arg(i % 20 + 1, 2, 10, QLatin1Char('0')).arg(i, 5, 10, QLatin1Char('0'));
            plain << root + QStringLiteral("music/") + name;
            spaced << root + QStringLiteral("music/") + QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
            QFile f(plain.last());
            f.open(QIODevice::WriteOnly);
        }
    }
    void resetLog() const { QFile::remove(logPath); }
};

Tree& tree()
{
    static Tree t;
    return t;
}

// The names as a worker computes them: folder + sanitizeFileName(transformed name).
QStringList computeNewPaths(const QStringList& oldPaths)
{
    QStringList out;
    out.reserve(oldPaths.size());
    for (const QString& p : oldPaths) {
        const qsizetype cut = p.lastIndexOf(QLatin1Char('/')) + 1;
        out << p.left(cut) + sanitizeFileName(p.mid(cut).replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
    return out;
}

// The floor: rename(2) and two log lines appended per file, opened each time.
void plainLoop(const QStringList& from, const QStringList& to, const QString& logPath)
{
    for (qsizetype i = from.size() - 1; i >= 0; --i) {
        const QByteArray f = QFile::encodeName(from.at(i));
        const QByteArray t = QFile::encodeName(to.at(i));
        if (std::rename(f.constData(), t.constData()) != 0)
            continue;
        if (FILE* log = std::fopen(QFile::encodeName(logPath).constData(), "ab")) {
            std::fputs(f.constData(), log);
            std::fputs("\r\n", log);
            std::fputs(t.constData(), log);
            std::fputs("\r\n", log);
            std::fclose(log);
        }
    }
}

void BM_PlainLoopFloor(benchmark::State& state)
{
    Tree& t = tree();
    for (auto _ : state) {
        plainLoop(t.plain, t.spaced, t.logPath);
        state.PauseTiming();
        plainLoop(t.spaced, t.plain, t.logPath);
        t.resetLog();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_RenameBatch(benchmark::State& state)
{
    Tree& t = tree();
    const Options options;
    NoPreview preview;
    NullProgress progress;
    for (auto _ : state) {
        UndoLog log(t.logPath);
        const BatchResult r = runRenameBatch(t.plain, computeNewPaths(t.plain), {options, log, preview, progress, nullptr});
        state.PauseTiming();
        if (!r.errors.isEmpty())
            state.SkipWithError("renames failed");
        log.undoLastBatch();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_UndoBatch(benchmark::State& state)
{
    Tree& t = tree();
    const Options options;
    NoPreview preview;
    NullProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        UndoLog log(t.logPath);
        runRenameBatch(t.plain, computeNewPaths(t.plain), {options, log, preview, progress, nullptr});
        state.ResumeTiming();
        log.undoLastBatch();
    }
    if (!QFile::exists(t.plain.first()) || QFile::exists(t.logPath))
        state.SkipWithError("undo did not restore the tree");
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// Interleaved, so that load on the machine hits all three alike.
BENCHMARK(BM_PlainLoopFloor)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_RenameBatch)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_UndoBatch)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace
