/*
 * Describes the persisted options in one table of keys and member pointers, and drives reading,
 * writing and text conversion from it. Each entry names a key, the field of Options behind it and
 * its section, and a visitor picks the conversion by the field's type. A new option of a known
 * type needs a field and a table entry, but no change in restore() or save(). The password is the
 * exception: it can be read from the document but is not written there.
 */
#include "config/options.h"

#include "config/cddbservers.h"
#include "config/propertyformat.h"

// Sets the defaults that come from the server list or are not given in the class; the other fields
// keep their initialisers. A key absent from the settings file leaves these values in force.
Options::Options()
    : cddbemail(QStringLiteral("user@example.org")),
      server1(cddbservers::defaultFirstServer()),
      server2(cddbservers::defaultSecondServer()),
      freedbPort(QString::number(cddbservers::kDefaultPort))
{
}

namespace optionsstore {
namespace {

// The type of the member pointer selects the variant alternative, and with it the way the value is
// read and written. The empty section stands for "options"; buildKeys() overwrites it for entries
// stored elsewhere.
template <class T>
OptionKey key(const char* name, T Options::*member)
{
    return {QLatin1String(name), member, QString()};
}

// The key counts from 1 and the array from 0: hotKey(1) gives "HotKey1_HotKey" with index 0. A
// plain int in the variant marks a hot key, while an int field is a member pointer.
OptionKey hotKey(int n)
{
    return {QStringLiteral("HotKey%1_HotKey").arg(n), n - 1, QString()};
}

// The order here is the order of keys() and, within each group of sections, the order of writing.
// The "options" part is 17 entries, nine hot keys and 21 more, 47 in all.
std::vector<OptionKey> buildKeys()
{
    std::vector<OptionKey> k{
        key("achtungschreibschutz_Checked", &Options::achtungschreibschutz),
        key("CheckBox3_Checked", &Options::programOnce),
        key("CheckBox4_Checked", &Options::office97Style),
        key("showpreview_Checked", &Options::showpreview),
        key("sprachenfile_Caption", &Options::sprachenfile),
        key("cddbemail_Text", &Options::cddbemail),
        key("server1_Text", &Options::server1),
        key("anzahlundo_Text", &Options::anzahlundo),
        key("checkversion_Checked", &Options::checkversion),
        key("httpcddb_Checked", &Options::httpcddb),
        key("Edit1_Text", &Options::proxyHost),
        key("Edit2_Text", &Options::proxyPort),
        key("Edit3_Text", &Options::proxyUser),
        key("Edit4_Text", &Options::proxyPassword),
        key("useproxy_Checked", &Options::useproxy),
        key("spaceinfront_Checked", &Options::spaceinfront),
        key("trenner_Text", &Options::trenner),
    };
    for (int n = 1; n <= 9; ++n)
        k.push_back(hotKey(n));
    const std::vector<OptionKey> rest{
        {kListSection, &Options::tagComments, QString()},
        key("showsplash_Checked", &Options::showsplash),
        key("afterrename_Checked", &Options::afterrename),
        key("afterrenamedir_Text", &Options::afterrenamedir),
        key("cddblog_Checked", &Options::cddblog),
        key("use_freedb_Checked", &Options::useFreedb),
        key("server2_Text", &Options::server2),
        key("freedb_port_Text", &Options::freedbPort),
        key("dateiformat_Text", &Options::dateiformat),
        key("only_regged_files_Checked", &Options::onlyReggedFiles),
        key("ColorPickerButton1_SelectionColor", &Options::jolietColor),
        key("JumpToNextFile_Checked", &Options::jumpToNextFile),
        key("lyrcstag_Checked", &Options::lyrcstag),
        key("notshowfulltag_Checked", &Options::notshowfulltag),
        key("CheckBox1_Checked", &Options::undoReadAtStart),
        key("CheckBox2_Checked", &Options::undoDeleteAtExit),
        key("CheckBox5_Checked", &Options::markJoliet),
        key("ifconnected_Checked", &Options::ifconnected),
        key("kontextmenu_Checked", &Options::kontextmenu),
        key("afterrename_onlydirs_Checked", &Options::afterrenameOnlydirs),
        key("zwischenraumwahl_Text", &Options::zwischenraumwahl),
    };
    k.insert(k.end(), rest.begin(), rest.end());
    // Taken by value, as the elements of an initialiser list are const and the section still has
    // to be set.
    for (OptionKey t : {key("id3v2lesen_Checked", &Options::id3v2lesen),
                        key("id3v2schreiben_Text", &Options::id3v2schreiben),
                        key("id3v2version_Text", &Options::id3v2version),
                        key("id3v1schreiben_Text", &Options::id3v1schreiben),
                        key("id3v1zeichensatz_Text", &Options::id3v1zeichensatz),
                        key("tagjournal_Checked", &Options::tagjournal),
                        key("tagvorschau_Checked", &Options::tagPreview)}) {
        t.section = kTagSection;
        k.push_back(t);
    }
    OptionKey folders = key("angelegteordnerentfernen_Checked", &Options::undoRemovesCreatedFolders);
    folders.section = kUndoSection;
    k.push_back(folders);
    return k;
}

// Merges several lambdas into one callable, so that std::visit chooses among them by argument
// type. A variant alternative without a matching lambda does not compile, which shows the places
// to extend for a new field type.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

} // namespace

const std::vector<OptionKey>& keys()
{
    static const std::vector<OptionKey> table = buildKeys();
    return table;
}

QString storedName(const OptionKey& k)
{
    return k.key;
}

const QString& sectionOf(const OptionKey& k)
{
    return k.section.isEmpty() ? kSection : k.section;
}

// Scans the table and ignores case, so "edit1_text" finds Edit1_Text. The pointer leads into the
// static table and stays valid; an unknown name gives nullptr.
const OptionKey* find(const QString& name)
{
    for (const OptionKey& k : keys())
        if (k.key.compare(name, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QString valueText(const Options& o, const OptionKey& k)
{
    return std::visit(Visitor{
        [&](bool Options::*m) { return propertyformat::boolText(o.*m); },
        [&](QString Options::*m) { return o.*m; },
        [&](int Options::*m) { return QString::number(o.*m); },
        [&](QStringList Options::*m) { return (o.*m).join(QLatin1Char('|')); },
        [&](int hot) { return QString::number(o.hotKeys[hot]); },
    }, k.member);
}

// Puts the text into a temporary document with this one key and lets restore() read it, so that
// text from a caller follows the same rules as the file. The other keys are absent there and keep
// their values.
bool setFromText(Options& o, const OptionKey& k, const QString& text)
{
    IniDocument doc;
    doc.writeString(sectionOf(k), k.key, text);
    // Lists are split here because restore() reads them from a section of their own, not from one
    // joined text. "a|b" gives two items; an empty text needs its own case, since split() would
    // return one empty item.
    if (k.isList()) {
        o.*std::get<QStringList Options::*>(k.member) = text.isEmpty() ? QStringList{} : text.split(QLatin1Char('|'));
        return true;
    }
    // Checked before anything is changed, so a refused text leaves o as it was. Case and outer
    // spaces do not matter: " true " passes, "1" does not.
    if (std::holds_alternative<bool Options::*>(k.member)) {
        const QString t = text.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0
            && t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
            return false;
    }
    Options copy = o;
    restore(doc, copy);
    // restore() leaves a password alone when one is already set, so replacing "old" by "new" would
    // have no effect without this direct assignment.
    if (k.key == kPasswordKey)
        copy.proxyPassword = propertyformat::trimText(text);
    o = copy;
    return true;
}

void restore(const IniDocument& doc, Options& o)
{
    using namespace propertyformat;
    for (const OptionKey& k : keys()) {
        std::visit(Visitor{
            [&](bool Options::*m) { readBool(doc, sectionOf(k), k.key, o.*m); },
            [&](QString Options::*m) {
                // A password already present wins over the one in the document. This works only if
                // the caller sets the credential store's value before calling restore().
                if (m == &Options::proxyPassword && !o.proxyPassword.isEmpty())
                    return;
                readText(doc, sectionOf(k), k.key, o.*m);
            },
            [&](int Options::*m) { readInt(doc, sectionOf(k), k.key, o.*m); },
            [&](QStringList Options::*m) { readStringList(doc, kListSection, o.*m); },
            [&](int hot) { readInt(doc, sectionOf(k), k.key, o.hotKeys[hot]); },
        }, k.member);
    }
}

void save(IniDocument& doc, const Options& o)
{
    using namespace propertyformat;
    writeInt(doc, kSection, QStringLiteral("FormVersion"), 0);
    // "Tags" and "Undo" go in before the list section, which is written anew at the
    // end on every save: so a second save writes the same file.
    std::vector<OptionKey> order;
    // Two passes split the table without disturbing the order inside each part: first the entries
    // with a section of their own, then those of "options". The list has an empty section field
    // and so falls into the second part.
    for (const OptionKey& k : keys())
        if (!k.section.isEmpty())
            order.push_back(k);
    for (const OptionKey& k : keys())
        if (k.section.isEmpty())
            order.push_back(k);
    for (const OptionKey& k : order) {
        std::visit(Visitor{
            [&](bool Options::*m) { writeBool(doc, sectionOf(k), k.key, o.*m); },
            [&](QString Options::*m) {
                if (m != &Options::proxyPassword)
                    writeText(doc, sectionOf(k), k.key, o.*m);
            },
            [&](int Options::*m) { writeInt(doc, sectionOf(k), k.key, o.*m); },
            [&](QStringList Options::*m) { writeStringList(doc, kListSection, o.*m); },
            [&](int hot) { writeInt(doc, sectionOf(k), k.key, o.hotKeys[hot]); },
        }, k.member);
    }
    // Skipping the password in the loop is not enough, because a document loaded from disk may
    // still carry the old entry.
    doc.deleteKey(kSection, kPasswordKey);
}

} // namespace optionsstore
