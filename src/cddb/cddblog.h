#pragma once
// The debug log of the CD-database dialogue ("mp3quillbeck_cddb.log" in the
// program's folder): one time-stamped line per event, written only while the
// option is on. Proxy settings never reach it, so neither does the password.
#include <QString>

class CddbLog {
public:
    // path empty: nothing is written.
    explicit CddbLog(QString path = {}) : path_(std::move(path)) {}
    static QString defaultPath();

    bool enabled() const { return !path_.isEmpty(); }
    // A line as sent; it carries its own CR LF, so a blank line follows it.
    void sent(const QString& line) const;
    // Text as received.
    void received(const QString& text) const;
    // The local time and the event.
    void event(const QString& text) const;

private:
    void append(const QString& text) const;
    QString path_;
};
