/*
 * Compiles expressions with PCRE2 and replaces their matches in a text by a literal string. The
 * constructor of CompiledRegex keeps either compiled code or an error text, and replace turns the
 * latter into an invalid result without searching. Working memory and limits live in one
 * MatchState per thread, so a compiled expression holds no search state. regexReplace adds a
 * per-thread cache for callers that pass the expression as text. On failure the result carries the
 * text unchanged; gaveUp tells a search that was broken off from an expression that never
 * compiled.
 */
#include "rename/regexreplace.h"

#include "rename/regextables.h"

#include <QHash>

#include <algorithm>

#include <pcre2.h>

namespace renaming {

namespace {

// A single expression longer than this is not something a person typed.
constexpr PCRE2_SIZE kMaxExpressionLength = 64 * 1024;
// Expressions remembered per thread by regexReplace.
constexpr qsizetype kCacheSize = 64;
// Memory one search may take for its backtracking frames, in KiB (the
// library's own default is gigabytes).
constexpr uint32_t kHeapLimitKiB = 64 * 1024;

QString pcre2Message(int code)
{
    PCRE2_UCHAR16 buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
    return n < 0 ? QStringLiteral("error %1").arg(code) : QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), n);
}

// What one thread needs to match: the limits, a JIT stack larger than the
// default, and room for the first match's offsets.
class MatchState {
public:
    MatchState()
        : context_(pcre2_match_context_create(nullptr)), data_(pcre2_match_data_create(1, nullptr)),
          jitStack_(pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr))
    {
        pcre2_set_match_limit(context_, kRegexMatchLimit);
        pcre2_set_depth_limit(context_, kRegexDepthLimit);
        pcre2_set_heap_limit(context_, kHeapLimitKiB);
        // Without a stack of its own PCRE2 uses its 32 KiB default, so a failed allocation only
        // lowers how deep JIT matching can go.
        if (jitStack_)
            pcre2_jit_stack_assign(context_, nullptr, jitStack_);
    }
    ~MatchState()
    {
        pcre2_jit_stack_free(jitStack_);
        pcre2_match_data_free(data_);
        pcre2_match_context_free(context_);
    }
    MatchState(const MatchState&) = delete;
    MatchState& operator=(const MatchState&) = delete;

    pcre2_match_context* context() const { return context_; }
    pcre2_match_data* data() const { return data_; }

private:
    pcre2_match_context* context_;
    pcre2_match_data* data_;
    pcre2_jit_stack* jitStack_;
};

MatchState& matchState()
{
    thread_local MatchState state;
    return state;
}

pcre2_compile_context* compileContext()
{
    thread_local const std::unique_ptr<pcre2_compile_context, void (*)(pcre2_compile_context*)> context = [] {
        pcre2_compile_context* c = pcre2_compile_context_create(nullptr);
        // PCRE2 keeps the pointer and does not copy the tables, so they must outlive the
        // expressions compiled with this context.
        pcre2_set_character_tables(c, regexCharacterTables());
        pcre2_set_max_pattern_length(c, kMaxExpressionLength);
        return std::unique_ptr<pcre2_compile_context, void (*)(pcre2_compile_context*)>(c, pcre2_compile_context_free);
    }();
    return context.get();
}

// Characters at offset i: 2 for a surrogate pair, else 1, so that stepping
// over an empty match never splits a character.
qsizetype charLength(const QString& text, qsizetype i)
{
    return i + 1 < text.size() && text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

} // namespace

CompiledRegex::CompiledRegex(const QString& expression) : expression_(expression)
{
    if (expression.isEmpty()) {
        error_ = QStringLiteral("an empty expression is not valid");
        return;
    }
    if (expression == QLatin1String("()")) {
        error_ = QStringLiteral("the expression () is not valid");
        return;
    }
    // UTF so that "." takes a character outside the first plane whole; names
    // the system gives may still hold lone surrogates, which then simply do
    // not match instead of failing the search.
    const uint32_t options = PCRE2_DOTALL | PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.utf16()), PCRE2_SIZE(expression.size()),
                                         options, &code, &offset, compileContext());
    if (!compiled) {
        errorOffset_ = qsizetype(offset);
        error_ = QStringLiteral("%1 at offset %2").arg(pcre2Message(code)).arg(errorOffset_);
        return;
    }
    // JIT may be missing on a platform or refuse an expression; replace then runs the interpreter
    // on the same code.
    jit_ = pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE) == 0;
    // Copies of a CompiledRegex share the code, and the last one frees it.
    code_ = std::shared_ptr<void>(compiled, [](void* c) { pcre2_code_free(static_cast<pcre2_code*>(c)); });
}

RegexResult CompiledRegex::replace(const QString& text, const QString& replacement) const
{
    if (!code_)
        return {text, false, error_, false};
    const auto* code = static_cast<const pcre2_code*>(code_.get());
    const MatchState& state = matchState();
    const auto subject = reinterpret_cast<PCRE2_SPTR>(text.utf16());
    const auto length = PCRE2_SIZE(text.size());
    QString out;
    qsizetype from = 0;
    for (PCRE2_SIZE start = 0; start <= length;) {
        const int rc = jit_ ? pcre2_jit_match(code, subject, length, start, 0, state.data(), state.context())
                            : pcre2_match(code, subject, length, start, 0, state.data(), state.context());
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        // rc is 0 when groups took part, since the match data has room for one offset pair only;
        // that still is a match, so only negative values stop the search.
        if (rc < 0)
            return {text, false, pcre2Message(rc), true};
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(state.data());
        // Where \K is allowed in a lookaround, a match can start before text already copied or
        // behind its own end; the clamps keep from <= matchStart <= matchEnd.
        const qsizetype matchStart = std::max(qsizetype(ovector[0]), from);
        const qsizetype matchEnd = std::max(qsizetype(ovector[1]), matchStart);
        // The reserve also makes out non-null, the mark of at least one match: "abc" replaced by
        // nothing gives an empty result, not the untouched text.
        if (out.isNull())
            out.reserve(text.size() + replacement.size() + 16);
        out.append(QStringView(text).mid(from, matchStart - from));
        out.append(replacement);
        // Checked on each pass, so a long replacement with many matches stops early instead of
        // filling memory.
        if (out.size() > kMaxNameLength)
            return {text, false, nameTooLongMessage(), true};
        from = matchEnd;
        // Example: x* over "ab" with "-" matches empty at 0, 1 and 2 and gives "-a-b-"; the last
        // match sets start to 3, past length, which ends the loop.
        start = matchEnd > matchStart ? PCRE2_SIZE(matchEnd)
                                      : PCRE2_SIZE(matchEnd + (matchEnd < text.size() ? charLength(text, matchEnd) : 1));
    }
    if (out.isNull())
        return {text, true, QString(), false};
    out.append(QStringView(text).mid(from));
    if (out.size() > kMaxNameLength)
        return {text, false, nameTooLongMessage(), true};
    return {out, true, QString(), false};
}

QString nameTooLongMessage()
{
    return QStringLiteral("the name grows past %1 characters; left as it was").arg(kMaxNameLength);
}

RegexResult regexReplace(const QString& text, const QString& expression, const QString& replacement)
{
    // Expressions that do not compile are remembered too; a full cache is emptied whole, not entry
    // by entry.
    thread_local QHash<QString, CompiledRegex> cache;
    auto it = cache.find(expression);
    if (it == cache.end()) {
        if (cache.size() >= kCacheSize)
            cache.clear();
        it = cache.insert(expression, CompiledRegex(expression));
    }
    return it->replace(text, replacement);
}

} // namespace renaming
