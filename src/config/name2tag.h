#pragma once
// Album presets of name to tag: ten patterns per preset, kept in the section
// "name2tag" of the settings file.
#include "config/inifile.h"

#include <QList>
#include <QString>

struct Tname2tagrec {
    QString name;
    QString dir1;
    QString dir2;
    QString filename;
    QString tagtitel;
    QString tagartist;
    QString tagcomment;
    QString tagtrack;
    QString tagalbum;
    QString tagyear;
    bool operator==(const Tname2tagrec&) const = default;
};
using Tname2tag = QList<Tname2tagrec>;

namespace name2tagstore {

inline const QString kSection = QStringLiteral("name2tag");

// The two presets that stand when the section is missing.
Tname2tag builtInPresets();
Tname2tag read(const IniDocument& doc);
// Erases the section, then writes "Anzahl" and ten keys per preset.
void write(IniDocument& doc, const Tname2tag& presets);

} // namespace name2tagstore
