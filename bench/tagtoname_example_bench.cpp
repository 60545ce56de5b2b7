// The live example of the page "Tag -> Name" with 10,000 files selected:
// one keystroke in the pattern, until the example and the placeholder boxes
// are redrawn (goal: under 16 ms).
#include "app/renamer.h"
#include "config/appfolder.h"
#include "filelist/ui/filelistview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Builds a 128-byte ID3v1.1 tag: 3 bytes of marker, 30 + 30 + 30 + 4 + 28 bytes of text, then a
// zero byte, the track and the genre.
QByteArray id3v1(int n)
{
    QByteArray t("TAG");
    // Cuts and then pads, so a field keeps its exact width whatever the text; one byte off would
    // shift all that follows.
    const auto field = [&](const QByteArray& s, int w) { t += s.left(w).leftJustified(w, '\0'); };
    field("Title " + QByteArray::number(n), 30);
    field("Artist", 30);
    field("Album", 30);
    field("2001", 4);
    field("Comment", 28);
    t += '\0';
    t += char(n % 99 + 1);
    t += char(17);
    return t;
}

struct Scene {
    QTemporaryDir tmp;
    std::unique_ptr<TQuillbeck> window;
    QLineEdit* pattern = nullptr;
    QLabel* example = nullptr;

    Scene()
    {
        // Comes before the window is created, so that the window starts with this temporary
        // application folder.
        setAppFolder(withBackslash(tmp.path()) + QStringLiteral("settings"));
        const QString big = withBackslash(tmp.path()) + QStringLiteral("big");
        QDir().mkpath(big);
        for (int i = 0; i < 10000; ++i) {
            QFile f(withBackslash(big) + QStringLiteral("%1 Song %2.mp3").arg(i % 20 + 1, 2, 10, QLatin1Char('0')).arg(i));
            f.open(QIODevice::WriteOnly);
            // An ID3v1 tag is the last 128 bytes of a file, so the filler goes first.
            f.write(QByteArray(200, '\x11') + id3v1(i));
        }
        window = std::make_unique<TQuillbeck>();
        window->restoreForm();
        window->setStartArgument(big);
        window->resize(1280, 800);
        window->show();
        QApplication::processEvents();
        window->showFolder(big);
        QApplication::processEvents();
        window->button3Click();
        window->operationPages()->setCurrentWidget(window->tabSheet(QStringLiteral("TabSheet1")));
        QApplication::processEvents();
        pattern = window->findChild<QLineEdit*>(QStringLiteral("Edit6"));
        example = window->findChild<QLabel*>(QStringLiteral("beispiel"));
    }
};

void BM_TagToNameExampleKeystroke(benchmark::State& state)
{
    // Static, so the files and the window are set up once, outside the timed loop, and shared by
    // the repetitions.
    static Scene s;
    if (s.window->dateienliste()->selectedCount() != 10000)
        state.SkipWithError("not all files selected");
    // Insert and backspace take turns: 50 iterations are 25 of each, and the pattern does not grow
    // between repetitions.
    bool add = true;
    for (auto _ : state) {
        if (add)
            s.pattern->insert(QStringLiteral("x"));
        else
            s.pattern->backspace();
        add = !add;
        // repaint() draws at once; update() would leave the painting to a later event, outside the
        // measured time.
        s.example->repaint();
        s.pattern->repaint();
    }
    if (!s.example->text().contains(QLatin1String("Title")))
        state.SkipWithError("example not shown");
}

BENCHMARK(BM_TagToNameExampleKeystroke)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);

} // namespace
