/*
 * Converts UTF-16 to UTF-8 in one pass, into a buffer the caller has sized with utf8Capacity; it
 * checks no bounds and writes no terminating zero. The first loop copies ASCII in groups, and from
 * the first group with anything else the second loop handles the rest.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

namespace platform {

char* toUtf8(QStringView s, char* out)
{
    const char16_t* in = s.utf16();
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Four ASCII units at a time: names and tag texts are mostly ASCII.
    for (; i + 4 <= n; i += 4) {
        std::uint64_t units;
        std::memcpy(&units, in + i, sizeof units);
        // A unit is ASCII when its upper nine bits are clear. The mask is the same for all four
        // units, so byte order does not matter.
        if (units & 0xFF80FF80FF80FF80u)
            break;
        out[0] = char(in[i]);
        out[1] = char(in[i + 1]);
        out[2] = char(in[i + 2]);
        out[3] = char(in[i + 3]);
        out += 4;
    }
    for (; i < n; ++i) {
        const char32_t c = in[i];
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. Two units become four bytes,
            // within the capacity of six, and ++i skips the second one.
            const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            const char32_t u = c >= 0xD800 && c < 0xE000 ? 0xFFFD : c;
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

} // namespace platform
