#pragma once
// The preview step of every renaming batch: the front end shows the pairs and
// may drop entries, change new paths or cancel.
#include <QList>
#include <QStringList>

#include <algorithm>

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

    // Why an entry is held back ("" for none), one text per entry, set by
    // the batch before showPreview: a name the tags gave nothing to, a name
    // longer than the file system takes. A preview shows these entries marked
    // and unticked; the user may edit the name and tick them.
    void setHeldBack(QStringList reasons) { heldBack_ = std::move(reasons); }
    QString heldBackReason(qsizetype i) const { return i < heldBack_.size() ? heldBack_.at(i) : QString(); }
    bool anyHeldBack() const
    {
        return std::any_of(heldBack_.begin(), heldBack_.end(), [](const QString& r) { return !r.isEmpty(); });
    }

private:
    QStringList heldBack_;
};

// Shows nothing: the lists pass unchanged.
class NoPreview final : public Preview {
public:
    void showPreview(QStringList&, QStringList&, QList<bool>& keep) override { keep.clear(); }
};
