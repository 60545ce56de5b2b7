#include "cli/utf8lines.h"

#include "platform/utf8.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <unistd.h>

namespace cli {

namespace {
constexpr size_t kChunk = 64 * 1024;
}

Utf8Lines::Utf8Lines()
    : buf_(new char[kChunk])
    , size_(kChunk)
    , interactive_(isatty(STDOUT_FILENO) != 0)
{
}

char* Utf8Lines::makeRoom(size_t n)
{
    flush();
    if (n > size_) { // one value larger than the buffer
        buf_.reset(new char[n]);
        size_ = n;
    }
    return buf_.get();
}

namespace {

// True when one of the four UTF-16 units packed in units equals v.
bool hasUnit(std::uint64_t units, char16_t v)
{
    constexpr std::uint64_t kOnes = 0x0001000100010001u;
    const std::uint64_t x = units ^ (kOnes * v);
    return ((x - kOnes) & ~x & 0x8000800080008000u) != 0;
}

// Four units that an escaped value writes as they are: ASCII, and none of
// backslash, CR and LF.
bool plainRun(const char16_t* in)
{
    std::uint64_t units;
    std::memcpy(&units, in, sizeof units);
    return !(units & 0xFF80FF80FF80FF80u) && !hasUnit(units, u'\\') && !hasUnit(units, u'\r') && !hasUnit(units, u'\n');
}

} // namespace

void Utf8Lines::put(QStringView s, bool escape)
{
    // An escaped character takes two bytes, within the three allowed for it.
    char* const start = room(size_t(platform::utf8Capacity(s)));
    if (!escape) {
        used_ += size_t(platform::toUtf8(s, start) - start);
        return;
    }
    char* p = start;
    const char16_t* in = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        if (i + 4 <= n && plainRun(in + i)) {
            for (int k = 0; k < 4; ++k)
                *p++ = char(in[i + k]);
            i += 4;
            continue;
        }
        const char16_t c = in[i];
        if (c == u'\\' || c == u'\n' || (c == u'\r' && !(i + 1 < n && in[i + 1] == u'\n'))) {
            *p++ = '\\';
            *p++ = c == u'\\' ? '\\' : 'n';
        } else if (c < 0x80) {
            if (c != u'\r') // the CR of CR LF: the LF writes the break
                *p++ = char(c);
        } else {
            const bool pair = QChar::isHighSurrogate(c) && i + 1 < n;
            p = platform::toUtf8(s.sliced(i, pair ? 2 : 1), p);
            i += pair ? 1 : 0;
        }
        ++i;
    }
    used_ += size_t(p - start);
}

void Utf8Lines::number(int n)
{
    char* p = room(16);
    used_ += size_t(std::to_chars(p, p + 16, n).ptr - p);
}

void Utf8Lines::endRecord()
{
    if (interactive_ || used_ >= kChunk / 2)
        flush();
}

void Utf8Lines::flush()
{
    if (used_ == 0)
        return;
    std::fwrite(buf_.get(), 1, used_, stdout);
    std::fflush(stdout);
    used_ = 0;
}

} // namespace cli
