/*
 * Redraws one stderr line per whole percent; start() must come first, since it decides whether
 * step() and finish() print at all and keeps a total of 0 out of the division.
 */
#include "cli/cliprogress.h"

#include "cli/console.h"

#include <cstdio>

namespace cli {

void CliProgress::start(int total)
{
    active_ = stderrIsTerminal() && total > 0;
    total_ = total;
    // No percentage equals -1, so a first step at 0% is drawn too.
    shownPercent_ = -1;
}

void CliProgress::step(int done)
{
    if (!active_)
        return;
    const int percent = int(qint64(done) * 100 / total_);
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    std::fprintf(stderr, "\r%d/%d (%d%%)", done, total_, percent);
    std::fflush(stderr);
}

void CliProgress::finish()
{
    if (active_)
        std::fprintf(stderr, "\r\033[K");
    active_ = false;
}

} // namespace cli
