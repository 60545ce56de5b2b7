// The English pack we ship covers every window: after applying it no text
// of the built-in German ones is left, but for words that read the same in
// English.
#include "config/credentialstore_double.h"
#include "config/messagetable.h"
#include "config/ui/favorit_form.h"
#include "config/ui/languageservice.h"
#include "config/ui/options.h"
#include "links/ui/aboutbox.h"
#include "links/ui/historyform.h"
#include "mainwindowfixture.h"
#include "rename/ui/renameactionspage.h"
#include "undo/ui/fehlerdlg.h"
#include "undo/ui/preview.h"
#include "undo/ui/renamedlg.h"
#include "undo/ui/undoservices.h"
#include "undo/ui/wiederherstellen.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Takes the texts of the application's windows before and after the English pack is applied and
// reports the ones that stayed as they were. textsOf() maps places to texts, ownWindowChild() and
// kDataControls keep out what is not a caption of that window, and needsTranslation() decides
// whether an unchanged text counts. Both maps must come from the same live windows, because their
// keys contain object addresses. The second test saves under the English pack and opens a new
// window without it, to see that the stored words are independent of the language shown.
const QString kPack = QStringLiteral(QUILLBECK_TEST_DATA "/../../share/English.qlp");

// Texts that are the same in both languages.
const QStringList kSameInEnglish{
    QStringLiteral("OK"), QStringLiteral("Tags"), QStringLiteral("Undo"), QStringLiteral("Shortcuts"),
    QStringLiteral("Play"), QStringLiteral("Pause"), QStringLiteral("Stop"), QStringLiteral("Winamp"),
    QStringLiteral("Tools"), QStringLiteral("Toolbars"), QStringLiteral("Menu"), QStringLiteral("Filterbox"),
    QStringLiteral("Email:"), QStringLiteral("Proxy:"), QStringLiteral("Port:"), QStringLiteral("Album"),
    QStringLiteral("Track"), QStringLiteral("Credit"), QStringLiteral("Mailinglist:"),
    QStringLiteral("(join at the homepage)"), QStringLiteral("Info, Bugs && Greets"), QStringLiteral("Readme"),
    QStringLiteral("History"), QStringLiteral("Ovel's Mp3 Quillbeck"), QStringLiteral("About Ovel's Mp3 Quillbeck"),
    QStringLiteral("Rename"), QStringLiteral("Cancel"), QStringLiteral("Organize Favorites"), QStringLiteral("Favorites"),
    QStringLiteral("Presets"), QStringLiteral("Explorer-Style"), QStringLiteral("List-Style"), QStringLiteral("cddb/freedb"),
    QStringLiteral("Standart"), QStringLiteral("List Style"), QStringLiteral("Winamp Remote"), QStringLiteral("Drives"),
    QStringLiteral("Loadbar"), QStringLiteral("Regular Expression"), QStringLiteral("Ovel's Expression"),
    QStringLiteral("Name -> Tag"), QStringLiteral("Tag -> Name"), QStringLiteral("Info"), QStringLiteral("Lyrics3"),
    QStringLiteral("Genre"), QStringLiteral("Copyright"), QStringLiteral("Version"), QStringLiteral("Ok"),
    QStringLiteral("Author"), QStringLiteral("Infos:"), QStringLiteral("Lyrics:"), QStringLiteral("Timestamp:"),
    QStringLiteral("Song (%S)"), QStringLiteral("Album (%A)"), QStringLiteral("Genre (%G)"), QStringLiteral("Details"),
    QStringLiteral("Details >>"), QStringLiteral("Exit"), QStringLiteral("Index"), QStringLiteral("Version:"),
    QStringLiteral("Encoder:"), QStringLiteral("Expressions:"), QStringLiteral("Standard"), QStringLiteral("in"),
    QStringLiteral("Homepage: -"), QStringLiteral("E-Mail: -"), QStringLiteral("Genre:"), QStringLiteral("ID:"),
    QStringLiteral("Sampler"), QStringLiteral("Name:"),
};

// Decides from the text alone whether it could be German. "&Tags" is reduced to "Tags", found in
// kSameInEnglish and passed over; "&Datei" has a word and is in no list, so it counts.
bool needsTranslation(const QString& text)
{
    // Two letters in a row make a word, so "...", "12" or a lone "%S" do not count. The umlauts
    // have to be listed because A-Z leaves them out: without "ü", "für" would be two single
    // letters and slip through.
    static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]{2,}"));
    const QString bare = QString(text).remove(QLatin1Char('&')).trimmed();
    // The raw text is looked up as well because removing every '&' spoils a caption with a literal
    // one: "Info, Bugs && Greets" becomes "Info, Bugs  Greets" with two blanks, which is not in
    // the list.
    return word.match(bare).hasMatch() && !kSameInEnglish.contains(bare) && !kSameInEnglish.contains(text);
}

// Controls whose texts are data, not captions: paths, counts, host names,
// the genre table, preset names, the version, and the mounted volumes.
const QStringList kDataControls{
    QStringLiteral("Quillbeck/Dirtreedir"), QStringLiteral("Quillbeck/SimpleText"), QStringLiteral("Quillbeck/ComboBox1"),
    QStringLiteral("Quillbeck/tag_album_wahl"), QStringLiteral("Quillbeck/ComboBox4"), QStringLiteral("Form2/ComboBox1"), QStringLiteral("Form2/server1"),
    QStringLiteral("Form2/server2"), QStringLiteral("AboutBox/Version"), QStringLiteral("Form2/id3v1zeichensatz"),
    QStringLiteral("Quillbeck/tagname_dir"), QStringLiteral("Quillbeck/presets_dir"),
};

// Looks at the ancestors of the object between it and the window. The object itself may be a
// nested window; its contents are then left out, and textsOf() takes no more than its tooltip.
bool ownWindowChild(const QObject* o, const QWidget* window)
{
    for (const QObject* p = o->parent(); p && p != window; p = p->parent()) {
        // A dialog parented to the window is a window of its own, and its contents are not this
        // window's. A QMenu is a window to Qt too, but its actions do belong here, hence the
        // exception.
        if (auto* w = qobject_cast<const QWidget*>(p); w && w->isWindow() && !qobject_cast<const QMenu*>(w))
            return false;
        // The volumes' buttons, and the regular-expression rules whose captions hold the syntax they insert.
        if (p->inherits("DriveBar") || p->objectName() == QLatin1String("ruleslist"))
            return false;
    }
    // A tool button shows its action's text, which the pack reaches by the action.
    if (auto* b = qobject_cast<const QToolButton*>(o); b && b->defaultAction())
        return false;
    // The loop above begins at the parent, so the drive bar itself has to be tested separately.
    return !o->inherits("DriveBar");
}

// Every visible text of a window, keyed by where it is.
QMap<QString, QString> textsOf(QWidget* window)
{
    QMap<QString, QString> t;
    const QString w = window->objectName() + QLatin1Char('/');
    t.insert(w + QStringLiteral("title"), window->windowTitle());
    // findChildren() descends through all levels, so it also returns the contents of nested
    // dialogs and Qt's own helper objects; the next test drops both.
    for (QObject* o : window->findChildren<QObject*>()) {
        if (!ownWindowChild(o, window) || o->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The window name is part of the entry, so excluding a control in one window leaves a
        // control of the same name in another window under test.
        if (kDataControls.contains(w + o->objectName()))
            continue;
        // Objects without a name show up by class, as in "Quillbeck/(QLabel)", so that a failure
        // still gives a hint where to look.
        const QString at = w + (o->objectName().isEmpty() ? QStringLiteral("(%1)").arg(QLatin1String(o->metaObject()->className())) : o->objectName());
        // The address after '@' keeps objects with equal names, or none, from overwriting each
        // other in the map. The test cuts it off again for the report. Empty texts are not stored.
        const auto add = [&](const char* what, const QString& text) {
            if (!text.isEmpty())
                t.insert(at + QLatin1Char('.') + QLatin1String(what) + QLatin1Char('@') + QString::number(quintptr(o), 16), text);
        };
        if (auto* a = qobject_cast<QAction*>(o)) {
            // The action of a submenu carries the menu's title, which the QMenu branch reads, so
            // it would be listed twice.
            if (!a->isSeparator() && !a->menu()) {
                add("Caption", a->text());
                // Without a tooltip of its own an action returns one made from its text, so a
                // tooltip equal to the caption without '&' is no separate hint.
                if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
                    add("Hint", a->toolTip());
            }
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            add("Caption", m->title());
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            add("Caption", b->text());
            add("Hint", b->toolTip());
        } else if (auto* l = qobject_cast<QLabel*>(o)) {
            // Just labels that are set to rich text and also start with a tag are skipped. A label
            // on automatic format that starts with "<b>" is still read.
            if (l->textFormat() != Qt::RichText || !l->text().startsWith(QLatin1Char('<')))
                add("Caption", l->text());
            add("Hint", l->toolTip());
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            add("Caption", g->title());
        } else if (auto* c = qobject_cast<QComboBox*>(o)) {
            QStringList items;
            for (int i = 0; i < c->count(); ++i)
                items << c->itemText(i);
            // The items form one text, so the box counts as translated as soon as a single item
            // differs from before.
            add("BoxItems", items.join(QLatin1Char(',')));
            add("Hint", c->toolTip());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
            // The page name is part of the key because all tabs share the address of the one tab
            // widget. The temporary behind qPrintable() lives until add() has returned.
            for (int i = 0; i < tabs->count(); ++i)
                add(qPrintable(tabs->widget(i)->objectName() + QStringLiteral(".Caption")), tabs->tabText(i));
        } else if (auto* widget = qobject_cast<QWidget*>(o)) {
            // This has to be the last branch: buttons, labels, boxes and menus are widgets too and
            // would end up here without their captions.
            add("Hint", widget->toolTip());
        }
    }
    return t;
}

} // namespace

class EnglishPack : public MainWindowFixture {};

TEST_F(EnglishPack, LeavesNoGermanTextOnAnyWindow)
{
    // A wrong path is reported as such here, before apply() can fail because of it.
    ASSERT_TRUE(QFileInfo::exists(kPack)) << kPack.toStdString();
    auto main = open(music);
    // The host only holds pointers to the file and the store, so both are declared before form2
    // and are destroyed after it.
    SettingsFile file(ini());
    MemoryCredentialStore store;
    OptionsDialogHost host;
    host.settings = &file;
    host.credentials = &store;
    TForm2 form2(host);
    TAboutBox about;
    Thistory_form viewer;
    TFavorits favourites({&file, {}, {}, {}});
    QList<QWidget*> windows{main.get(), &form2, &about, &viewer, &favourites};
    for (QWidget* w : std::initializer_list<QWidget*>{&main->undo().preview(), &main->undo().errorDialog(),
                                                      &main->undo().restoreDialog(), &main->undo().renameDialog()})
        windows << w;
    // These are looked up by object name, and one that the main window has not created is passed
    // over without a failure.
    for (const char* name : {"Form5", "Form7", "Form6"})
        if (auto* w = main->findChild<QWidget*>(QString::fromLatin1(name)))
            windows << w;

    // Must be taken before apply(), while the built-in texts are still showing.
    QMap<QString, QString> before;
    for (QWidget* w : windows)
        before.insert(textsOf(w));
    LanguageService languages;
    // The messages are not texts of a control, so apply() hands them over through this sink; it
    // has to be set first, or the message check below would still find the defaults.
    languages.setMessageSink(main.get(), [&](const QStringList& texts) { main->setMessages(texts); });
    languages.setPath(kPack);
    // An empty string means success; comparing with it prints the error text when the pack cannot
    // be applied.
    ASSERT_EQ(languages.apply(windows), QString());

    QStringList left;
    for (QWidget* w : windows) {
        const QMap<QString, QString> after = textsOf(w);
        // A key that appears only after the switch has no earlier value, and value() gives an
        // empty string for it, so it does not count as left over.
        for (auto it = after.begin(); it != after.end(); ++it)
            if (before.value(it.key()) == it.value() && needsTranslation(it.value()))
                left << it.key().section(QLatin1Char('@'), 0, 0) + QStringLiteral(" = ") + it.value();
    }
    // Messages are compared with the defaults by index, as they have no widget to be found by.
    for (int i = 0; i < msg::Count; ++i)
        if (main->message(i) == defaultMessages().at(i) && needsTranslation(main->message(i)))
            left << QStringLiteral("StrHolder1[%1] = %2").arg(i).arg(main->message(i));
    left.sort();
    EXPECT_TRUE(left.isEmpty()) << left.size() << " texts left:\n" << left.join(QLatin1Char('\n')).toStdString();
    // An empty message would pass the loop above, so one is checked for its exact wording,
    // trailing blank included.
    EXPECT_EQ(main->message(msg::Beispiel), QStringLiteral("Example: "));
}

// A fixed item chosen in an editable fill box is stored as its German word:
// the next German run picks the same item, and the action keeps its meaning.
TEST_F(EnglishPack, ChosenFillItemsKeepTheirMeaningAfterALanguageSwitch)
{
    {
        // The block destroys the first window before the settings are read and the second one
        // opens.
        auto main = open(music);
        LanguageService languages;
        languages.setPath(kPack);
        ASSERT_EQ(languages.apply({main.get()}), QString());
        auto* wasentfernen = main->findChild<QComboBox*>(QStringLiteral("wasentfernen"));
        auto* inwasandern = main->findChild<QComboBox*>(QStringLiteral("inwasandern"));
        ASSERT_TRUE(wasentfernen && inwasandern);
        // Chosen by index, since the item's text now depends on the pack.
        wasentfernen->setCurrentIndex(0);
        inwasandern->setCurrentIndex(0);
        ASSERT_EQ(wasentfernen->currentText(), QStringLiteral("Underscores"));
        ASSERT_EQ(inwasandern->currentText(), QStringLiteral("Spaces"));
        main->saveparam();
    }
    // The box shows "Underscores", but the file must hold "Unterstriche"; an English word would
    // match no item in a German run.
    const QString stored = QString::fromUtf8(testutil::readAll(ini()));
    EXPECT_TRUE(stored.contains(QStringLiteral("wasentfernen_Text=Unterstriche"))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("inwasandern_Text=Leerzeichen"))) << stored.toStdString();

    // No pack is applied to this window, so its boxes hold the built-in German items.
    auto main = open(music);
    auto* page = main->findChild<RenameActionsPage*>();
    ASSERT_TRUE(page);
    EXPECT_EQ(main->findChild<QComboBox*>(QStringLiteral("wasentfernen"))->currentText(), QStringLiteral("Unterstriche"));
    // The rename works with the character the item stands for, not with its caption:
    // "Unterstriche" has to arrive as "_" and "Leerzeichen" as a single blank.
    EXPECT_EQ(page->settings().wasentfernen, QStringLiteral("_"));
    EXPECT_EQ(page->settings().inwasandern, QStringLiteral(" "));
}
