/*
 * Lists a folder through opendir and readdir and passes on just the entries whose names are valid
 * UTF-8. One decoder, sequenceLength, settles validity for the walk, the current-folder check and
 * the message text, so they agree on what is readable. Rejected names go to one handler shared by
 * the whole process, which must be set before a walk to hear of them.
 */
#include "platform/dirwalk.h"

#include <QFile>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

UnreadableNameHandler& unreadableHandler()
{
    static UnreadableNameHandler handler;
    return handler;
}

// Length of the valid UTF-8 sequence at p (0 when there is none).
int sequenceLength(const unsigned char* p)
{
    const unsigned c = p[0];
    // Callers test bytes left to right and stop at the first that is no continuation, so a
    // terminating zero ends the test before anything past it is read.
    auto cont = [&](int i) { return (p[i] & 0xC0) == 0x80; };
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2))
            return 0;
        const unsigned cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        // Refuses overlong forms and surrogates: E0 80 80 decodes to 0, below 0x800, and ED A0 80
        // to 0xD800.
        return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3))
            return 0;
        const unsigned cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        return cp >= 0x10000 && cp <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

} // namespace

void setUnreadableNameHandler(UnreadableNameHandler handler)
{
    unreadableHandler() = std::move(handler);
}

bool isReadableName(const char* bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    while (*p) {
        const int n = sequenceLength(p);
        if (n == 0)
            return false;
        p += n;
    }
    return true;
}

bool currentFolderNameIsReadable()
{
    char* cwd = ::getcwd(nullptr, 0);
    // A failed getcwd counts as readable, as there is no name to object to.
    const bool readable = !cwd || isReadableName(cwd);
    std::free(cwd);
    return readable;
}

QString describeName(const QByteArray& bytes)
{
    QString out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        // A zero byte would pass as a one-byte sequence, so it is sent to the escape branch and
        // shows as \x00.
        const int n = *p ? sequenceLength(p) : 0;
        if (n > 0 && p + n <= end) {
            out += QString::fromUtf8(reinterpret_cast<const char*>(p), n);
            p += n;
        } else {
            // Consumes a single byte, so decoding resumes right after it: a, FF, b becomes a\xffb.
            out += QStringLiteral("\\x%1").arg(unsigned(*p), 2, 16, QLatin1Char('0'));
            ++p;
        }
    }
    return out;
}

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
        if (!isReadableName(n)) {
            if (unreadableHandler())
                unreadableHandler()(folder, QByteArray(n));
            continue;
        }
        DirEntry entry{QFile::decodeName(n), e->d_type == DT_DIR, e->d_type == DT_LNK};
        // A link to a folder ends with both isDir and isSymlink set; a dangling link fails stat
        // and keeps isDir false.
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
