#pragma once
// Stand-ins for the window's progress bar and preview dialog that remember
// what a batch told them.
#include "filelist/progress.h"
#include "undo/batchpreview.h"

#include <QList>
#include <QStringList>

namespace testutil {

class CountingProgress final : public Progress {
public:
    int total = -1;
    QList<int> steps;
    int finished = 0; // how often finish() was called
    void start(int t) override { total = t; }
    void step(int done) override { steps << done; }
    void finish() override { ++finished; }
};

// Shows nothing; keeps every entry, or cancels the batch when told to.
class RecordingPreview final : public Preview {
public:
    bool cancel = false;
    int calls = 0;
    QStringList oldSeen, newSeen;
    void showPreview(QStringList& oldPaths, QStringList& newPaths, QList<bool>& keep) override
    {
        ++calls;
        oldSeen = oldPaths;
        newSeen = newPaths;
        keep = QList<bool>(oldPaths.size(), !cancel);
        if (cancel) {
            oldPaths.clear();
            newPaths.clear();
        }
    }
};

} // namespace testutil
