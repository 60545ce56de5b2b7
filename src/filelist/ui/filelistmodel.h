#pragma once
// The entries of one folder for the file list: files that match the mask,
// folders when they are shown, hidden entries always. Loading is synchronous
// and cheap (names and one stat per entry); icons and type names are looked
// up only for rows that are painted.
#include "filelist/filemask.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QStringList>
#include <QVector>
#include <functional>

class QFileIconProvider;

class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, TypeColumn, ModifiedColumn, AttributesColumn, ColumnCount };
    // Full path of the row's entry.
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit FileListModel(QObject* parent = nullptr);
    ~FileListModel() override;

    // The folder shown, without a trailing separator (the root stays "/").
    QString directory() const { return directory_; }
    void setDirectory(const QString& folder);
    void setMask(const FileMask& mask);
    const FileMask& mask() const { return mask_; }
    void setShowFolders(bool show);
    bool showFolders() const { return showFolders_; }
    // Names longer than 64 characters are drawn in this colour; an invalid
    // colour switches the marking off.
    void setLongNameColor(const QColor& color);

    // Renames an entry in place; false with the system's message on failure.
    // Without one the names cannot be edited.
    using RenameFunction = std::function<bool(const QString& from, const QString& to, QString* error)>;
    void setRenameFunction(RenameFunction f) { rename_ = std::move(f); }

    // Re-reads the folder; rows are rebuilt (callers keep their selection by name).
    void reload();

    QString filePath(int row) const;
    QString fileName(int row) const;
    bool isFolder(int row) const;
    int rowOfName(const QString& name) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void sort(int column, Qt::SortOrder order) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

signals:
    // An in-place rename failed; text is the system's message.
    void renameFailed(const QString& path, const QString& text);
    // An in-place rename succeeded.
    void renamed(const QString& oldPath, const QString& newPath);

private:
    struct Entry {
        QString name;
        qint64 size = 0;
        QDateTime modified;
        bool folder = false;
        bool hidden = false;
        bool readOnly = false;
        bool symlink = false;
    };
    void readEntries(QVector<Entry>& out) const;
    void sortEntries();
    QIcon iconFor(const Entry& e) const;
    QString typeFor(const Entry& e) const;
    QString joined(const QString& name) const;

    QString directory_;
    FileMask mask_{QStringLiteral("*.mp3")};
    bool showFolders_ = true;
    QColor longNameColor_;
    QVector<Entry> entries_;
    int sortColumn_ = NameColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    RenameFunction rename_;
    QFileIconProvider* icons_;
    mutable QHash<QString, QIcon> iconCache_;
    mutable QHash<QString, QString> typeCache_;
};

// Name order of the list: digit runs by value, other characters without
// regard to case.
int naturalCompare(const QString& a, const QString& b);

// Explorer-style size text: whole kilobytes rounded up, "0 KB" for empty files.
QString abbreviatedSize(qint64 bytes);
