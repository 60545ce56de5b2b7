// The two expression engines over names shaped like the ones people collect:
// an expression list of five entries, and a whole expression script (Von/Nach
// patterns plus an action line with a regexp command). Goal: at least
// 500,000 names a second each.
#include "rename/expressionlist.h"
#include "rename/expressionscript.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>

namespace {

// Draws from a fixed seed, so both engines get the same 4096 names and a build repeats them on
// every run. Tracks are padded to two digits here: 3 gives "03", so the shape "[%1] %2  -
// %3-NBD.mp3" may become "[03] Portishead  -  roads-NBD.mp3".
QStringList collectedNames(int count)
{
    const char* artists[] = {"the_beatles", "Massive.Attack", "DJ Shadow", "Portishead", "red hot chili peppers",
                             "Die Ärzte", "BOARDS_OF_CANADA", "Nina Simone", "Daft Punk feat. Someone", "sigur rós"};
    const char* titles[] = {"come_together", "Teardrop", "Building Steam With A Grain Of Salt", "roads",
                            "UNDER THE BRIDGE", "Schrei nach Liebe", "Roygbiv", "feeling good (live)",
                            "Around.The.World", "Hoppípolla [Remastered]"};
    const char* shapes[] = {"%1 - %2 - %3.mp3", "%1_-_%2_-_%3.mp3", "[%1] %2  -  %3-NBD.mp3", "%1 - %2 - %3.flac"};
    std::mt19937 rng(42);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString shape = QString::fromUtf8(shapes[rng() % std::size(shapes)]);
        names << shape.arg(QString::asprintf("%02d", 1 + int(rng() % 19)),
                           QString::fromUtf8(artists[rng() % std::size(artists)]),
                           QString::fromUtf8(titles[rng() % std::size(titles)]));
    }
    return names;
}

void BM_ApplyExpressionListFiveEntries(benchmark::State& state)
{
    const QStringList names = collectedNames(4096);
    // The list is built once before the loop, so only applying it is timed. Spaces at the ends of
    // these texts belong to the literals: "_ =>  " ends in two, "-NBD$ => " in one. Trimming them
    // would hand other entries to fromTexts.
    const renaming::ExpressionList list = renaming::ExpressionList::fromTexts({
        QStringLiteral("\\s{2,} =>  "),
        QStringLiteral("^\\[([0-9]{2})\\] => 00 "),
        QStringLiteral("(?i)\\bfeat\\. => ft."),
        QStringLiteral("-NBD$ => "),
        QStringLiteral("_ =>  "),
    });
    qsizetype i = 0;
    for (auto _ : state) {
        renaming::RegexResult r = renaming::applyExpressionList(names.at(i), list);
        // Keeps the compiler from dropping the result, and with it the work being measured, as
        // unused.
        benchmark::DoNotOptimize(r);
        i = (i + 1) % names.size();
    }
    // One iteration handles one name, so the reported items per second can be read directly
    // against the goal.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyExpressionListFiveEntries);

void BM_ExpressionScript(benchmark::State& state)
{
    const QStringList names = collectedNames(4096);
    // Constructed outside the loop, so the cost of building the script is left out of the rate.
    // The two patterns name the same three parts in a different order, with the track moving from
    // the front into brackets at the end.
    const renaming::CompiledScript script(
        {QStringLiteral("%n - %a - %t"), QStringLiteral("%a - %t (%n)"),
         QStringLiteral("s(_/ )short()gk(Aa)regexp(\\s+-NBD$/)"), true},
        {});
    qsizetype i = 0;
    for (auto _ : state) {
        renaming::RegexResult r = script.apply(names.at(i), false);
        benchmark::DoNotOptimize(r);
        i = (i + 1) % names.size();
    }
    // Every name counts as one item, whether or not it fits the first pattern.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExpressionScript);

} // namespace
