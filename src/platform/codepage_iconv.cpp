#include "platform/codepage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace platform {
namespace {

// One converter for one call: iconv state is not shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from)
        : cd_(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != iconv_t(-1); }
    // Converts as much as it can; returns false at a sequence it cannot
    // convert (in then points at it) and true when all input is used.
    bool run(char*& in, size_t& inLeft, char*& out, size_t& outLeft, bool& full)
    {
        full = false;
        while (inLeft > 0) {
            if (iconv(cd_, &in, &inLeft, &out, &outLeft) != size_t(-1))
                continue;
            if (errno == E2BIG) {
                full = true;
                return true;
            }
            return false;
        }
        return true;
    }

private:
    iconv_t cd_;
};

constexpr char kUtf16[] = "UTF-16LE";

} // namespace

bool hasCodePage(const QByteArray& name)
{
    return Converter(kUtf16, name.constData()).ok() && Converter(name.constData(), kUtf16).ok();
}

QString decodeCodePage(const QByteArray& name, const char* data, qsizetype size)
{
    Converter c(kUtf16, name.constData());
    if (!c.ok())
        return QString();
    // A code page byte gives at most one UTF-16 unit, so the text is never
    // longer than the bytes.
    QString result(size + 1, Qt::Uninitialized);
    char* in = const_cast<char*>(data);
    size_t inLeft = size_t(size);
    char* out = reinterpret_cast<char*>(result.data());
    size_t outLeft = size_t(result.size()) * 2;
    bool full = false;
    while (!c.run(in, inLeft, out, outLeft, full) && outLeft >= 2) {
        // An undefined or cut sequence: one replacement character, one byte on.
        const char16_t replacement = 0xFFFD;
        std::memcpy(out, &replacement, 2);
        out += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    result.resize((out - reinterpret_cast<char*>(result.data())) / 2);
    return result;
}

QByteArray encodeCodePage(const QByteArray& name, const QString& text, bool* lossy)
{
    Converter c(name.constData(), kUtf16);
    if (!c.ok())
        return QByteArray(text.size(), '?');
    // Double-byte code pages take at most two bytes per UTF-16 unit.
    QByteArray result(text.size() * 2 + 4, Qt::Uninitialized);
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    size_t inLeft = size_t(text.size()) * 2;
    char* out = result.data();
    size_t outLeft = size_t(result.size());
    bool full = false;
    while (!c.run(in, inLeft, out, outLeft, full) && outLeft > 0) {
        // A character the code page cannot hold: '?' for it, a surrogate
        // pair counting as one character.
        if (lossy)
            *lossy = true;
        *out++ = '?';
        --outLeft;
        const char16_t unit = char16_t(uchar(in[0]) | uchar(in[1]) << 8);
        const size_t skip = QChar::isHighSurrogate(unit) && inLeft >= 4 ? 4 : 2;
        in += skip;
        inLeft -= skip;
    }
    result.resize(out - result.data());
    return result;
}

} // namespace platform
