#pragma once
// One bar over two phases of a batch: the renames continue the bar of the
// computed names.
#include "filelist/progress.h"

class OffsetProgress final : public Progress {
public:
    OffsetProgress(Progress& outer, int offset) : outer_(outer), offset_(offset) {}
    void start(int) override {}
    void step(int done) override { outer_.step(offset_ + done); }
    void finish() override {}

private:
    Progress& outer_;
    int offset_;
};
