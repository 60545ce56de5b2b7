#pragma once
// Output assembled as UTF-8 bytes in one buffer and handed to stdout in
// large pieces. "tags show" prints a dozen lines for each of thousands of
// files; a QString and a conversion per line would cost more than reading
// the tags does.
#include <QStringView>

#include <cstring>
#include <memory>
#include <string_view>

namespace cli {

class Utf8Lines {
public:
    Utf8Lines();
    ~Utf8Lines() { flush(); }
    Utf8Lines(const Utf8Lines&) = delete;
    Utf8Lines& operator=(const Utf8Lines&) = delete;

    // ASCII text of the program's own.
    void ascii(std::string_view text)
    {
        std::memcpy(room(text.size()), text.data(), text.size());
        used_ += text.size();
    }
    void text(QStringView s) { put(s, false); }
    // One line whatever the value holds: a backslash reads "\\", a line
    // break (CR LF, CR or LF) reads "\n".
    void escaped(QStringView s) { put(s, true); }
    void number(int n);
    // Ends a record: writes when enough has gathered, or at once when a
    // person is watching stdout.
    void endRecord();
    void flush();

private:
    void put(QStringView s, bool escape);
    // At least n free bytes at the end of the buffer.
    char* room(size_t n) { return used_ + n <= size_ ? buf_.get() + used_ : makeRoom(n); }
    char* makeRoom(size_t n);

    std::unique_ptr<char[]> buf_;
    size_t size_ = 0;
    size_t used_ = 0;
    bool interactive_;
};

} // namespace cli
