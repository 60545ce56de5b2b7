/*
 * Holds one folder's entries in a sorted vector and serves them to the views as a table, with
 * sorting, renaming in place and drag data. A change of folder, mask or folder display ends in
 * reload, which reads, filters and sorts within one model reset. A row number is the position in
 * the vector, so it holds only until the next reload or sort; an entry is found again by its name.
 * Icons and type names are looked up on demand and cached in mutable hashes, so const methods can
 * fill them.
 */
#include "filelist/ui/filelistmodel.h"

#include "config/appfolder.h"

#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>

namespace {
constexpr int kJolietLimit = 64;
}

QString abbreviatedSize(qint64 bytes)
{
    // Rounds up in whole numbers: 0 bytes give 0, 1 and 1024 give 1, 1025 gives 2.
    const qint64 kb = (bytes + 1023) / 1024;
    return QLocale(QLocale::German).toString(kb) + QStringLiteral(" KB");
}

FileListModel::FileListModel(QObject* parent)
    : QAbstractTableModel(parent), icons_(new QFileIconProvider)
{
}

FileListModel::~FileListModel()
{
    delete icons_;
}

QString FileListModel::joined(const QString& name) const
{
    return withBackslash(directory_) + name;
}

void FileListModel::setDirectory(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    directory_ = f;
    reload();
}

void FileListModel::setMask(const FileMask& mask)
{
    mask_ = mask;
    reload();
}

void FileListModel::setShowFolders(bool show)
{
    // A reload resets the model and with it the views' selection, so an unchanged setting is left
    // alone.
    if (show == showFolders_)
        return;
    showFolders_ = show;
    reload();
}

void FileListModel::setLongNameColor(const QColor& color)
{
    longNameColor_ = color;
    // An empty list has no last row to name in the signal. The colour is used in the name column
    // alone, so the other columns need no repaint.
    if (!entries_.isEmpty())
        emit dataChanged(index(0, 0), index(int(entries_.size()) - 1, 0), {Qt::ForegroundRole});
}

void FileListModel::readEntries(QVector<Entry>& out) const
{
    if (directory_.isEmpty())
        return;
    // Hidden brings in the dot files, System such entries as broken links, which QDir leaves out
    // otherwise.
    QDirIterator it(directory_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        Entry e;
        e.name = info.fileName();
        // isDir follows links: a link to a folder is listed as a folder, skips the mask and still
        // carries the link mark.
        e.folder = info.isDir();
        if (e.folder ? !showFolders_ : !mask_.matches(e.name))
            continue;
        e.symlink = info.isSymLink();
        e.size = e.folder ? 0 : info.size();
        e.modified = info.lastModified();
        e.hidden = e.name.startsWith(QLatin1Char('.'));
        // The read-only attribute is the owner's write permission (also for root).
        e.readOnly = !info.permissions().testFlag(QFileDevice::WriteOwner);
        out.append(e);
    }
}

void FileListModel::reload()
{
    // Reading and sorting must stay between begin and end: the views give up their old indexes at
    // the reset and ask for rows again after endResetModel, when the vector has to be complete.
    beginResetModel();
    entries_.clear();
    // Grown in large steps: folders of many thousand files are common.
    entries_.reserve(1024);
    readEntries(entries_);
    sortEntries();
    endResetModel();
}

int naturalCompare(const QString& a, const QString& b)
{
    // Runs of digits compare by their value, so "track2" comes before
    // "track10"; everything else without regard to case.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            QStringView da = QStringView(a).mid(i, ei - i), db = QStringView(b).mid(j, ej - j);
            // Leading zeros do not count, but one digit stays, so "000" is compared as "0" and not
            // as an empty run.
            while (da.size() > 1 && da.front() == QLatin1Char('0'))
                da = da.mid(1);
            while (db.size() > 1 && db.front() == QLatin1Char('0'))
                db = db.mid(1);
            // With the zeros gone the longer run is the larger number, 10 against 9, and runs of
            // equal length compare as text. Nothing is converted, so a long run of digits cannot
            // overflow.
            if (da.size() != db.size())
                return da.size() < db.size() ? -1 : 1;
            if (const int c = da.compare(db); c != 0)
                return c;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a.at(i).toCaseFolded(), cb = b.at(j).toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    // One name ended where the other goes on; the shorter comes first, "track" before "track2".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Reached by names that tie so far, such as "a01" and "a1" or "A" and "a". The plain
    // comparison at the end gives 0 for identical names alone, so the order of the list does not
    // depend on the order in which the folder was read.
    return a.compare(b, Qt::CaseInsensitive) != 0 ? a.compare(b, Qt::CaseInsensitive) : a.compare(b);
}

void FileListModel::sortEntries()
{
    const auto compareText = [](const QString& a, const QString& b) { return naturalCompare(a, b); };
    const int column = sortColumn_;
    auto less = [&](const Entry& a, const Entry& b) {
        // Decided before the sort order is looked at, so folders stay on top in a descending list
        // too.
        if (a.folder != b.folder)
            return a.folder;
        int c = 0;
        switch (column) {
        case SizeColumn: c = a.size < b.size ? -1 : (a.size > b.size ? 1 : 0); break;
        case TypeColumn: c = compareText(typeFor(a), typeFor(b)); break;
        case ModifiedColumn: c = a.modified < b.modified ? -1 : (a.modified > b.modified ? 1 : 0); break;
        // Sorting by name or by attributes leaves c at 0, and the names decide below.
        default: break;
        }
        if (c == 0)
            c = compareText(a.name, b.name);
        // Equal entries must give false in both directions. Negating the ascending result would
        // give true for them and break the strict ordering std::stable_sort relies on.
        return sortOrder_ == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    std::stable_sort(entries_.begin(), entries_.end(), less);
}

void FileListModel::sort(int column, Qt::SortOrder order)
{
    // The selection and the current entry hang on persistent indexes, which hold row numbers.
    // Their names are collected before the sort and looked up after it, since the old row numbers
    // then point to other entries; the changed indexes must be in place before layoutChanged tells
    // the views to go on.
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QStringList names;
    for (const QModelIndex& i : before)
        names.append(entries_.value(i.row()).name);
    sortColumn_ = column;
    sortOrder_ = order;
    sortEntries();
    QModelIndexList after;
    for (int k = 0; k < before.size(); ++k)
        after.append(index(rowOfName(names.at(k)), before.at(k).column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

QString FileListModel::filePath(int row) const
{
    return row >= 0 && row < entries_.size() ? joined(entries_.at(row).name) : QString();
}

QString FileListModel::fileName(int row) const
{
    return row >= 0 && row < entries_.size() ? entries_.at(row).name : QString();
}

bool FileListModel::isFolder(int row) const
{
    return row >= 0 && row < entries_.size() && entries_.at(row).folder;
}

// Compares exactly, with regard to case, and walks the rows from the top; -1 when the name is not
// in the list.
int FileListModel::rowOfName(const QString& name) const
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_.at(i).name == name)
            return i;
    return -1;
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is an entry of the table, which has no children; a tree view asks for them.
    return parent.isValid() ? 0 : int(entries_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QIcon FileListModel::iconFor(const Entry& e) const
{
    // Files with the same suffix share the icon of the first one looked up. A file name cannot
    // contain a slash, so the folders' key cannot meet a suffix.
    const QString key = e.folder ? QStringLiteral("/") : QFileInfo(e.name).suffix().toLower();
    auto it = iconCache_.constFind(key);
    if (it != iconCache_.constEnd())
        return *it;
    const QIcon icon = e.folder ? icons_->icon(QFileIconProvider::Folder)
                                : icons_->icon(QFileInfo(joined(e.name)));
    iconCache_.insert(key, icon);
    return icon;
}

QString FileListModel::typeFor(const Entry& e) const
{
    if (e.folder)
        return QStringLiteral("Dateiordner");
    const QString suffix = QFileInfo(e.name).suffix().toLower();
    auto it = typeCache_.constFind(suffix);
    if (it != typeCache_.constEnd())
        return *it;
    static const QMimeDatabase db;
    // MatchExtension goes by the name alone, so the file is not opened for its type.
    QString type = suffix.isEmpty() ? QStringLiteral("Datei")
                                    : db.mimeTypeForFile(e.name, QMimeDatabase::MatchExtension).comment();
    // Without a usable description the suffix names the type: "xyz" gives "XYZ-Datei".
    if (type.isEmpty() || type == QLatin1String("unknown"))
        type = suffix.toUpper() + QStringLiteral("-Datei");
    typeCache_.insert(suffix, type);
    return type;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size())
        return {};
    const Entry& e = entries_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case NameColumn: return e.name;
        case SizeColumn: return e.folder ? QString() : abbreviatedSize(e.size);
        case TypeColumn: return typeFor(e);
        case ModifiedColumn: return QLocale(QLocale::German).toString(e.modified, QStringLiteral("dd.MM.yyyy hh:mm"));
        case AttributesColumn: {
            QString a;
            if (e.readOnly)
                a += QLatin1Char('R');
            if (e.hidden)
                a += QLatin1Char('H');
            if (e.symlink)
                a += QLatin1Char('L');
            return a;
        }
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == NameColumn)
            return iconFor(e);
        break;
    case Qt::ForegroundRole:
        // Counted in UTF-16 units: a name of 64 stays plain, one of 65 gets the colour.
        if (index.column() == NameColumn && longNameColor_.isValid() && e.name.size() > kJolietLimit)
            return longNameColor_;
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == SizeColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::ToolTipRole:
        if (index.column() == NameColumn)
            return e.name;
        break;
    case PathRole:
        return joined(e.name);
    }
    return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The captions of a German desktop's file manager.
    static const char* const names[] = {"Name", "Größe", "Typ", "Geändert am", "Attribute"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(names[section]) : QVariant();
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    // Without a rename function the flag is missing, and the views then open no editor.
    if (index.column() == NameColumn && rename_)
        f |= Qt::ItemIsEditable;
    return f;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != NameColumn)
        return false;
    const QString newName = value.toString().trimmed();
    Entry& e = entries_[index.row()];
    // An empty or unchanged name ends the edit quietly, without a signal and without touching the
    // disk.
    if (newName.isEmpty() || newName == e.name)
        return false;
    const QString oldPath = joined(e.name);
    const QString newPath = joined(newName);
    // A slash would turn the rename into a move to another folder, and the dot names stand for
    // folders that exist already.
    if (newName.contains(QLatin1Char('/')) || newName == QLatin1String(".") || newName == QLatin1String("..")) {
        emit renameFailed(oldPath, QStringLiteral("Ungültiger Name: %1").arg(newName));
        return false;
    }
    QString error;
    // The disk comes first; the entry changes only after success, so a failed rename leaves the
    // old name in the list.
    if (!rename_ || !rename_(oldPath, newPath, &error)) {
        emit renameFailed(oldPath, error);
        return false;
    }
    e.name = newName;
    // A new suffix can change the type as well, so the whole row is announced, not just the name.
    emit dataChanged(index, index.siblingAtColumn(ColumnCount - 1));
    // A slot on this signal may sort the entries again. From here on e and index may belong to
    // another entry, so both paths were built beforehand and nothing reads e after this.
    emit renamed(oldPath, newPath);
    return true;
}

QStringList FileListModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* FileListModel::mimeData(const QModelIndexList& indexes) const
{
    QList<QUrl> urls;
    // A row selection hands over an index per column; taking the name column alone gives a file
    // one URL instead of five.
    for (const QModelIndex& i : indexes)
        if (i.column() == NameColumn)
            urls.append(QUrl::fromLocalFile(filePath(i.row())));
    // The caller takes ownership, as Qt expects of mimeData.
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

Qt::DropActions FileListModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}
