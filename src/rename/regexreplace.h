#pragma once
// Search and replace with a regular expression: Perl syntax, "." also
// matches line breaks, case-sensitive unless the expression says (?i), \w
// the ASCII letters and "_", \s space, tab, LF, CR and form feed. The
// replacement is taken literally: "$1" stays "$1".
#include <QString>

#include <cstdint>
#include <memory>

namespace renaming {

struct RegexResult {
    QString text;      // every match replaced; the input unchanged when not valid
    bool valid = true;
    // Why not valid: the expression does not compile (PCRE2's message and
    // offset), or matching gave up on this text (step or depth limit).
    QString message;
    bool gaveUp = false; // the expression compiled, matching this text failed
};

// Steps of one search before it gives up, so that an expression that
// backtracks without end ("(a+)+$") ends as invalid instead of hanging.
inline constexpr std::uint32_t kRegexMatchLimit = 1'000'000;
inline constexpr std::uint32_t kRegexDepthLimit = 10'000;
// No name on any file system is longer; a rule that grows a name past it
// (each "a" to "aaaa", twenty times over) fails for that name instead of
// eating all memory.
inline constexpr qsizetype kMaxNameLength = 4096;
QString nameTooLongMessage();

// An expression compiled once (with the JIT where the system has it) for
// many texts.
class CompiledRegex {
public:
    explicit CompiledRegex(const QString& expression);

    const QString& expression() const { return expression_; }
    bool isValid() const { return code_ != nullptr; }
    // PCRE2's message, with the offset in the expression where it applies.
    const QString& error() const { return error_; }
    // The offset (UTF-16 code units from 0, as QString counts) PCRE2 gives
    // with the error; -1 when none.
    qsizetype errorOffset() const { return errorOffset_; }

    RegexResult replace(const QString& text, const QString& replacement) const;

private:
    QString expression_;
    std::shared_ptr<void> code_; // pcre2_code_16, freed with the last copy
    QString error_;
    qsizetype errorOffset_ = -1;
    bool jit_ = false;
};

// Replaces every match of expression in text by replacement. The empty
// expression and "()" are invalid. After an empty match the next search
// starts one character further. Compiled expressions are kept for the next
// call on the same thread.
RegexResult regexReplace(const QString& text, const QString& expression, const QString& replacement);

} // namespace renaming
