/*
 * Moves single control values and string lists between C++ variables and an IniDocument. The
 * scalar readers take the caller's variable by reference, so whatever it holds beforehand serves
 * as the default. Texts are trimmed both when written and when read, whereas list items pass
 * through untouched. A list depends on its Count key: without a positive one no item is looked at.
 */
#include "config/propertyformat.h"

namespace propertyformat {
namespace {
const QString kCount = QStringLiteral("Count");
constexpr int kMaxListItems = 100000;

// Everything up to the space, plus DEL. A no-break space (0xA0) lies outside and is kept.
bool isTrimmed(QChar c)
{
    return c.unicode() <= 0x20 || c.unicode() == 0x7F;
}
} // namespace

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString trimText(const QString& text)
{
    // b and e close in from both ends; a text of blanks alone ends with b == e and gives an empty
    // string.
    qsizetype b = 0, e = text.size();
    while (b < e && isTrimmed(text.at(b)))
        ++b;
    while (e > b && isTrimmed(text.at(e - 1)))
        --e;
    return text.mid(b, e - b);
}

void readBool(const IniDocument& doc, const QString& section, const QString& key, bool& value)
{
    if (!doc.hasKey(section, key))
        return;
    const QString t = doc.readString(section, key);
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        value = true;
    else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        value = false;
}

void readInt(const IniDocument& doc, const QString& section, const QString& key, int& value)
{
    // The present value goes in as the fallback, which is what keeps it when the key is absent.
    value = doc.readInteger(section, key, value);
}

void readText(const IniDocument& doc, const QString& section, const QString& key, QString& value)
{
    if (doc.hasKey(section, key))
        value = trimText(doc.readString(section, key));
}

void writeBool(IniDocument& doc, const QString& section, const QString& key, bool value)
{
    doc.writeString(section, key, boolText(value));
}

void writeInt(IniDocument& doc, const QString& section, const QString& key, int value)
{
    doc.writeInteger(section, key, value);
}

void writeText(IniDocument& doc, const QString& section, const QString& key, const QString& value)
{
    doc.writeString(section, key, trimText(value));
}

void readStringList(const IniDocument& doc, const QString& section, QStringList& list)
{
    if (!doc.hasKey(section, kCount))
        return;
    const int count = doc.readInteger(section, kCount, 0);
    if (count <= 0)
        return;
    // A damaged Count must not make us build millions of empty items.
    const int bounded = std::min(count, kMaxListItems);
    // The lookups below ask for "item0" where writeStringList writes "Item0", so they rely on this
    // hash having its keys in lower case.
    const QHash<QString, QString> values = doc.sectionValues(section);
    QStringList items;
    items.reserve(bounded);
    for (int i = 0; i < bounded; ++i)
        items.append(values.value(QStringLiteral("item%1").arg(i)));
    // Assigned once all items are gathered, so the early returns leave the caller's list whole.
    list = items;
}

void writeStringList(IniDocument& doc, const QString& section, const QStringList& list)
{
    // Erasing first removes the tail of a longer list: going from five items to two would
    // otherwise leave Item2 to Item4 behind.
    doc.eraseSection(section);
    if (list.isEmpty())
        return;
    doc.writeInteger(section, kCount, int(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i)
        doc.writeString(section, QStringLiteral("Item%1").arg(i), list.at(i));
}

} // namespace propertyformat
