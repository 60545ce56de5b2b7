#pragma once
// Language packs (".qlp"): an initialisation file whose sections are named
// after windows and whose keys name a control and one of its properties
// ("Label1.Caption", "wiegross.BoxItems"). A pack only counts when its
// section "FILEINFO" says "version=2".
//
// Packs come from anywhere, so reading is bounded: an oversized file is not
// read at all, and overlong values are cut.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace langpack {

inline constexpr qint64 kMaxPackBytes = 4 * 1024 * 1024;
inline constexpr int kMaxValueLength = 32 * 1024;

struct Entry {
    QString key;
    QString value; // "|" already turned into line breaks
};

struct LanguagePack {
    // Entries of each window's section in file order, keyed by the lower-case section name.
    QHash<QString, QList<Entry>> sections;
    QList<Entry> section(const QString& window) const { return sections.value(window.toLower()); }
};

// Parses a pack's lines; nothing when "FILEINFO" lacks "version" = "2".
std::optional<LanguagePack> parsePack(const QStringList& lines);
// Reads and parses the file; nothing when it is missing, too large or no
// version 2 pack.
std::optional<LanguagePack> readPack(const QString& path);

// A key split into the control and the property it addresses. The form
// "Parent.Control.Property" addresses Control; four or more parts address
// nothing (an empty control).
struct Target {
    QString control;
    QString property;
};
Target splitKey(const QString& key);

// The comma text of list values: items separated by commas, blanks and
// control characters ending an unquoted item, double quotes around an item
// that holds any of them ("" inside for one quote).
QStringList commaText(const QString& value);

// Whether the property part names one of the list forms.
bool isListProperty(const QString& property);

// The ".qlp" files of a folder, names without the extension, in file-system order.
QStringList packNames(const QString& folder);
// The pack a start argument names: an existing file as it is, else the pack
// of that name (letters' case ignored) in the first of folders that has
// one; the text unchanged when none does.
QString packPathFor(const QString& nameOrPath, const QStringList& folders);

} // namespace langpack

namespace langpack {

// The pack a run starts with: "english.qlp" from the first resource folder
// that has it (any letter case) unless the user's language is German; a
// stored "sprachenfile_Caption" replaces that (empty: none); "-L PATH" on the
// command line replaces both, the last such pair winning.
QString settleStartPath(bool germanUser, const QStringList& resourceFolders, const std::optional<QString>& stored,
                        const std::optional<QString>& given);
// Takes every "-L PATH" pair (any letter case) out of args; the last path, or
// nothing when there was none.
std::optional<QString> takeLanguageOption(QStringList& args);

} // namespace langpack
