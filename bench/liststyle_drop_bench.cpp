// The list-style list taking 10,000 files dropped from the file manager, icons
// on (goal: under 1 second), and sorting them.
#include "filelist/ui/mylistview.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// Only paths are made; no file is created for them. For i = 1234 the result is "/music/Album
// 434/15 Artist 61 - Title 1234.mp3", and the running number keeps each path different.
QList<QUrl> droppedFiles()
{
    QList<QUrl> urls;
    for (int i = 0; i < 10000; ++i)
        urls << QUrl::fromLocalFile(QStringLiteral("/music/Album %1/%2 Artist %3 - Title %4.mp3")
                                        .arg(i % 800)
                                        .arg(i % 20 + 1, 2, 10, QLatin1Char('0'))
                                        .arg(i / 20)
                                        .arg(i));
    return urls;
}

void BM_Drop10000Files(benchmark::State& state)
{
    const QList<QUrl> urls = droppedFiles();
    Tmylistview list;
    list.resize(800, 600);
    list.show();
    QApplication::processEvents();
    for (auto _ : state) {
        list.clear();
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // A drop is played as Qt delivers it, enter first and then drop, both to the viewport.
        // sendEvent returns after the handler has run, so data on the stack outlives both events.
        QCoreApplication::sendEvent(list.viewport(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list.viewport(), &drop);
        list.repaint();
        // Runs work the drop left in the event queue, so it counts towards the time.
        QApplication::processEvents();
        benchmark::DoNotOptimize(list.count());
    }
    // Shown beside the time, so a drop that added fewer than 10,000 entries can be seen.
    state.counters["entries"] = list.count();
}
BENCHMARK(BM_Drop10000Files)->Unit(benchmark::kMillisecond);

void BM_Sort10000Entries(benchmark::State& state)
{
    QStringList paths;
    for (const QUrl& u : droppedFiles())
        paths << u.toLocalFile();
    Tmylistview list;
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled untimed before each sort; otherwise every pass after the first would sort a
        // list already in order.
        list.clear();
        list.addEntries(paths);
        state.ResumeTiming();
        list.sortList();
    }
}
BENCHMARK(BM_Sort10000Entries)->Unit(benchmark::kMillisecond);

} // namespace
