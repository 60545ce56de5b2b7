#include "filelist/enumeratefolder.h"

#include "config/appfolder.h"
#include "platform/dirwalk.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// QString::compare without regard to case, with the letters of plain ASCII
// folded here: the names of a folder are sorted with it, and most of them
// never reach a character where Qt's full case folding is needed. The first
// `from` characters are the same in both (the folder) and are skipped.
bool lessIgnoringCase(const QString& a, const QString& b, qsizetype from)
{
    const qsizetype n = qMin(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = from; i < n; ++i) {
        char16_t ca = pa[i].unicode();
        char16_t cb = pb[i].unicode();
        if (ca >= 0x80 || cb >= 0x80)
            return QStringView(a).sliced(i).compare(QStringView(b).sliced(i), Qt::CaseInsensitive) < 0;
        if (ca >= u'A' && ca <= u'Z')
            ca += 0x20;
        if (cb >= u'A' && cb <= u'Z')
            cb += 0x20;
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

void walk(const QString& folder, const FileMask& mask, QStringList& out, bool withFolders = true)
{
    QStringList files;
    platform::readFolder(folder, [&](const platform::DirEntry& e) {
        // A view in front: QString + QString grows a copy of the first,
        // which leaves up to half again of unused room in each of a
        // million paths; this allocates the exact length.
        const QString path = QStringView(folder) + e.name;
        if (e.isDir) {
            if (withFolders)
                out.append(path);
            if (!e.isSymlink)
                walk(withBackslash(path), mask, out, withFolders);
        } else if (mask.matches(e.name)) {
            files.append(path);
        }
    });
    const qsizetype shared = folder.size();
    std::sort(files.begin(), files.end(),
              [shared](const QString& a, const QString& b) { return lessIgnoringCase(a, b, shared); });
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
