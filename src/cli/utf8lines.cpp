#include "cli/utf8lines.h"

#include "cli/console.h"
#include "platform/utf8.h"

#include <algorithm>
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

// Four units written as they are: printable ASCII other than the backslash.
bool plainRun(const char16_t* in)
{
    for (int k = 0; k < 4; ++k)
        if (in[k] < 0x20 || in[k] >= 0x7F || in[k] == u'\\')
            return false;
    return true;
}

char* hexEscaped(char* p, char16_t c)
{
    static const char digits[] = "0123456789abcdef";
    *p++ = '\\';
    *p++ = 'x';
    *p++ = digits[(c >> 4) & 0xF];
    *p++ = digits[c & 0xF];
    return p;
}

} // namespace

void Utf8Lines::put(QStringView s, bool escape)
{
    // A control character takes four bytes ("\x1b"), one more than any
    // character takes in UTF-8.
    char* const start = room(size_t(4 * s.size()));
    const char16_t* in = s.utf16();
    const qsizetype n = s.size();
    if (!escape && std::none_of(in, in + n, isTerminalControl)) {
        used_ += size_t(platform::toUtf8(s, start) - start);
        return;
    }
    char* p = start;
    for (qsizetype i = 0; i < n;) {
        if (i + 4 <= n && plainRun(in + i)) {
            for (int k = 0; k < 4; ++k)
                *p++ = char(in[i + k]);
            i += 4;
            continue;
        }
        const char16_t c = in[i];
        if (escape && (c == u'\\' || c == u'\n' || (c == u'\r' && !(i + 1 < n && in[i + 1] == u'\n')))) {
            *p++ = '\\';
            *p++ = c == u'\\' ? '\\' : 'n';
        } else if (escape && c == u'\r') {
            // the CR of CR LF: the LF writes the break
        } else if (isTerminalControl(c)) {
            // ESC and its kin would steer the terminal: "\x1b" instead
            p = hexEscaped(p, c);
        } else if (c < 0x80) {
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
    const bool written = std::fwrite(buf_.get(), 1, used_, stdout) == used_;
    noteWrite(written && std::fflush(stdout) == 0);
    used_ = 0;
}

} // namespace cli
