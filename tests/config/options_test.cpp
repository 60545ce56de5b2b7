/*
 * Exercises loading and saving of Options through OptionsFile, with a settings file in a temporary
 * folder and a credential store held in memory. The tests put raw bytes in the file or save an
 * Options value, then check the parsed fields, the keys on disk and what reached the store. The
 * proxy password takes its own path: saving hands it to the store, and loading prefers the stored
 * one over a value in the file. The test of the list rules skips the file and calls
 * optionsstore::restore on a document.
 */
#include "config/optionsfile.h"
#include "config/propertyformat.h"
#include "credentialstore_double.h"
#include "testutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order of the members matters: file needs the path from dir, and options is given file and
// store, so both must exist before it. dir is destroyed last and removes the folder with the
// settings file.
struct Fixture {
    QTemporaryDir dir;
    SettingsFile file{dir.filePath(QStringLiteral("mp3quillbeck.ini"))};
    MemoryCredentialStore store;
    OptionsFile options{file, store};

    void write(const QByteArray& text) { testutil::writeAll(file.path(), text); }
    // Loads the file again on each call, so it shows what is on disk and not what a test holds in
    // memory. The default <absent> tells a missing key from one with an empty value.
    QString value(const QString& key) const { return file.load().readString(QStringLiteral("options"), key, QStringLiteral("<absent>")); }
};

} // namespace

TEST(Options, FirstSaveWritesTheCompleteSectionInOrderWithoutThePassword)
{
    Fixture f;
    // Nothing has been written yet, so this gives the defaults, and the save below has to write
    // them out in full.
    Options o = f.options.load();
    o.proxyPassword = QStringLiteral("secret");
    ASSERT_EQ(f.options.save(o), SettingsFile::SaveResult::Written);

    const IniDocument d = f.file.load();
    // The settings file format's keys, in its order: every key but the password.
    const char* const expected[] = {
        "FormVersion",         "achtungschreibschutz_Checked", "CheckBox3_Checked",
        "CheckBox4_Checked",   "showpreview_Checked",          "sprachenfile_Caption",
        "cddbemail_Text",      "server1_Text",                 "anzahlundo_Text",
        "checkversion_Checked", "httpcddb_Checked",            "Edit1_Text",
        "Edit2_Text",          "Edit3_Text",                   "useproxy_Checked",
        "spaceinfront_Checked", "trenner_Text",                "HotKey1_HotKey",
        "HotKey2_HotKey",      "HotKey3_HotKey",               "HotKey4_HotKey",
        "HotKey5_HotKey",      "HotKey6_HotKey",               "HotKey7_HotKey",
        "HotKey8_HotKey",      "HotKey9_HotKey",               "showsplash_Checked",
        "afterrename_Checked", "afterrenamedir_Text",          "cddblog_Checked",
        "use_freedb_Checked",  "server2_Text",                 "freedb_port_Text",
        "dateiformat_Text",    "only_regged_files_Checked",    "ColorPickerButton1_SelectionColor",
        "JumpToNextFile_Checked", "lyrcstag_Checked",          "notshowfulltag_Checked",
        "CheckBox1_Checked",   "CheckBox2_Checked",            "CheckBox5_Checked",
        "ifconnected_Checked", "kontextmenu_Checked",          "afterrename_onlydirs_Checked",
        "zwischenraumwahl_Text",
    };
    // Both key lists are joined into one string, so a single comparison catches a missing key, an
    // extra key and a wrong order.
    std::string pinned;
    for (const char* key : expected)
        pinned += std::string(pinned.empty() ? "" : " ") + key;
    EXPECT_EQ(d.keys(QStringLiteral("options")).join(QLatin1Char(' ')).toStdString(), pinned);
    // The tag format options keep to a section of their own.
    EXPECT_EQ(d.keys(optionsstore::kTagSection),
              (QStringList{QStringLiteral("id3v2lesen_Checked"), QStringLiteral("id3v2schreiben_Text"),
                           QStringLiteral("id3v2version_Text"), QStringLiteral("id3v1schreiben_Text"),
                           QStringLiteral("id3v1zeichensatz_Text"),
                           QStringLiteral("tagjournal_Checked"), QStringLiteral("tagvorschau_Checked")}));
    EXPECT_EQ(d.keys(optionsstore::kUndoSection), QStringList{QStringLiteral("angelegteordnerentfernen_Checked")});
    // New tags in Unicode by default, as version 2.3.
    EXPECT_EQ(d.readString(optionsstore::kTagSection, QStringLiteral("id3v2schreiben_Text")), QStringLiteral("immer"));
    EXPECT_EQ(d.readString(optionsstore::kTagSection, QStringLiteral("id3v2version_Text")), QStringLiteral("v2.3"));
    // Searches the raw bytes of the whole file, so the password would be found under whatever key
    // or section it was written.
    EXPECT_FALSE(testutil::readAll(f.file.path()).contains("secret"));
    EXPECT_FALSE(d.hasSection(optionsstore::kListSection)); // empty list, no section
    EXPECT_EQ(f.store.value, QStringLiteral("secret"));
    EXPECT_EQ(f.value(QStringLiteral("freedb_port_Text")), QStringLiteral("8880"));
    EXPECT_EQ(f.value(QStringLiteral("anzahlundo_Text")), QStringLiteral("6"));
    EXPECT_EQ(f.value(QStringLiteral("ColorPickerButton1_SelectionColor")), QStringLiteral("255"));
}

TEST(Options, ValuesAreReadByTheirFormat)
{
    Fixture f;
    // The section and trenner_text differ in case from what a save writes, yet both must be found.
    // Reading also has to strip the blanks around the dash, the quotes around 16711680, and the
    // tab and control character around the last value.
    f.write("[OPTIONS]\r\n"
            "trenner_text= - \r\n"
            "showsplash_Checked=true\r\n"
            "showpreview_Checked=FALSE\r\n"
            "CheckBox3_Checked=yes\r\n"         // neither True nor False: unchanged
            "HotKey1_HotKey=16449\r\n"
            "HotKey2_HotKey=abc\r\n"            // no number: 0
            "ColorPickerButton1_SelectionColor=\"16711680\"\r\n"
            "dateiformat_Text=\t%N - %S\x01\r\n");
    const Options o = f.options.load();
    EXPECT_EQ(o.trenner, QStringLiteral("-"));
    EXPECT_TRUE(o.showsplash);
    EXPECT_FALSE(o.showpreview);
    EXPECT_TRUE(o.programOnce);
    EXPECT_EQ(o.hotKeys[0], 16449);
    EXPECT_EQ(o.hotKeys[1], 0);
    EXPECT_EQ(o.jolietColor, 16711680);
    EXPECT_EQ(o.dateiformat, QStringLiteral("%N - %S"));
    EXPECT_EQ(o.anzahlundo, QStringLiteral("6")); // absent: default
}

TEST(Options, TagCommentListFollowsTheStringListRules)
{
    struct Case {
        QByteArray section;
        QStringList expected;
    };
    const QStringList builtIn{QStringLiteral("kept")};
    // Count decides, not the items present: Count=3 with two items gives a third, empty entry. A
    // count that is 0, negative or missing keeps the list that was in Options before, even when
    // Item0 is there.
    const Case cases[] = {
        {"[options.ListBox2_Items]\r\nCount=3\r\nItem0=a\r\nItem1=b\r\n", {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {"[options.ListBox2_Items]\r\nCount=0\r\nItem0=a\r\n", builtIn},
        {"[options.ListBox2_Items]\r\nCount=-2\r\n", builtIn},
        {"[options.ListBox2_Items]\r\nItem0=a\r\n", builtIn},
        {"", builtIn},
    };
    for (const Case& c : cases) {
        // Splitting leaves an empty last line after the final line break, and the empty case
        // becomes one empty line. Neither may disturb the result.
        IniDocument d = IniDocument::fromLines(QString::fromUtf8(c.section).split(QStringLiteral("\r\n")));
        Options o;
        o.tagComments = builtIn;
        optionsstore::restore(d, o);
        EXPECT_EQ(o.tagComments, c.expected) << c.section.constData();
    }
}

TEST(Options, ListIsErasedBeforeWritingAndEmptyListLeavesNoSection)
{
    Fixture f;
    f.write("[options.ListBox2_Items]\r\nCount=3\r\nItem0=a\r\nItem1=b\r\nItem2=c\r\n");
    Options o = f.options.load();
    o.tagComments = {QStringLiteral("x")};
    f.options.save(o);
    IniDocument d = f.file.load();
    // The old list had three items. If Item1 and Item2 stayed behind, they would turn up again as
    // entries once Count grew.
    EXPECT_EQ(d.keys(optionsstore::kListSection), (QStringList{QStringLiteral("Count"), QStringLiteral("Item0")}));
    o.tagComments.clear();
    f.options.save(o);
    EXPECT_FALSE(f.file.load().hasSection(optionsstore::kListSection));
}

TEST(Options, SaveAndRestoreRoundTripAndRepeatsByteForByte)
{
    Fixture f;
    Options o;
    // The blanks around the dash do not survive: " - " is saved here and "-" is expected after
    // loading.
    o.trenner = QStringLiteral(" - ");
    o.achtungschreibschutz = true;
    o.hotKeys[8] = 8257;
    o.tagComments = {QStringLiteral("Live"), QStringLiteral("Bootleg")};
    f.options.save(o);
    const QByteArray first = testutil::readAll(f.file.path());
    const Options back = f.options.load();
    EXPECT_EQ(back.trenner, QStringLiteral("-"));
    EXPECT_TRUE(back.achtungschreibschutz);
    EXPECT_EQ(back.hotKeys[8], 8257);
    EXPECT_EQ(back.tagComments, o.tagComments);
    // This saves the trimmed "-", yet the bytes must equal those of the first save, which was
    // given " - ". So the blanks have to be dropped on writing too, or the file would change with
    // the second save.
    f.options.save(back);
    EXPECT_EQ(testutil::readAll(f.file.path()), first);
}

TEST(Options, OldPasswordInTheFileMovesToTheCredentialStore)
{
    Fixture f;
    f.write("[options]\r\nEdit4_Text=hunter2\r\n");
    Options o = f.options.load();
    EXPECT_EQ(o.proxyPassword, QStringLiteral("hunter2"));
    // After this save the key is gone from the file, so the load at the end can get the password
    // only from the store.
    f.options.save(o);
    EXPECT_EQ(f.value(optionsstore::kPasswordKey), QStringLiteral("<absent>"));
    EXPECT_EQ(f.store.value, QStringLiteral("hunter2"));
    EXPECT_EQ(f.options.load().proxyPassword, QStringLiteral("hunter2"));
}

TEST(Options, StoredPasswordWinsOverALeftoverFileValue)
{
    Fixture f;
    // Set by hand, as if an earlier save had stored a password. With a value in both places, the
    // one in the file must lose.
    f.store.has = true;
    f.store.value = QStringLiteral("fromstore");
    f.write("[options]\r\nEdit4_Text=stale\r\n");
    EXPECT_EQ(f.options.load().proxyPassword, QStringLiteral("fromstore"));
}

TEST(Options, WithoutAStoreThePasswordIsNotKeptAndTheUserIsToldOnce)
{
    Fixture f;
    f.store.available = false;
    Options o;
    o.proxyPassword = QStringLiteral("secret");
    f.options.save(o);
    // Taking the notice must also clear it, and the second save, which cannot store the password
    // either, must not raise it again. Otherwise the user would see the same message with each
    // save.
    EXPECT_FALSE(f.options.takeNotice().isEmpty());
    f.options.save(o);
    EXPECT_TRUE(f.options.takeNotice().isEmpty());
    EXPECT_FALSE(testutil::readAll(f.file.path()).contains("secret"));
    EXPECT_TRUE(f.options.load().proxyPassword.isEmpty());
}

TEST(Options, ReadOnlyFileIsLeftAloneByTheOptionsStore)
{
    Fixture f;
    f.write("[options]\r\ntrenner_Text=+\r\n");
    // The folder stays writable, so replacing the file by a rename would still work on Unix. It is
    // the mode of the file itself that the save has to respect.
    QFile::setPermissions(f.file.path(), QFileDevice::ReadOwner);
    const QByteArray before = testutil::readAll(f.file.path());
    Options o;
    o.proxyPassword = QStringLiteral("p");
    EXPECT_EQ(f.options.save(o), SettingsFile::SaveResult::SkippedReadOnly);
    EXPECT_EQ(testutil::readAll(f.file.path()), before);
    // A skipped save changes neither place: the password must not reach the store while the other
    // options stay unsaved.
    EXPECT_EQ(f.store.writes, 0);
}
