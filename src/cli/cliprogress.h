#pragma once
// Progress of a batch as one updated line on stderr, only when stderr is a terminal.
#include "filelist/progress.h"

namespace cli {

class CliProgress final : public Progress {
public:
    void start(int total) override;
    void step(int done) override;
    void finish() override;

private:
    bool active_ = false;
    int total_ = 0;
    int shownPercent_ = -1;
};

} // namespace cli
