// Writing on the page "Name -> Tag" against a stand-in window: "Tags
// erstellen" with the quick pattern and a playlist, "TAG schreiben" from the
// fields with a lock down.
#include "metadata/id3v1.h"
#include "metadata/ui/tagwidgets.h"
#include "rename/ui/nametotagpage.h"
#include "rename/ui/tagchangesdialog.h"

#include "../pagehostdouble.h"
#include "../testutil.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class NameToTagWriting : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    PageHostDouble host;
    std::unique_ptr<NameToTagPage> page;
    QString album;

    void SetUp() override
    {
        testutil::windowSettingsFolder();
        page = std::make_unique<NameToTagPage>(host);
        album = tmp.filePath(QStringLiteral("Best Album"));
        QDir().mkpath(album);
        for (int i = 1; i <= 10; ++i) {
            const QString path = album + QStringLiteral("/%1 Artist %1 - Song %1.mp3").arg(i, 2, 10, QLatin1Char('0'));
            testutil::writeAll(path, QByteArray(300, '\x55'));
            host.selection << path;
        }
    }
    template <class T> T* control(const char* name) const { return page->findChild<T*>(QLatin1String(name)); }
    static Ttagrec tagOf(const QString& path)
    {
        Ttagrec t;
        readTag(path, t);
        return t;
    }
};

} // namespace

TEST_F(NameToTagWriting, TagsFromNamesOnTenFilesWithPlaylist)
{
    control<QLineEdit>("fast_tag")->setText(QStringLiteral("%N %K - %S"));
    control<QRadioButton>("schnelltaggen")->setChecked(true);
    control<QCheckBox>("playlistauto")->setChecked(true);
    control<QPushButton>("button1")->click();
    for (int i = 1; i <= 10; ++i) {
        const Ttagrec t = tagOf(host.selection.at(i - 1));
        EXPECT_EQ(t.track, QString::number(i));
        EXPECT_EQ(t.artist, QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(t.title, QStringLiteral("Song %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    const QByteArray m3u = testutil::readAll(album + QStringLiteral("/Best Album.m3u"));
    EXPECT_EQ(m3u.count("\r\n"), 10);
    EXPECT_TRUE(m3u.startsWith("01 Artist 01 - Song 01.mp3\r\n"));
    EXPECT_EQ(host.refreshes, 1);
}

TEST_F(NameToTagWriting, TagSchreibenKeepsLockedFields)
{
    control<QLineEdit>("fast_tag")->setText(QStringLiteral("%N %K - %S"));
    control<QRadioButton>("schnelltaggen")->setChecked(true);
    host.selection = host.selection.mid(0, 3);
    control<QPushButton>("button1")->click();
    control<QLineEdit>("Edit3")->setText(QStringLiteral("Common Album"));
    control<QLineEdit>("Edit1")->setText(QStringLiteral("Ignored"));
    control<Tschloss_button>("CheckBox9")->setChecked(true); // title locked: each keeps its own
    control<QPushButton>("Taggit")->click();
    for (int i = 1; i <= 3; ++i) {
        const Ttagrec t = tagOf(host.selection.at(i - 1));
        EXPECT_EQ(t.album, QStringLiteral("Common Album"));
        EXPECT_EQ(t.title, QStringLiteral("Song %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    host.selection.clear();
    control<QPushButton>("Taggit")->click();
    EXPECT_EQ(host.nothingSelected, 1);
}

namespace {

// Runs act while the tag changes dialog is showing; it must end the dialog.
void whileTagChangesShow(QWidget& parent, const std::function<void(TagChangesDialog&)>& act, bool& shown)
{
    QTimer::singleShot(0, &parent, [&parent, act, &shown] {
        auto* dialog = parent.findChild<TagChangesDialog*>();
        shown = dialog && dialog->isVisible();
        if (dialog)
            act(*dialog);
    });
}

QStringList rowsOf(const TagChangesDialog& d)
{
    QStringList rows;
    for (int i = 0; i < d.list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* file = d.list()->topLevelItem(i);
        for (int j = 0; j < file->childCount(); ++j)
            rows << QFileInfo(file->text(0)).fileName() + QLatin1Char(':') + file->child(j)->text(0) + QLatin1Char('=')
                        + file->child(j)->text(1) + QStringLiteral("->") + file->child(j)->text(2);
    }
    return rows;
}

} // namespace

// "TAG schreiben" with two files and only the year typed empties title,
// artist and track of both: the dialog lists each erasure before anything is
// written, and Abbrechen leaves both files byte for byte.
TEST_F(NameToTagWriting, TagSchreibenShowsWhatItWouldEmptyAndCancelWritesNothing)
{
    control<QLineEdit>("fast_tag")->setText(QStringLiteral("%N %K - %S"));
    control<QRadioButton>("schnelltaggen")->setChecked(true);
    host.selection = host.selection.mid(0, 2);
    control<QPushButton>("button1")->click(); // tags from the names, without a preview
    const QByteArray first = testutil::readAll(host.selection.at(0));
    const QByteArray second = testutil::readAll(host.selection.at(1));

    host.opts.tagPreview = true;
    for (const char* field : {"Edit1", "Edit2", "Edit3", "Edit8"})
        control<QLineEdit>(field)->clear();
    control<QLineEdit>("Edit4")->setText(QStringLiteral("1999"));
    bool shown = false;
    QStringList rows;
    QString summary;
    whileTagChangesShow(host.window, [&](TagChangesDialog& d) {
        rows = rowsOf(d);
        summary = d.summary()->text();
        d.cancelButton()->click();
    }, shown);
    control<QPushButton>("Taggit")->click();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(rows.contains(QStringLiteral("01 Artist 01 - Song 01.mp3:Titel=Song 01->(wird geleert)"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("02 Artist 02 - Song 02.mp3:Künstler=Artist 02->(wird geleert)")));
    EXPECT_TRUE(rows.contains(QStringLiteral("02 Artist 02 - Song 02.mp3:Track=2->(wird geleert)")));
    EXPECT_TRUE(rows.contains(QStringLiteral("01 Artist 01 - Song 01.mp3:Jahr=->1999")));
    EXPECT_TRUE(summary.contains(QStringLiteral("6 Felder werden geleert"))) << summary.toStdString();
    EXPECT_EQ(testutil::readAll(host.selection.at(0)), first);
    EXPECT_EQ(testutil::readAll(host.selection.at(1)), second);

    // Schreiben writes what was shown.
    whileTagChangesShow(host.window, [](TagChangesDialog& d) { d.okButton()->click(); }, shown);
    control<QPushButton>("Taggit")->click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(tagOf(host.selection.at(1)).title, QString());
    EXPECT_EQ(tagOf(host.selection.at(1)).year, QStringLiteral("1999"));
}

// "Tags erstellen" from the pattern "%S" empties artist and album: shown
// first, with the artist of every file.
TEST_F(NameToTagWriting, TagsErstellenShowsTheFieldsThePatternEmpties)
{
    control<QLineEdit>("fast_tag")->setText(QStringLiteral("%N %K - %S"));
    control<QRadioButton>("schnelltaggen")->setChecked(true);
    host.selection = host.selection.mid(0, 3);
    control<QPushButton>("button1")->click();
    host.opts.tagPreview = true;
    control<QLineEdit>("fast_tag")->setText(QStringLiteral("%S"));
    bool shown = false;
    QStringList rows;
    whileTagChangesShow(host.window, [&](TagChangesDialog& d) {
        rows = rowsOf(d);
        d.cancelButton()->click();
    }, shown);
    control<QPushButton>("button1")->click();
    ASSERT_TRUE(shown);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(rows.contains(QStringLiteral("%1 Artist %1 - Song %1.mp3:Künstler=Artist %1->(wird geleert)")
                                      .arg(i, 2, 10, QLatin1Char('0'))))
            << rows.join(u'\n').toStdString();
    EXPECT_EQ(tagOf(host.selection.at(0)).artist, QStringLiteral("Artist 01")) << "cancelled: nothing written";
}

// On the list-style list a batch runs on every entry with none selected:
// "Tags erstellen" ends without the "nothing selected" box.
TEST_F(NameToTagWriting, TagsErstellenOnTheListStyleListEndsWithoutAFalseAlarm)
{
    control<QLineEdit>("fast_tag")->setText(QStringLiteral("%N %K - %S"));
    control<QRadioButton>("schnelltaggen")->setChecked(true);
    host.selectedOverride = 0;
    control<QPushButton>("button1")->click();
    EXPECT_EQ(host.nothingSelected, 0);
    EXPECT_EQ(tagOf(host.selection.at(0)).artist, QStringLiteral("Artist 01"));
}

// A code of tag to name in the quick pattern is said next to it, with the
// code meant; a pattern of known codes gets the legend back.
TEST_F(NameToTagWriting, TheLegendWarnsOfACodeNameToTagDoesNotKnow)
{
    auto* legend = page->findChild<QLabel*>(QStringLiteral("Label9"));
    ASSERT_NE(legend, nullptr);
    const QString plain = legend->text();
    control<QLineEdit>("fast_tag")->setText(QStringLiteral("%T %S"));
    EXPECT_TRUE(legend->text().contains(QStringLiteral("%T gibt es hier nicht - gemeint ist wohl %N")))
        << legend->text().toStdString();
    control<QLineEdit>("fast_tag")->setText(QStringLiteral("%N %S"));
    EXPECT_EQ(legend->text(), plain);
}
