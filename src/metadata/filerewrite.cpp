#include "metadata/filerewrite.h"

#include "metadata/tagchange.h"
#include "platform/fileattributes.h"
#include "platform/filemove.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

constexpr qint64 kBlockSize = 64000;

const QString kChangedMeanwhile =
    QStringLiteral("File changed by another program while it was being rewritten; left with that program's changes");

// The new contents of the file, read front to back: head, then the old
// file's bytes from..to, then tail.
class NewContents {
public:
    NewContents(QFile& in, const QByteArray& head, qint64 from, qint64 to, const QByteArray& tail)
        : in_(in), head_(head), from_(from), to_(to), tail_(tail)
    {
    }
    qint64 size() const { return head_.size() + (to_ - from_) + tail_.size(); }
    bool rewind()
    {
        pos_ = 0;
        return in_.seek(from_);
    }
    // Up to max bytes into out; 0 at the end, -1 when the file cannot be read.
    qint64 read(char* out, qint64 max)
    {
        const qint64 headSize = head_.size();
        const qint64 bodyEnd = headSize + (to_ - from_);
        qint64 n = 0;
        if (pos_ < headSize) {
            n = qMin(max, headSize - pos_);
            std::memcpy(out, head_.constData() + pos_, size_t(n));
        } else if (pos_ < bodyEnd) {
            n = in_.read(out, qMin(max, bodyEnd - pos_));
            if (n <= 0)
                return -1; // the file shrank or cannot be read
        } else if (pos_ < size()) {
            n = qMin(max, size() - pos_);
            std::memcpy(out, tail_.constData() + (pos_ - bodyEnd), size_t(n));
        }
        pos_ += n;
        return n;
    }
    QString errorString() const { return in_.errorString(); }

private:
    QFile& in_;
    const QByteArray& head_;
    qint64 from_;
    qint64 to_;
    const QByteArray& tail_;
    qint64 pos_ = 0;
};

QString copyContents(NewContents& contents, QFile& out)
{
    if (!contents.rewind())
        return contents.errorString();
    QByteArray block(kBlockSize, Qt::Uninitialized);
    for (;;) {
        const qint64 n = contents.read(block.data(), kBlockSize);
        if (n < 0)
            return contents.errorString().isEmpty() ? QStringLiteral("Cannot read the file") : contents.errorString();
        if (n == 0)
            return {};
        if (const int code = platform::writeToFile(out, block.constData(), n))
            return platform::errorText(code);
    }
}

// True when the file at copyPath holds nothing but the start of what the
// copy would hold: a copy a killed run left behind. A file with any other
// contents is someone's own.
bool isStaleCopy(const QString& copyPath, NewContents& contents)
{
    QFile stale(copyPath);
    if (!QFileInfo(copyPath).isFile() || QFileInfo(copyPath).isSymLink() || !stale.open(QIODevice::ReadOnly))
        return false;
    if (stale.size() > contents.size() || !contents.rewind())
        return false;
    QByteArray a(kBlockSize, Qt::Uninitialized);
    QByteArray b(kBlockSize, Qt::Uninitialized);
    for (qint64 left = stale.size(); left > 0;) {
        const qint64 n = qMin(left, kBlockSize);
        if (stale.read(a.data(), n) != n)
            return false;
        for (qint64 got = 0; got < n;) {
            const qint64 m = contents.read(b.data() + got, n - got);
            if (m <= 0)
                return false;
            got += m;
        }
        if (std::memcmp(a.constData(), b.constData(), size_t(n)) != 0)
            return false;
        left -= n;
    }
    return true;
}

// Moves a file that stands under the copy's name out of the way, never over
// another: to NAME~.interrupted, or NAME~.interrupted-2 and on.
bool moveAside(const QString& copyPath)
{
    const QString base = copyPath + QStringLiteral(".interrupted");
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (platform::moveNoReplace(copyPath, aside) == 0)
            return true;
        if (!platform::entryExists(aside))
            return false; // failed for another reason than a name taken
    }
    return false;
}

// The copy is created new. A stale one from a killed run of this same write
// (the start of what it makes now) gives way. Any other file under a
// "NAME~" name (a copy an interrupted write of other tags left, or someone's
// own) is moved aside, never overwritten, so that no later write fails on
// it; a "~NAME" is a name users give their own files, and stops the write.
bool createCopy(const QString& copyPath, CopyName copyName, NewContents& contents, QFile& out)
{
    out.setFileName(copyPath);
    if (out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return true;
    const QFileInfo there(copyPath);
    if (!there.exists() && !there.isSymLink())
        return false; // not a name taken: the folder refuses new files
    bool cleared = false;
    if (isStaleCopy(copyPath, contents))
        cleared = QFile::remove(copyPath);
    else if (copyName == CopyName::AppendTilde)
        cleared = moveAside(copyPath);
    return cleared && out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
}

// Tells a listening sink what the rewrite replaces, before anything is
// written. Write, or why not; skip is set for a dry run.
QString announceRewrite(const QString& path, const QString& copyPath, QFile& in, const QByteArray& head, qint64 from, qint64 to,
                        const QByteArray& tail, bool& skip)
{
    skip = false;
    if (!tagChangesListened())
        return {};
    TagChange change;
    change.path = path;
    change.copyPath = copyPath;
    change.oldSize = in.size();
    change.newHead = head;
    change.newTail = tail;
    if (!in.seek(0))
        return in.errorString();
    change.oldHead = in.read(from);
    if (!in.seek(to))
        return in.errorString();
    change.oldTail = in.read(change.oldSize - to);
    if (change.oldHead.size() != from || change.oldTail.size() != change.oldSize - to)
        return QStringLiteral("Cannot read the file");
    QString reason;
    switch (announceTagChange(change, &reason)) {
    case TagChangeSink::Verdict::Write:
        return {};
    case TagChangeSink::Verdict::Skip:
        skip = true;
        return {};
    case TagChangeSink::Verdict::Stop:
        break;
    }
    return reason;
}

} // namespace

QString rewriteCopyPath(const QString& target, CopyName copyName)
{
    if (copyName == CopyName::AppendTilde)
        return target + QLatin1Char('~');
    const QFileInfo info(target);
    return info.absolutePath() + QLatin1Char('/') + QLatin1Char('~') + info.fileName();
}

QString rewriteWithoutHead(const QString& path, qint64 from, CopyName copyName)
{
    return rewriteAround(path, {}, from, -1, {}, copyName);
}

QString rewriteAround(const QString& path, const QByteArray& head, qint64 from, qint64 to, const QByteArray& tail,
                      CopyName copyName, const std::optional<platform::FileVersion>& readAs)
{
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    platform::FileAttributes attrs;
    if (target.isEmpty() || !platform::readAttributes(target, attrs))
        return QStringLiteral("No such file");
    QFile in(target);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    const std::optional<platform::FileVersion> opened = platform::fileVersion(target);
    if (!opened || (readAs && *readAs != *opened))
        return kChangedMeanwhile;
    if (to < 0)
        to = in.size();
    if (from < 0 || from > to || to > in.size())
        return QStringLiteral("Offset beyond the end of the file");
    bool skip = false;
    if (const QString refused = announceRewrite(path, rewriteCopyPath(target, copyName), in, head, from, to, tail, skip); !refused.isEmpty() || skip)
        return refused;
    const QString copyPath = rewriteCopyPath(target, copyName);
    NewContents contents(in, head, from, to, tail);
    QFile out;
    if (!createCopy(copyPath, copyName, contents, out))
        return copyPath + QStringLiteral(": ") + out.errorString();
    QString error = copyContents(contents, out);
    if (error.isEmpty() && !platform::flushToDisk(out))
        error = platform::errorText(errno);
    out.close();
    in.close();
    if (error.isEmpty() && !platform::writeOwner(copyPath, attrs))
        error = QStringLiteral("Cannot give ") + copyPath + QStringLiteral(" the owner and group of the file");
    if (error.isEmpty() && !platform::writeAttributes(copyPath, attrs))
        error = QStringLiteral("Cannot set the attributes of ") + copyPath;
    if (error.isEmpty() && platform::fileVersion(target) != opened)
        error = kChangedMeanwhile;
    if (error.isEmpty()) {
        if (const int code = platform::replaceFile(copyPath, target))
            error = platform::errorText(code);
    }
    if (!error.isEmpty())
        QFile::remove(copyPath);
    return error;
}
