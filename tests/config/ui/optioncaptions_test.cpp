// The captions that describe the option keys are the options dialog's own,
// on the page where the dialog shows them, and cover every key.
#include "config/optioncaptions.h"
#include "config/options.h"
#include "config/optionsfile.h"
#include "config/ui/options.h"
#include "config/credentialstore_double.h"
#include "testutil.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The result is compared with the expected caption, so a widget that is none of the three kinds
// yields a text naming its class. The comparison then fails with a message that tells what was
// found.
QString captionShownBy(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return QStringLiteral("<no caption on %1>").arg(QString::fromLatin1(w->metaObject()->className()));
}

} // namespace

TEST(OptionCaptions, EveryKeyHasTheDialogsCaptionOnItsPage)
{
    // Both key lists are collected as vectors, so the comparison below covers order and number as
    // well as names: a caption out of turn fails just as a missing one does.
    std::vector<QString> keys;
    for (const OptionKey& k : optionsstore::keys())
        keys.push_back(k.key);
    std::vector<QString> described;
    for (const OptionCaption& c : optionCaptions())
        described.push_back(c.key);
    EXPECT_EQ(described, keys);

    QTemporaryDir dir;
    SettingsFile file(dir.filePath(QStringLiteral("mp3quillbeck.ini")));
    MemoryCredentialStore store;
    OptionsDialogHost h;
    h.settings = &file;
    h.credentials = &store;
    TForm2 dialog(h);
    // The page count must match before the loops run, since they index the titles and the pages by
    // number.
    ASSERT_EQ(dialog.pages()->count(), optionPageTitles().size());
    for (int i = 0; i < dialog.pages()->count(); ++i)
        EXPECT_EQ(dialog.pages()->tabText(i), optionPageTitles().at(i));
    for (const OptionCaption& c : optionCaptions()) {
        auto* w = dialog.findChild<QWidget*>(c.captionObject);
        // Stops here on a missing widget, because the next lines dereference it.
        ASSERT_NE(w, nullptr) << c.captionObject.toStdString();
        EXPECT_EQ(captionShownBy(w), c.german) << c.key.toStdString();
        // A caption with the right words on the wrong tab would pass the text check, hence this
        // one.
        EXPECT_TRUE(dialog.pages()->widget(c.page)->isAncestorOf(w)) << c.key.toStdString();
    }
}

// The English pack names most captions; where it has none, the German one
// stays, as the dialog shows it with that pack.
TEST(OptionCaptions, EnglishComesFromTheEnglishPack)
{
    const std::vector<OptionCaptionTexts> english = englishCaptions({QStringLiteral(QUILLBECK_TEST_DATA "/../../share")});
    // Equal sizes let one index serve both lists below.
    ASSERT_EQ(english.size(), optionCaptions().size());
    const struct {
        const char* key;
        const char* page;
        const char* caption;
    } cases[] = {
        {"CheckBox3_Checked", "General", "Run only one copy of the program"},
        {"Edit3_Text", "cddb/freedb", "User name:"},
        {"HotKey1_HotKey", "Shortcuts", "Run rename actions:"},
        {"trenner_Text", "File name format", "Default separator"},
        {"cddbemail_Text", "cddb/freedb", "Email:"}, // not in the pack
    };
    for (const auto& [key, page, caption] : cases) {
        // The search ends at the list's size when the key is unknown, and the assertion after it
        // stops the test before that index is used.
        size_t i = 0;
        while (i < optionCaptions().size() && optionCaptions()[i].key != QLatin1String(key))
            ++i;
        ASSERT_LT(i, english.size()) << key;
        EXPECT_EQ(english[i].page, QString::fromUtf8(page)) << key;
        EXPECT_EQ(english[i].caption, QString::fromUtf8(caption)) << key;
    }
    // Without the pack, German throughout.
    QTemporaryDir empty;
    const std::vector<OptionCaptionTexts> none = englishCaptions({empty.path()});
    // With an empty folder to search, the entry still exists and carries the German caption.
    EXPECT_EQ(none.at(1).caption, optionCaptions().at(1).german);
}
