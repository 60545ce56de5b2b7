// The file list with a folder of 10,000 MP3 files: from choosing the folder
// until every entry is listed, selected and painted (goal: under 1 second),
// and "Alles wählen" with its status text (goal: under 100 ms).
#include "app/renamer.h"
#include "config/appfolder.h"
#include "filelist/ui/filelistview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One window and two folders, one empty and one with 10,000 files, serve both benchmarks. The
// order in the constructor matters: the settings folder is redirected into the temporary folder
// before the window is created, and the folders exist before one is passed as the start argument.
struct Scene {
    QTemporaryDir tmp;
    QString big;
    QString empty;
    std::unique_ptr<TQuillbeck> window;

    Scene()
    {
        setAppFolder(withBackslash(tmp.path()) + QStringLiteral("settings"));
        big = withBackslash(tmp.path()) + QStringLiteral("big");
        empty = withBackslash(tmp.path()) + QStringLiteral("empty");
        QDir().mkpath(big);
        QDir().mkpath(empty);
        for (int i = 0; i < 10000; ++i) {
            // The running number at the end keeps names unique: i = 45 gives "06 Artist 2 - Title
            // 45.mp3".
            QFile f(withBackslash(big) + QStringLiteral("%1 Artist %2 - Title %3.mp3").arg(i % 20 + 1, 2, 10, QLatin1Char('0')).arg(i / 20).arg(i));
            f.open(QIODevice::WriteOnly);
        }
        window = std::make_unique<TQuillbeck>();
        window->restoreForm();
        window->setStartArgument(empty);
        window->resize(1280, 800);
        window->show();
        QApplication::processEvents();
    }
};

Scene& scene()
{
    // Built on first use, inside a benchmark, because its window needs the application object that
    // main creates first.
    static Scene s;
    return s;
}

// repaint() paints before it returns, where update() would only queue the work and let it slip out
// of the measured time.
void paint(TQuillbeck& w)
{
    w.dateienliste()->currentView()->viewport()->repaint();
    w.repaint();
}

void BM_ChooseFolderOf10000AndSelectAll(benchmark::State& state)
{
    Scene& s = scene();
    TQuillbeck& w = *s.window;
    for (auto _ : state) {
        state.PauseTiming();
        // Going back to the empty folder, untimed, makes each iteration list the big one afresh.
        w.showFolder(s.empty);
        QApplication::processEvents();
        state.ResumeTiming();
        w.showFolder(s.big);
        paint(w);
        w.button3Click();
        paint(w);
        // Guards the figure: a listing or selection short of 10,000 is reported as an error
        // instead of a good time.
        if (w.dateienliste()->count() != 10000 || w.dateienliste()->selectedCount() != 10000)
            state.SkipWithError("folder not shown completely");
    }
}

void BM_SelectAllWithStatusText(benchmark::State& state)
{
    Scene& s = scene();
    TQuillbeck& w = *s.window;
    // Listing the folder happens once before the loop, so only the selection, its text and the
    // painting are timed.
    w.showFolder(s.big);
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        w.Button4Click();
        QApplication::processEvents();
        state.ResumeTiming();
        w.button3Click();
        paint(w);
        // The comparison is exact, so rewording the status text in the window makes this benchmark
        // report an error.
        if (w.statusText() != QLatin1String("10000 Dateien / 10000 Dateien selektiert"))
            state.SkipWithError("status text not set");
    }
}

BENCHMARK(BM_ChooseFolderOf10000AndSelectAll)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_SelectAllWithStatusText)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

} // namespace
