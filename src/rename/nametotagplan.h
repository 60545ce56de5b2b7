#pragma once
// What "TAG schreiben" and "Tags erstellen" would change, file by file and
// field by field, worked out without writing: the window shows it before
// the write, so that a field a batch would empty is seen before it is gone.
#include "filelist/progress.h"
#include "rename/nametotagworker.h"

#include <QList>
#include <QString>

struct TagFieldChange {
    TagField field;
    QString before; // as the file's tag reads now ("" for none)
    QString after;  // as the write would leave it
    bool empties() const { return !before.isEmpty() && after.isEmpty(); }
};

struct PlannedTagWrite {
    QString path;
    QList<TagFieldChange> changes;
};

// The files runNameToTag would write whose fields change, each with its
// changes; a file it would leave alone (a tag there with "nur wenn kein Tag
// vorhanden", unreadable) or write unchanged is not listed. Steps progress
// once per file.
QList<PlannedTagWrite> planNameToTag(const NameToTagJob& job, Progress& progress);

// How many of the changes empty a field that had a value.
qsizetype emptiedFieldCount(const QList<PlannedTagWrite>& plan);
