// applyRenameActions with all thirteen actions switched on, over names shaped
// like the ones people collect: track numbers, artists, titles, underscores,
// dots, brackets, group tags. Goal: at least 200,000 names a second.
#include "rename/renameactions.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// The generator has a fixed seed, so one build times the same names on every run and results stay
// comparable. Each name is one random shape filled with a track from 1 to 19, an artist and a
// title. Changing a table or adding a draw shifts the names that follow, and old timings no longer
// compare.
QStringList realLookingNames(int count)
{
    const char* artists[] = {"the_beatles", "Massive.Attack", "DJ Shadow", "Portishead", "red hot chili peppers",
                             "Die Ärzte", "BOARDS_OF_CANADA", "Nina Simone", "Daft Punk", "sigur rós"};
    const char* titles[] = {"come_together", "Teardrop", "Building Steam With A Grain Of Salt", "roads",
                            "UNDER THE BRIDGE", "Schrei nach Liebe", "Roygbiv", "feeling good (live)",
                            "Around.The.World", "Hoppípolla [Remastered]"};
    const char* shapes[] = {"%1_-_%2_-_%3.mp3", "(%1) %2 - %3.mp3", "%1 %2 - %3-NBD.mp3", "%2-%3-%1.mp3",
                            "%1.%2.%3.mp3", "[%1] %2   -   %3.mp3", "%2 - %1 - %3 (remix).mp3", "%1 %2 - %3.flac"};
    std::mt19937 rng(42);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString shape = QString::fromUtf8(shapes[rng() % std::size(shapes)]);
        const int track = 1 + int(rng() % 19);
        // Tracks below 10 lose their leading zero about half the time: 7 becomes "7" or "07". From
        // 10 on, && stops before the second draw, so no random number is used up.
        const QString number = track < 10 && rng() % 2 ? QString::number(track) : QString::asprintf("%02d", track);
        // The three-argument arg() fills all places in one pass: "(%1) %2 - %3.mp3" may give "(07)
        // Portishead - roads.mp3".
        names << shape.arg(number, QString::fromUtf8(artists[rng() % std::size(artists)]),
                           QString::fromUtf8(titles[rng() % std::size(titles)]));
    }
    return names;
}

renaming::RenameActionSettings allThirteen()
{
    renaming::RenameActionSettings s;
    // Seven switches here and six on the next line make the thirteen; the assignments after them
    // are settings, not switches.
    s.groupname = s.entfernen = s.kuerzen = s.entklammern = s.cutspaces = s.zweistellig = s.insertspace = true;
    s.loeschen = s.zeichenloeschen = s.tauschen = s.addieren = s.gkschreibung = s.teileleer = true;
    s.woentklammern = 1;
    s.wasloeschen = QStringLiteral("Remastered");
    s.wasmachen = 1;
    s.woloeschen = QStringLiteral("3");
    s.wiegross = 1;
    return s;
}

void BM_ApplyRenameActionsAllThirteen(benchmark::State& state)
{
    const QStringList names = realLookingNames(4096);
    const renaming::RenameActionSettings s = allThirteen();
    qsizetype i = 0;
    for (auto _ : state) {
        renaming::RenameActionsResult r = renaming::applyRenameActions(names.at(i), s);
        benchmark::DoNotOptimize(r);
        // Wraps from 4095 to 0, so the index stays valid for however many iterations the library
        // chooses.
        i = (i + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyRenameActionsAllThirteen);

} // namespace
