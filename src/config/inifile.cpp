/*
 * Keeps a settings file as a list of sections, each with its lines in order, and looks up, changes
 * and writes back entries in it. Each line is stored as it was read beside its parsed key and
 * value, so lines that are not changed come out exactly as they went in. Lookups go through
 * findSection() and findEntry(), which take the first match without regard to case. SettingsFile
 * loads such a document from disk and saves it, refusing files that are read-only or over the size
 * limit.
 */
#include "config/inifile.h"

#include "config/textfile.h"

#include <QFileInfo>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

QString unquote(const QString& s)
{
    // A lone quote character is its own first and last character, so the length check keeps it as
    // text.
    if (s.size() >= 2) {
        const QChar first = s.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && s.back() == first)
            return s.mid(1, s.size() - 2);
    }
    return s;
}

// Text after the first "]" is ignored: " [ Main ] x" names the section "Main". A line with "[" but
// no "]" is no header and is kept as an ordinary line.
bool parseHeader(const QString& line, QString* name)
{
    const QString t = trimBlanks(line);
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = trimBlanks(t.mid(1, close - 1));
    return true;
}

// A value must stay on its line: line breaks would start new entries.
QString oneLine(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

} // namespace

IniDocument IniDocument::fromLines(const QStringList& lines)
{
    IniDocument doc;
    // This section without a header takes the lines before the first "[section]", and it makes
    // sections_.back() valid from the first line on.
    doc.sections_.append(Section{});
    for (const QString& line : lines) {
        QString name;
        if (parseHeader(line, &name)) {
            doc.sections_.append(Section{name, line, {}, true});
            continue;
        }
        Entry e{line, {}, {}};
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line that starts with "=" has no key. It is kept with an empty key, which lookups skip
        // but toLines() still writes.
        if (eq > 0) {
            e.key = trimBlanks(line.left(eq));
            e.value = line.mid(eq + 1);
        }
        doc.sections_.back().entries.append(e);
    }
    return doc;
}

QStringList IniDocument::toLines() const
{
    QStringList out;
    for (const Section& s : sections_) {
        if (s.hasHeader)
            out.append(s.header);
        for (const Entry& e : s.entries)
            out.append(e.raw);
    }
    return out;
}

const IniDocument::Section* IniDocument::findSection(const QString& name) const
{
    // Only the first of several sections with the same name is seen by reads and writes. The
    // section without a header is never found, not even by an empty name.
    for (const Section& s : sections_)
        if (s.hasHeader && s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

IniDocument::Section* IniDocument::findSection(const QString& name)
{
    // The cast only takes back the const added for sharing the search; the object itself is not
    // const here.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

const IniDocument::Entry* IniDocument::findEntry(const Section& s, const QString& key)
{
    for (const Entry& e : s.entries)
        if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

bool IniDocument::hasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniDocument::hasKey(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    return s && findEntry(*s, key);
}

namespace {
QString valueOf(const QString& raw)
{
    // The order matters: blanks inside the quotes survive because trimming comes first, and the
    // limit counts the text without its quotes.
    return unquote(trimBlanks(raw)).left(IniDocument::kMaxValueLength);
}
} // namespace

QString IniDocument::readString(const QString& section, const QString& key, const QString& def) const
{
    const Section* s = findSection(section);
    const Entry* e = s ? findEntry(*s, key) : nullptr;
    return e ? valueOf(e->value) : def;
}

QHash<QString, QString> IniDocument::sectionValues(const QString& section) const
{
    QHash<QString, QString> out;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                {
                const QString k = e.key.toLower();
                // Keeping the first of equal keys gives the same answer as findEntry(), where
                // QHash::insert alone would keep the last.
                if (!out.contains(k))
                    out.insert(k, valueOf(e.value));
            }
    return out;
}

int IniDocument::readInteger(const QString& section, const QString& key, int def) const
{
    // readString() cannot tell an absent key from an empty value, so presence is checked first: an
    // absent key gives def, an empty value gives 0.
    if (!hasKey(section, key))
        return def;
    bool ok = false;
    const int v = readString(section, key).trimmed().toInt(&ok);
    return ok ? v : 0;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList out;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                out.append(e.key);
    return out;
}

void IniDocument::writeString(const QString& section, const QString& key, const QString& value)
{
    const QString v = oneLine(value);
    // The line is rebuilt as "key=value", so a replaced entry takes the caller's spelling of the
    // key and loses blanks around "=".
    const Entry fresh{key + QLatin1Char('=') + v, key, v};
    Section* s = findSection(section);
    if (!s) {
        sections_.append(Section{section, QLatin1Char('[') + section + QLatin1Char(']'), {fresh}, true});
        return;
    }
    // Tracks the last line that holds a key, so that a new entry goes before trailing blank or
    // comment lines. With "a=1", "b=2" and an empty line it ends at 1 and the entry is inserted at
    // 2; with no keys at all it stays -1 and the entry goes right below the header.
    qsizetype lastEntry = -1;
    for (qsizetype i = 0; i < s->entries.size(); ++i) {
        Entry& e = s->entries[i];
        if (e.key.isEmpty())
            continue;
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e = fresh;
            return;
        }
        lastEntry = i;
    }
    s->entries.insert(lastEntry + 1, fresh);
}

void IniDocument::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniDocument::deleteKey(const QString& section, const QString& key)
{
    // Removes repeated entries of the key too, or a later one would come into view once the first
    // is gone. Only the first section of that name is searched.
    if (Section* s = findSection(section))
        s->entries.removeIf([&](const Entry& e) {
            return !e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0;
        });
}

void IniDocument::eraseSection(const QString& section)
{
    // Unlike the other methods this takes out all sections of the name, along with the lines in
    // them that are no entries.
    sections_.removeIf([&](const Section& s) {
        return s.hasHeader && s.name.compare(section, Qt::CaseInsensitive) == 0;
    });
}

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

IniDocument SettingsFile::load() const
{
    // A settings file is a few kilobytes; one far larger is read no further
    // than the bound, and never written back (see save), so nothing of it is lost.
    QString error;
    // The error text is dropped, so the caller cannot tell a missing file from an empty one.
    return IniDocument::fromLines(textfile::readLinesLimited(path_, kMaxBytes, error));
}

bool SettingsFile::isReadOnly() const
{
    const QFileInfo info(path_);
    return info.exists() && !(info.permissions() & QFileDevice::WriteOwner);
}

SettingsFile::SaveResult SettingsFile::save(const IniDocument& doc)
{
    // Clears the text of an earlier failure, since a skipped or successful save sets none.
    error_.clear();
    if (isReadOnly())
        return SaveResult::SkippedReadOnly;
    // QFileInfo gives size 0 for a missing file, so a first save passes this check.
    if (QFileInfo(path_).size() > kMaxBytes) {
        error_ = QStringLiteral("Unable to write to %1: it is larger than %2 bytes and was not read whole")
                     .arg(path_)
                     .arg(kMaxBytes);
        return SaveResult::Failed;
    }
    // A non-empty result is an error text; it is replaced by the message below.
    if (!textfile::writeLinesAtomic(path_, doc.toLines()).isEmpty()) {
        error_ = QStringLiteral("Unable to write to %1").arg(path_);
        return SaveResult::Failed;
    }
    return SaveResult::Written;
}
