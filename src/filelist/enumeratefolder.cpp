#include "filelist/enumeratefolder.h"

#include "config/appfolder.h"
#include "platform/dirwalk.h"

#include <QFileInfo>
#include <algorithm>

namespace {

void walk(const QString& folder, const FileMask& mask, QStringList& out, bool withFolders = true)
{
    QStringList files;
    platform::readFolder(folder, [&](const platform::DirEntry& e) {
        const QString path = folder + e.name;
        if (e.isDir) {
            if (withFolders)
                out.append(path);
            if (!e.isSymlink)
                walk(withBackslash(path), mask, out, withFolders);
        } else if (mask.matches(e.name)) {
            files.append(path);
        }
    });
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    out.append(files);
}

} // namespace

QStringList enumerateFolder(const QString& folder, const FileMask& mask)
{
    QStringList out;
    walk(withBackslash(folder), mask, out);
    return out;
}

QStringList expandFolders(const QStringList& list, const FileMask& mask, InsertOrder order)
{
    QStringList out;
    out.reserve(list.size());
    for (const QString& entry : list) {
        out.append(entry);
        if (!QFileInfo(entry).isDir())
            continue;
        QStringList found = enumerateFolder(entry, mask);
        if (order == InsertOrder::Reverse)
            std::reverse(found.begin(), found.end());
        out.append(found);
    }
    return out;
}

QStringList filesOf(const QStringList& list, bool recursive, const FileMask& mask, InsertOrder order)
{
    QStringList out;
    out.reserve(list.size());
    for (const QString& entry : list) {
        if (!QFileInfo(entry).isDir()) {
            out.append(entry);
            continue;
        }
        if (!recursive)
            continue;
        QStringList found;
        walk(withBackslash(entry), mask, found, false);
        if (order == InsertOrder::Reverse)
            std::reverse(found.begin(), found.end());
        out.append(found);
    }
    return out;
}
