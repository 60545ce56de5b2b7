/*
 * Converts the album presets between a list of records and numbered keys in one section of the
 * settings document. Reading and writing walk the same field table, so both agree on the key
 * names.
 */
#include "config/name2tag.h"

#include <array>

namespace name2tagstore {
namespace {

struct Field {
    const char* prefix;
    QString Tname2tagrec::*member;
};

// The prefixes are part of the stored format. The index follows directly, which is why two of them
// end in an underscore: dir1_0 stays distinct from a prefix dir with index 10.
constexpr std::array<Field, 10> kFields{{
    {"name", &Tname2tagrec::name},
    {"dir1_", &Tname2tagrec::dir1},
    {"dir2_", &Tname2tagrec::dir2},
    {"filename", &Tname2tagrec::filename},
    {"tagtitel", &Tname2tagrec::tagtitel},
    {"tagartist", &Tname2tagrec::tagartist},
    {"tagcomment", &Tname2tagrec::tagcomment},
    {"tagtrack", &Tname2tagrec::tagtrack},
    {"tagalbum", &Tname2tagrec::tagalbum},
    {"tagyear", &Tname2tagrec::tagyear},
}};

QString keyOf(const Field& f, qsizetype index)
{
    return QLatin1String(f.prefix) + QString::number(index);
}

const QString kCount = QStringLiteral("Anzahl");
constexpr int kMaxPresets = 10000;

} // namespace

Tname2tag builtInPresets()
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    return {
        {s("Normal Album"), {}, s("%K-%A (%J)"), s("%N %S"), s("%S"), s("%K"), s("Track %N"), s("%N"), s("%A"), s("%J")},
        {s("Sampler/Compilation"), {}, s("%A (%J)"), s("%N %K-%S"), s("%S"), s("%K"), s("Track %N"), s("%N"), s("%A"), s("%J")},
    };
}

Tname2tag read(const IniDocument& doc)
{
    if (!doc.hasSection(kSection))
        return builtInPresets();
    const QHash<QString, QString> values = doc.sectionValues(kSection);
    bool ok = false;
    // A missing or non-numeric count leaves ok false and yields an empty list, not the built-in
    // presets. A count of -3 becomes 0 and 20000 becomes 10000.
    const int count = std::clamp(values.value(kCount.toLower()).trimmed().toInt(&ok), 0, kMaxPresets);
    Tname2tag presets;
    for (int i = 0; ok && i < count; ++i) {
        Tname2tagrec rec;
        for (const Field& f : kFields)
            rec.*f.member = values.value(keyOf(f, i).toLower());
        presets.append(rec);
    }
    return presets;
}

void write(IniDocument& doc, const Tname2tag& presets)
{
    // Without the erase, going from three presets to two would leave name2 and its siblings
    // behind.
    doc.eraseSection(kSection);
    doc.writeInteger(kSection, kCount, int(presets.size()));
    for (qsizetype i = 0; i < presets.size(); ++i)
        for (const Field& f : kFields)
            doc.writeString(kSection, keyOf(f, i), presets.at(i).*f.member);
}

} // namespace name2tagstore
