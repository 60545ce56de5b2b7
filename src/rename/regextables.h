#pragma once
// The character tables every expression is compiled with.
#include <cstdint>

namespace renaming {

// PCRE2 character tables (its documented layout of 1088 bytes) in which the
// word characters are the ASCII letters and "_", and the blanks are space,
// tab, LF, CR and form feed. Built once, never freed: compiled expressions
// keep a pointer to them.
const std::uint8_t* regexCharacterTables();

} // namespace renaming
