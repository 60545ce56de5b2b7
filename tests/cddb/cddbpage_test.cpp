// The page "CDDB/Datei -> Name" against a test server: look-up, the album
// choice, the preview, names, folder and tags; the retry on server #2; names
// from an SFV file that may not leave their folder.
#include "cddb/fakecddbserver.h"
#include "cddb/ui/cddbauswahl.h"
#include "cddb/ui/cddbpage.h"
#include "metadata/id3v1.h"
#include "pagehostdouble.h"
#include "testutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Drives the real page against fake servers on the loopback address and checks the result on disk,
// so each test covers the look-up, the choice and the renaming in one go. The fixture puts two
// copies of one recording into a temporary folder and offers them to the page as the selection.
// Button2Clickfirst() returns only when the look-up is over, so servers, ports and the
// DialogAnswerer must be in place before it is called. Modal dialogs opened on the way are
// answered from a timer.
const QByteArray kReadAnswer = "210 rock 08000802 CD database entry follows (until terminating `.')\r\n"
                          "# xmcd CD database file\r\nDISCID=08000802\r\nDTITLE=The Band / Live\r\nDYEAR=2001\r\n"
                          "DGENRE=Rock\r\nTTITLE0=Opening\r\nTTITLE1=Closing\r\nEXTD=\r\n.\r\n";

// Answers every modal dialog as it opens: the album choice with the next of
// choices (a row, or -1 for "Try Server #2"), any other dialog with OK.
class DialogAnswerer {
public:
    // The timer keeps firing inside the event loop a modal dialog runs, which is how a dialog gets
    // closed while the test itself is still blocked in the page call. Create the object before
    // that call; without it a dialog would wait for a user forever. The timer's lambda holds this,
    // so the object has to stay where it was built.
    explicit DialogAnswerer(QList<int> choices) : choices_(std::move(choices))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start();
    }
    QList<bool> secondServerEnabled; // per album choice shown
    QStringList shownLines;
    int addressQuestions = 0;

private:
    // Runs every 5 ms and handles at most one dialog per tick. Before a dialog is visible it does
    // nothing and leaves the work to a later tick, so an entry of choices_ is not used up too
    // early.
    void answer()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (auto* choice = qobject_cast<Tcddbauswahl*>(dialog)) {
            secondServerEnabled << choice->findChild<QPushButton*>(QStringLiteral("SpeedButton3"))->isEnabled();
            for (int i = 0; i < choice->list()->count(); ++i)
                shownLines << choice->list()->item(i)->text();
            // When the list has run out, the first row is taken, so a test needs to list only the
            // choices it cares about.
            const int row = choices_.isEmpty() ? 0 : choices_.takeFirst();
            if (row < 0) {
                // The click itself has to end the dialog, hence the return without accept(). If it
                // stayed open, the next tick would record the same dialog again and use up the
                // next choice.
                choice->findChild<QPushButton*>(QStringLiteral("SpeedButton3"))->click();
                return;
            }
            choice->list()->setCurrentRow(row);
        }
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            ++addressQuestions;
            // The first answer is itself a placeholder, which forces the page to ask a second
            // time; from then on an acceptable address is typed.
            input->setTextValue(addressQuestions == 1 ? QStringLiteral("user@example.org") : QStringLiteral("jo@posteo.de"));
        }
        dialog->accept();
    }
    QList<int> choices_;
    QTimer timer_;
};

class CddbPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testutil::windowSettingsFolder();
        folder = dir.filePath(QStringLiteral("old"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray audio = testutil::readAll(testutil::dataPath(QStringLiteral("mpeg_cbr128_js.mp3")));
        for (const char* n : {"a.mp3", "b.mp3"}) {
            // The order of the selection decides the track: a.mp3 takes TTITLE0 and becomes number
            // 01, b.mp3 takes TTITLE1 and becomes 02.
            host.selection << folder + u'/' + QString::fromUtf8(n);
            testutil::writeAll(host.selection.last(), audio);
        }
        // An address that is no placeholder keeps the page from asking for one. The page member is
        // built before SetUp runs, so these options count only because they are read when the
        // look-up starts.
        host.opts.cddbemail = QStringLiteral("me@host.de");
        host.opts.server1 = QStringLiteral("127.0.0.1");
        // Both servers share one address and differ only by port: setFirstServerPort() for the
        // first, opts.freedbPort for the second.
        host.opts.server2 = QStringLiteral("127.0.0.1");
        page.setTimeoutMs(5000);
    }
    // Lists files only, sorted by name, for a folder below dir. A folder that does not exist gives
    // an empty list, so a folder rename that did not happen shows up as a mismatch.
    QStringList namesIn(const QString& sub) const { return QDir(dir.filePath(sub)).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    QString folder;
    PageHostDouble host;
    // Built from host, so host must stay declared above it; that order also destroys the page
    // first.
    CddbPage page{host};
};

TEST_F(CddbPageTest, LookUpChooseRenameFolderAndWriteTags)
{
    FakeCddbServer server;
    server.on(QStringLiteral("cddb query"), "211 Found inexact matches, list follows (until terminating `.')\r\n"
                                            "misc 08000802 Other / Thing\r\nrock 08000802 The Band / Live\r\n.\r\n");
    server.on(QStringLiteral("cddb read rock 08000802"), kReadAnswer, 23);
    page.setFirstServerPort(QString::number(server.start()));
    page.findChild<QCheckBox*>(QStringLiteral("directtag"))->setChecked(true);
    page.findChild<QComboBox*>(QStringLiteral("ComboBox4"))->setCurrentText(QStringLiteral("Rock"));
    // Rows count from 0, so 1 picks the "rock" line. Only that entry has a read answer on the
    // server, and a wrong row could not lead to the expected names.
    DialogAnswerer answers({1});
    page.Button2Clickfirst();
    EXPECT_TRUE(host.recordingPrompt.errors.isEmpty()) << host.recordingPrompt.errors.join(u'\n').toStdString();
    EXPECT_EQ(answers.shownLines, (QStringList{QStringLiteral("misc 08000802 Other / Thing"),
                                               QStringLiteral("rock 08000802 The Band / Live")}));
    EXPECT_EQ(answers.secondServerEnabled, QList<bool>{true});
    // DTITLE "The Band / Live" is split into artist and album, and the folder name joins them
    // again with " - ".
    EXPECT_EQ(namesIn(QStringLiteral("The Band - Live")),
              (QStringList{QStringLiteral("01 Opening.mp3"), QStringLiteral("02 Closing.mp3")}));
    Ttagrec tag;
    ASSERT_TRUE(readTag(dir.filePath(QStringLiteral("The Band - Live/02 Closing.mp3")), tag));
    EXPECT_EQ(tag.title, QStringLiteral("Closing"));
    EXPECT_EQ(tag.artist, QStringLiteral("The Band"));
    EXPECT_EQ(tag.album, QStringLiteral("Live"));
    EXPECT_EQ(tag.track, QStringLiteral("2"));
    // 17 is the ID3v1 number of Rock.
    EXPECT_EQ(tag.genre, 17);
    EXPECT_TRUE(host.statusTexts.contains(QStringLiteral("Disconnected.")));
    EXPECT_GE(host.refreshes, 1);
}

TEST_F(CddbPageTest, TrySecondServerFromTheChoice)
{
    FakeCddbServer first, second;
    first.on(QStringLiteral("cddb query"), "200 misc 08000802 Wrong / One\r\n");
    second.on(QStringLiteral("cddb query"), "200 rock 08000802 The Band / Live\r\n");
    second.on(QStringLiteral("cddb read rock 08000802"), kReadAnswer);
    page.setFirstServerPort(QString::number(first.start()));
    host.opts.freedbPort = QString::number(second.start());
    page.findChild<QCheckBox*>(QStringLiteral("renamedir"))->setChecked(false);
    // The first dialog is answered with "Try Server #2", the second with its only row. A 200 reply
    // with a single match thus still brings up the choice.
    DialogAnswerer answers({-1, 0});
    page.Button2Clickfirst();
    // The button is enabled for the first server's matches and disabled for the second's, as there
    // is no further server to try.
    EXPECT_EQ(answers.secondServerEnabled, (QList<bool>{true, false}));
    // Giving up the first server's match must happen before its entry is read.
    EXPECT_TRUE(first.commands().filter(QStringLiteral("cddb read")).isEmpty());
    EXPECT_EQ(namesIn(QStringLiteral("old")), (QStringList{QStringLiteral("01 Opening.mp3"), QStringLiteral("02 Closing.mp3")}));
}

TEST_F(CddbPageTest, FailedLookUpIsReportedAndRenamesNothing)
{
    FakeCddbServer server;
    server.on(QStringLiteral("cddb query"), "202 No match for disc ID 08000802.\r\n");
    page.setFirstServerPort(QString::number(server.start()));
    // No second server runs here, so the retry is switched off and exactly one error is expected.
    host.opts.useFreedb = false;
    page.Button2Clickfirst();
    EXPECT_EQ(host.recordingPrompt.errors, QStringList{QStringLiteral("No match for disk ID.")});
    EXPECT_EQ(namesIn(QStringLiteral("old")), (QStringList{QStringLiteral("a.mp3"), QStringLiteral("b.mp3")}));
}

TEST_F(CddbPageTest, SfvNamesStayInTheirFolder)
{
    const QString sfv = dir.filePath(QStringLiteral("names.sfv"));
    // Entries are paired with the selected files by position, after the comment line is passed
    // over. The first names a.mp3; the second would lead b.mp3 out of "old" into its parent, so
    // b.mp3 keeps its name.
    testutil::writeAll(sfv, "; list\r\nfirst.mp3 0000AAAA\r\n../outside.mp3 0000BBBB\r\n");
    DialogAnswerer answers({});
    page.nameFromFile(sfv);
    EXPECT_EQ(namesIn(QStringLiteral("old")), (QStringList{QStringLiteral("b.mp3"), QStringLiteral("first.mp3")}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("outside.mp3"))));
}

TEST_F(CddbPageTest, PlaceholderAddressIsAskedForAndKept)
{
    FakeCddbServer server;
    server.on(QStringLiteral("cddb query"), "202 No match for disc ID 08000802.\r\n");
    page.setFirstServerPort(QString::number(server.start()));
    host.opts.cddbemail = QStringLiteral("user@example.org");
    host.opts.useFreedb = false;
    QStringList stored;
    // The lambda refers to a local, while the page lives on in the fixture until after the test
    // body; the store may be called only during the look-up below.
    page.setEmailStore([&](const QString& a) { stored << a; });
    DialogAnswerer answers({});
    page.Button2Clickfirst();
    // A placeholder typed in is asked again.
    EXPECT_EQ(answers.addressQuestions, 2);
    // The rejected first answer must not reach the store, so just one address is in the list.
    EXPECT_EQ(stored, QStringList{QStringLiteral("jo@posteo.de")});
    // The typed address is used for this very look-up, and the hello is the first command on the
    // connection.
    EXPECT_EQ(server.commands().value(0), QStringLiteral("cddb hello jo posteo.de Mp3_Quillbeck 0.1.0"));
}

} // namespace
