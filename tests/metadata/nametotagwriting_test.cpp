// Writing on the page "Name -> Tag" against a stand-in window: "Tags
// erstellen" with the quick pattern and a playlist, "TAG schreiben" from the
// fields with a lock down.
#include "metadata/id3v1.h"
#include "metadata/ui/tagwidgets.h"
#include "rename/ui/nametotagpage.h"

#include "../pagehostdouble.h"
#include "../testutil.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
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
