#pragma once
// Progress of a batch as a bar inside the status bar, there only while the
// batch runs. Painting happens between steps, since batches run on the
// window's thread: often enough for the bar to move smoothly, not after
// every one of a hundred thousand steps.
#include "filelist/progress.h"

#include <QElapsedTimer>

class QProgressBar;
class QStatusBar;

class StatusProgress final : public Progress {
public:
    explicit StatusProgress(QStatusBar* bar);
    ~StatusProgress() override;
    void start(int total) override;
    void step(int done) override;
    void finish() override;
    bool running() const { return bar_ != nullptr; }

private:
    QStatusBar* status_;
    QProgressBar* bar_ = nullptr;
    QElapsedTimer painted_; // since the window last handled its events
};
