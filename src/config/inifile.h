#pragma once
// The settings file format: "[section]" lines and "key=value" entries, names
// matched without regard to case. IniDocument holds a file's lines in memory
// so a store can read and write many keys with one file access; SettingsFile
// reads and writes it on disk.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class IniDocument {
public:
    static constexpr int kMaxValueLength = 2047;

    static IniDocument fromLines(const QStringList& lines);
    QStringList toLines() const;

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // The stored value with surrounding blanks and one pair of enclosing
    // quotes removed, cut at 2047 characters; def when the key is absent.
    QString readString(const QString& section, const QString& key, const QString& def = {}) const;
    // Decimal value; def when absent, 0 when the text is no number.
    int readInteger(const QString& section, const QString& key, int def) const;
    // Keys of a section in file order (empty when the section is missing).
    QStringList keys(const QString& section) const;
    // Every entry of a section, keyed by its lower-case name, values read as
    // readString() does; the first of equal keys wins.
    QHash<QString, QString> sectionValues(const QString& section) const;

    // Replaces an existing key in place, else appends it to its section,
    // else appends a new section at the end.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

private:
    struct Entry {
        QString raw;   // the line as it stands in the file
        QString key;   // empty for lines that are no entry
        QString value; // raw value text after '='
    };
    struct Section {
        QString name;
        QString header; // empty for the lines before the first header
        QList<Entry> entries;
        bool hasHeader = false;
    };
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static const Entry* findEntry(const Section& s, const QString& key);

    QList<Section> sections_;
};

class SettingsFile {
public:
    enum class SaveResult { Written, SkippedReadOnly, Failed };

    explicit SettingsFile(QString path);
    const QString& path() const { return path_; }

    // A file larger than this is no settings file of ours: it reads as empty
    // (a few kilobytes is what ours hold) and is never overwritten.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    // A missing or unreadable file reads as empty.
    IniDocument load() const;
    // True when the file exists and its owner may not write it.
    bool isReadOnly() const;
    // Writes the whole document through a temporary file renamed into place.
    // A read-only file is left alone silently; any other refusal gives Failed
    // with errorText() "Unable to write to <path>".
    SaveResult save(const IniDocument& doc);
    const QString& errorText() const { return error_; }

private:
    QString path_;
    QString error_;
};
