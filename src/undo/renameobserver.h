#pragma once
// Keeps the views in step with renames: the GUI follows with its folder tree,
// file list and list-style list; the CLI has nothing to follow.
#include <QString>

class RenameObserver {
public:
    virtual ~RenameObserver() = default;
    // renameAndRecord moved oldPath to newPath (newPath after the collecting
    // folder was applied). Called synchronously, before the views have seen
    // any change notification, so "was oldPath the tree's current folder"
    // can still be answered from the tree's own state.
    virtual void renamed(const QString& oldPath, const QString& newPath) = 0;
    // Undo moved from back to to; only the tree needs to follow.
    virtual void restored(const QString& from, const QString& to) = 0;
};
