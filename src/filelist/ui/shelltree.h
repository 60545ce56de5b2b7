#pragma once
// The folder tree "ShellTree1": folders only, hidden ones included, follows
// the file system by itself; its current folder drives the file list.
#include <QTreeView>

class QFileSystemModel;

class ShellTree : public QTreeView {
    Q_OBJECT
public:
    explicit ShellTree(QWidget* parent = nullptr);

    QFileSystemModel* fsModel() const { return fs_; }
    // The current folder without a trailing separator (the root stays "/");
    // empty when none is chosen.
    QString currentFolder() const;
    // Selects folder and shows it; a path that is no folder changes nothing
    // and gives false.
    bool showFolder(const QString& folder);
    // Re-reads the current folder and its children.
    void refreshCurrent();
    bool isEditing() const { return state() == EditingState; }

signals:
    void folderChanged(const QString& folder);
    void deletePressed();
    void propertiesRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFileSystemModel* fs_;
    QString pending_;
    class QTimer* scrollTimer_ = nullptr;
};
