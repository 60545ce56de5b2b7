#include "rename/regextables.h"

#include <array>

namespace renaming {

namespace {

// Offsets inside the tables, as PCRE2 lays them out.
constexpr int kLowerCase = 0;
constexpr int kFlipCase = 256;
constexpr int kClassBits = 512;
constexpr int kCharTypes = kClassBits + 320;
constexpr int kTablesLength = kCharTypes + 256;

// Bit maps of 32 bytes inside the class bits, one per class.
enum ClassMap { Space = 0, Xdigit = 32, Digit = 64, Upper = 96, Lower = 128, Word = 160, Graph = 192, Print = 224,
                Punct = 256, Cntrl = 288 };
// Flags of the character types.
enum CharType { TypeSpace = 0x01, TypeLetter = 0x02, TypeLowerLetter = 0x04, TypeDigit = 0x08, TypeWord = 0x10 };

bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool isLower(int c) { return c >= 'a' && c <= 'z'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isLetter(int c) { return isUpper(c) || isLower(c); }
bool isXdigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isGraph(int c) { return c > 0x20 && c < 0x7F; }
bool isPunct(int c) { return isGraph(c) && !isLetter(c) && !isDigit(c); }
// Digits are no word characters: an expression like "\w+" is meant to take
// the words of a name and leave its track number standing, and the same rule
// puts a word boundary between "01" and "Intro" in "01Intro".
bool isWord(int c) { return isLetter(c) || c == '_'; }

std::array<std::uint8_t, kTablesLength> makeTables()
{
    std::array<std::uint8_t, kTablesLength> t{};
    for (int c = 0; c < 256; ++c) {
        t[kLowerCase + c] = std::uint8_t(isUpper(c) ? c + 32 : c);
        t[kFlipCase + c] = std::uint8_t(isUpper(c) ? c + 32 : isLower(c) ? c - 32 : c);
        const auto mark = [&](ClassMap map, bool on) {
            if (on)
                t[kClassBits + map + c / 8] |= std::uint8_t(1u << (c % 8));
        };
        mark(Space, isBlank(c));
        mark(Xdigit, isXdigit(c));
        mark(Digit, isDigit(c));
        mark(Upper, isUpper(c));
        mark(Lower, isLower(c));
        mark(Word, isWord(c));
        mark(Graph, isGraph(c));
        mark(Print, isGraph(c) || c == ' ');
        mark(Punct, isPunct(c));
        mark(Cntrl, c < 0x20 || c == 0x7F);
        t[kCharTypes + c] = std::uint8_t((isBlank(c) ? TypeSpace : 0) | (isLetter(c) ? TypeLetter : 0)
                                         | (isLower(c) ? TypeLowerLetter : 0) | (isDigit(c) ? TypeDigit : 0)
                                         | (isWord(c) ? TypeWord : 0));
    }
    return t;
}

} // namespace

const std::uint8_t* regexCharacterTables()
{
    static const std::array<std::uint8_t, kTablesLength> tables = makeTables();
    return tables.data();
}

} // namespace renaming
