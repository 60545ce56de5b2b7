// A batch of 100,000 renames as the window runs it: the preview dialog is
// filled and shown, scrolled from its top to its end, accepted, and the
// renames run with the progress bar in the main window's status bar; the
// batch is undone between rounds.
//
// Besides the total it reports, in milliseconds:
//   preview_shown  from the start of the batch until the preview is on screen
//   scroll_step    the slowest of 40 jumps through the list, each painted
//   longest_pause  the longest time the window's event loop did not turn
//                  while the preview was shown and the renames ran (a timer
//                  asks every 2 ms); the filling of the preview is left out,
//                  as its own progress dialog covers it
// Goal: the preview opens and scrolls without a pause the eye sees (under
// 100 ms), and the window keeps painting while the renames run.
#include "app/statusprogress.h"
#include "config/options.h"
#include "undo/renamebatch.h"
#include "undo/sanitize.h"
#include "undo/ui/preview.h"
#include "undo/ui/progressform.h"
#include "undo/ui/renamedlg.h"
#include "undo/undolog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int kFiles = 100000;
constexpr int kPerFolder = 100;

struct WindowTree {
    QTemporaryDir dir;
    QString root = dir.path() + QLatin1Char('/');
    QString logPath = root + QStringLiteral("log/mp3quillbeck.log");
    QStringList oldPaths;
    QStringList newPaths;

    WindowTree()
    {
        QDir().mkpath(root + QStringLiteral("log"));
        for (int i = 0; i < kFiles; ++i) {
            const QString folder = root + QStringLiteral("music/Album_%1/").arg(i / kPerFolder, 4, 10, QLatin1Char('0'));
            if (i % kPerFolder == 0)
                QDir().mkpath(folder);
            const QString name = QStringLiteral("%1_artist_-_title_%2.mp3").arg(i % kPerFolder + 1, 2, 10, QLatin1Char('0')).arg(i);
            oldPaths << folder + name;
            newPaths << folder + sanitizeFileName(QString(name).replace(QLatin1Char('_'), QLatin1Char(' ')));
            QFile f(oldPaths.last());
            f.open(QIODevice::WriteOnly);
        }
    }
};

WindowTree& windowTree()
{
    static WindowTree t;
    return t;
}

// The longest gap between two turns of the event loop while armed.
class PauseWatch {
public:
    PauseWatch()
    {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    void arm()
    {
        armed_ = true;
        since_.start();
    }
    void disarm() { armed_ = false; }
    void tick()
    {
        if (armed_)
            longest_ = std::max(longest_, since_.restart());
    }
    qint64 longest() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer since_;
    bool armed_ = false;
    qint64 longest_ = 0;
};

struct PreviewFigures {
    qint64 shownAfter = -1;
    qint64 slowestScroll = 0;
};

// Once the preview is on screen: notes when, jumps through its list in 40
// painted steps, then accepts it.
void driveThePreview(Tpreview1& preview, const QElapsedTimer& batch, PauseWatch& pauses, PreviewFigures& out)
{
    auto* poll = new QTimer(&preview);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, &preview, [&, poll] {
        if (!preview.isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        out.shownAfter = batch.elapsed();
        pauses.arm();
        auto* list = preview.findChild<QTreeView*>();
        QScrollBar* bar = list->verticalScrollBar();
        for (int step = 1; step <= 40; ++step) {
            QElapsedTimer t;
            t.start();
            bar->setValue(int(qint64(bar->maximum()) * step / 40));
            list->viewport()->repaint();
            out.slowestScroll = std::max(out.slowestScroll, t.elapsed());
            pauses.tick();
        }
        preview.accept();
    });
    poll->start();
}

void BM_WindowBatch(benchmark::State& state)
{
    WindowTree& t = windowTree();
    QMainWindow window;
    window.resize(1000, 700);
    window.show();
    StatusProgress progress(window.statusBar());
    TrenameDlg renameDlg(&window);
    TForm6 fillProgress(&window);
    Tpreview1 preview(&renameDlg, &fillProgress, &window);
    const Options options;
    qint64 shown = 0, scroll = 0, pause = 0;
    for (auto _ : state) {
        UndoLog log(t.logPath);
        PauseWatch pauses;
        PreviewFigures figures;
        QElapsedTimer batch;
        batch.start();
        driveThePreview(preview, batch, pauses, figures);
        const BatchResult r = runRenameBatch(t.oldPaths, t.newPaths, {options, log, preview, progress, nullptr});
        pauses.tick();
        pauses.disarm();
        state.PauseTiming();
        if (!r.errors.isEmpty() || r.nothingToDo || !QFile::exists(t.newPaths.first()))
            state.SkipWithError("the batch did not rename");
        log.undoLastBatch();
        QFile::remove(t.logPath);
        if (!QFile::exists(t.oldPaths.first()))
            state.SkipWithError("the undo did not restore the tree");
        shown = std::max(shown, figures.shownAfter);
        scroll = std::max(scroll, figures.slowestScroll);
        pause = std::max(pause, pauses.longest());
        state.ResumeTiming();
    }
    state.counters["preview_shown"] = double(shown);
    state.counters["scroll_step"] = double(scroll);
    state.counters["longest_pause"] = double(pause);
    state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(BM_WindowBatch)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace
