#pragma once
// How a persisted control property is written and read back: Booleans as
// "True"/"False", integers in decimal, texts trimmed, string lists in a
// section of their own. A key that is absent leaves the value as it is.
#include "config/inifile.h"

namespace propertyformat {

QString boolText(bool value);
// Leading and trailing blanks and control characters removed.
QString trimText(const QString& text);

// "True"/"False" without regard to case; any other text leaves value.
void readBool(const IniDocument& doc, const QString& section, const QString& key, bool& value);
// A text that is no number gives 0.
void readInt(const IniDocument& doc, const QString& section, const QString& key, int& value);
void readText(const IniDocument& doc, const QString& section, const QString& key, QString& value);

void writeBool(IniDocument& doc, const QString& section, const QString& key, bool value);
void writeInt(IniDocument& doc, const QString& section, const QString& key, int value);
void writeText(IniDocument& doc, const QString& section, const QString& key, const QString& value);

// A list lives in its own section with "Count" and "Item0".."ItemN-1".
// Reading a missing section or a Count <= 0 leaves list unchanged; a missing
// item reads empty. Writing erases the section and writes it only for a
// non-empty list.
void readStringList(const IniDocument& doc, const QString& section, QStringList& list);
void writeStringList(IniDocument& doc, const QString& section, const QStringList& list);

} // namespace propertyformat
