#include "platform/dirwalk.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

bool readFolder(const QString& folder, const std::function<void(const DirEntry&)>& visit)
{
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* dir = opendir(encoded.constData());
    if (!dir)
        return false;
    while (const dirent* e = readdir(dir)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        DirEntry entry{QFile::decodeName(n), e->d_type == DT_DIR, e->d_type == DT_LNK};
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st {};
            const QByteArray full = encoded + '/' + n;
            if (stat(full.constData(), &st) == 0)
                entry.isDir = S_ISDIR(st.st_mode);
        }
        visit(entry);
    }
    closedir(dir);
    return true;
}

} // namespace platform
