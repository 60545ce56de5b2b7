// The preview with 10,000 rows: from showPreview until the dialog is on the
// screen with its rows painted, then closed. Goal: under 1 second.
#include "undo/ui/preview.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_PreviewOpens(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QStringList oldPaths, newPaths;
    for (int i = 0; i < rows; ++i) {
        oldPaths << QStringLiteral("/music/Album %1/%2_artist_-_title_%3.mp3").arg(i / 12).arg(i % 12 + 1).arg(i);
        newPaths << QStringLiteral("/music/Album %1/%2 artist - title %3.mp3").arg(i / 12).arg(i % 12 + 1).arg(i);
    }
    Tpreview1 dlg;
    for (auto _ : state) {
        QStringList o = oldPaths, n = newPaths;
        QList<bool> keep;
        // Closes the dialog once it has been shown and painted.
        QTimer::singleShot(0, &dlg, [&dlg] {
            dlg.repaint();
            dlg.reject();
        });
        dlg.showPreview(o, n, keep);
        if (!o.isEmpty() || keep.size() != rows)
            state.SkipWithError("preview did not run");
    }
}

BENCHMARK(BM_PreviewOpens)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

} // namespace
