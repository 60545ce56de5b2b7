#pragma once
// The protocol every renaming operation follows once it has computed the new
// paths: preview, batch header, renames from the last entry to the first,
// error list.
#include "config/options.h"
#include "filelist/progress.h"
#include "undo/batchpreview.h"
#include "undo/renameobserver.h"
#include "undo/undolog.h"

#include <QList>
#include <QStringList>

struct BatchEnvironment {
    const Options& options;
    UndoLog& log;
    Preview& preview;
    Progress& progress;
    RenameObserver* observer = nullptr;
    // Each new path must name an entry in the old path's own folder: a
    // computed name that holds a separator, is "." or ".." or is empty fails
    // for its entry and nothing is moved. For workers whose names are not
    // cleaned by sanitizeFileName.
    bool namesStayInFolder = false;
};

struct BatchResult {
    // Two texts per failed rename, old full path then the system's message
    // with the new name, in selection order; also the entries held back.
    QStringList errors;
    // The preview's keep flags, one per entry handed in; empty when no
    // preview was shown. Lets a worker drop its data parallel to the lists.
    QList<bool> keep;
    // The pairs as they went to the renames (after the preview).
    QStringList oldPaths;
    QStringList newPaths;
    // No entry was left to rename (cancelled, everything unticked, or empty
    // input): no batch header was written.
    bool nothingToDo = false;
    // The undo log could not be held or written: the batch stopped (or never
    // started), and every entry not renamed is in errors with the reason.
    bool stopped = false;
};

// oldPaths[i] is renamed to newPaths[i] (full paths; the caller has already
// applied sanitizeFileName to each computed name). Lists of unequal length
// are cut to the shorter one. The header carries the folder of the last
// remaining entry. A failed rename never stops the batch; a rename the undo
// log cannot record does (see BatchResult::stopped). The log is held for the
// length of the batch.
// heldBack gives, per entry, why the worker would rather not rename it ("" for
// none); an entry whose new name is longer than the file system takes is
// held back too. The preview shows them unticked; without a preview they
// keep their names and stand in errors with the reason.
BatchResult runRenameBatch(QStringList oldPaths, QStringList newPaths, const BatchEnvironment& env,
                           QStringList heldBack = {});

// The folder part of a full path, with its trailing separator.
QString folderOfPath(const QString& path);

// True when newPath names an entry of oldPath's folder by a plain name: not
// empty, not "." or "..", no separator.
bool staysInFolder(const QString& oldPath, const QString& newPath);
