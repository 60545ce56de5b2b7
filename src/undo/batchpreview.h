#pragma once
// The preview step of every renaming batch: the front end shows the pairs and
// may drop entries, change new paths or cancel.
#include <QList>
#include <QStringList>

class Preview {
public:
    virtual ~Preview() = default;
    // oldPaths and newPaths are of equal length; index i of both belong
    // together. On return:
    //  - no preview shown (switched off): lists unchanged, keep empty;
    //  - confirmed: both lists reduced to the kept entries (new paths possibly
    //    edited), keep holds one flag per entry as handed in;
    //  - cancelled: both lists empty, keep all false.
    virtual void showPreview(QStringList& oldPaths, QStringList& newPaths, QList<bool>& keep) = 0;
};

// Shows nothing: the lists pass unchanged.
class NoPreview final : public Preview {
public:
    void showPreview(QStringList&, QStringList&, QList<bool>& keep) override { keep.clear(); }
};
