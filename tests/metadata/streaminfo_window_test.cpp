// The group "Datei Info" in the main window and the command "Entferne wav Header".
#include "app/renamer.h"
#include "filelist/ui/filelistview.h"
#include "metadata/ui/streaminfopanel.h"
#include "streaminfo_testfiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the real main window over a temporary folder: a test writes files, opens the window on
// the folder, selects rows and reads the labels of the group or the status bar. The settings
// folder is set up before any window exists. Labels fill some time after the selection, so a test
// waits for one telling label before it compares the rest. Where nothing should appear there is no
// text to wait for, and the tests let the posted events run first. The last test needs no window
// and checks the status texts from counts alone.
class StreamInfoWindowTest : public ::testing::Test {
protected:
    void SetUp() override { testutil::windowSettingsFolder(); }
    void open(TQuillbeck& w, const QString& mask = QStringLiteral("*.*"))
    {
        // The list fills in the background, hence the wait for a first row. A failed ASSERT leaves
        // only this helper, and the calling test goes on.
        w.show();
        ASSERT_TRUE(w.showFolder(files.folder()));
        w.dateienliste()->setFilters({mask});
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.dateienliste()->count() > 0; }, 5000));
    }
    void select(TQuillbeck& w, const QString& name)
    {
        // Clearing first makes the named file the only one selected. A negative row means the list
        // does not hold the name.
        w.dateienliste()->clearSelection();
        const int row = w.dateienliste()->model()->rowOfName(name);
        ASSERT_GE(row, 0) << name.toStdString();
        w.dateienliste()->selectRow(row);
    }
    StreamPanel shown(TQuillbeck& w)
    {
        // Takes the labels as they are at this moment, without waiting, so the new texts have to
        // be there already.
        StreamPanel p;
        p.mpglabel = w.label(QStringLiteral("mpglabel"))->text();
        p.langlabel = w.label(QStringLiteral("langlabel"))->text();
        p.khzlabel = w.label(QStringLiteral("khzlabel"))->text();
        p.bitlabel = w.label(QStringLiteral("bitlabel"))->text();
        p.sizelabel = w.label(QStringLiteral("sizelabel"))->text();
        p.encoder = w.label(QStringLiteral("encoder"))->text();
        return p;
    }
    // Whether the label shows text within a few seconds.
    ::testing::AssertionResult shownSoon(TQuillbeck& w, const char* label, const char* text)
    {
        // Waits for the exact text, since the label may still show the previous file. On a timeout
        // the message tells what it showed last.
        QLabel* l = w.label(QString::fromLatin1(label));
        const QString expected = QString::fromUtf8(text);
        if (QTest::qWaitFor([&] { return l->text() == expected; }, 5000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << label << " shows \"" << l->text().toStdString() << '"';
    }
    // The windows are locals of the tests and are gone before this member, so the folder outlives
    // each window showing it.
    StreamFiles files;
};

TEST_F(StreamInfoWindowTest, SelectionFillsTheGroup)
{
    files.copy(QStringLiteral("mpeg_cbr128_js.mp3"), QStringLiteral("a.mp3"));
    files.copy(QStringLiteral("wav_pcm_8k_mono.wav"), QStringLiteral("b.wav"));
    // At 25 bytes the text is just above the 20 up to which a file is not classified by its bytes,
    // so its contents are looked at and turned down.
    files.write(QStringLiteral("c.txt"), "no audio here, just words");
    TQuillbeck w;
    open(w);
    // The tests below rely on reading being switched on; with it off the labels would stay empty
    // and each wait would run out.
    ASSERT_TRUE(w.command(QStringLiteral("DateiInfolesen1"))->isChecked());

    select(w, QStringLiteral("a.mp3"));
    EXPECT_TRUE(shownSoon(w, "mpglabel", "Mpeg 1.0 Layer III"));
    expectPanel(shown(w), {QStringLiteral("Mpeg 1.0 Layer III"), QStringLiteral("00:00:02"),
                           QStringLiteral("44100Hz Joint-Stereo"), QStringLiteral("128kbit 79 frames"),
                           QStringLiteral("33017 (MB)"), QStringLiteral("Encoder nicht erkannt")});

    select(w, QStringLiteral("b.wav"));
    EXPECT_TRUE(shownSoon(w, "mpglabel", "PCM Wave"));
    EXPECT_EQ(w.label(QStringLiteral("encoder"))->text(), QString()) << "the MPEG file's encoder is gone";

    select(w, QStringLiteral("c.txt"));
    // The WAV texts of the previous selection must go away, though the new file has nothing to put
    // in their place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(w).isEmpty(); }, 5000));
}

TEST_F(StreamInfoWindowTest, NothingIsReadWhenSwitchedOffOrUnknown)
{
    files.copy(QStringLiteral("mpeg_v25_8k.mp3"), QStringLiteral("a.mp3"));
    files.copy(QStringLiteral("wav_pcm_8k_mono.wav"), QStringLiteral("take.dat"));
    {
        Options options;
        options.onlyReggedFiles = true;
        TQuillbeck w(options);
        open(w);
        select(w, QStringLiteral("take.dat"));
        ASSERT_TRUE(testutil::postedEventsHandled());
        EXPECT_TRUE(shown(w).isEmpty()) << "only known file types with only_regged_files";
        // Shows that this window does read files, so the empty group before it came from the
        // unknown extension and not from reading being off.
        select(w, QStringLiteral("a.mp3"));
        EXPECT_TRUE(shownSoon(w, "mpglabel", "Mpeg 2.5 Layer III"));
    }
    TQuillbeck w;
    open(w);
    select(w, QStringLiteral("take.dat"));
    EXPECT_TRUE(shownSoon(w, "khzlabel", "8000Hz mono"));
    // The selection goes first, because the group is expected to be empty right after the switch,
    // without any wait.
    w.dateienliste()->clearSelection();
    w.command(QStringLiteral("DateiInfolesen1"))->trigger(); // off; clears the group as nothing is selected
    EXPECT_TRUE(shown(w).isEmpty());
    select(w, QStringLiteral("a.mp3"));
    ASSERT_TRUE(testutil::postedEventsHandled());
    EXPECT_TRUE(shown(w).isEmpty());
    w.command(QStringLiteral("DateiInfolesen1"))->trigger(); // on again for the next test's settings
}

TEST_F(StreamInfoWindowTest, RemoveWavHeadersOnTheSelection)
{
    files.copy(QStringLiteral("wav_wrapped_mp3_128.wav"), QStringLiteral("a.wav"));
    files.copy(QStringLiteral("wav_wrapped_mp3_192.wav"), QStringLiteral("b.wav"));
    QDir(files.folder()).mkpath(QStringLiteral("sub"));
    files.copy(QStringLiteral("wav_wrapped_mp3_128.wav"), QStringLiteral("sub/c.wav"));
    const QByteArray before192 = testutil::readAll(files.path(QStringLiteral("b.wav")));
    TQuillbeck w;
    open(w, QStringLiteral("*.wav"));
    QAction* command = w.command(QStringLiteral("EntfernewavHeader1"));
    QAction* button = w.command(QStringLiteral("cut_wave_header"));
    ASSERT_TRUE(command && command->isEnabled());
    ASSERT_TRUE(button && button->isEnabled());

    w.dateienliste()->selectAll();
    w.findChild<QCheckBox*>(QStringLiteral("rekursiv"))->setChecked(true);
    // The files are checked straight after this call, so the command must have finished its work
    // when trigger returns. With the box ticked the selection also reaches sub/c.wav.
    button->trigger();
    // Made after the command and still in time: the list hears of the change through the event
    // loop, which first runs in the wait below.
    QSignalSpy reread(w.dateienliste(), &FileListView::contentsChanged);
    EXPECT_TRUE(testutil::readAll(files.path(QStringLiteral("a.wav"))).startsWith("\xFF\xFB\x90\x44"));
    EXPECT_TRUE(testutil::readAll(files.path(QStringLiteral("sub/c.wav"))).startsWith("\xFF\xFB\x90\x44"));
    EXPECT_EQ(testutil::readAll(files.path(QStringLiteral("b.wav"))), before192);
    // The status bar tells what happened, also when nothing did; the list
    // re-reading the changed folder (told by the file system, so later) leaves
    // the message alone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reread.isEmpty(); }, 20000));
    EXPECT_EQ(w.statusText().toStdString(), "Entferne wav Header: 2 Dateien geändert");
    w.dateienliste()->selectAll();
    // The second run finds a.wav and sub/c.wav already without a RIFF header, and b.wav with one
    // but without a fitting frame. Nothing changes, and the message gives b.wav's reason.
    button->trigger();
    EXPECT_EQ(w.statusText().toStdString(),
              "Entferne wav Header: keine Datei geändert, kein passender MP3 Frame hinter dem RIFF Header");
    w.findChild<QCheckBox*>(QStringLiteral("rekursiv"))->setChecked(false);
    select(w, QStringLiteral("a.wav"));
    // This time through the other action, on one file that now starts with its MPEG frame, so
    // there is no header left to remove.
    command->trigger();
    EXPECT_EQ(w.statusText().toStdString(), "Entferne wav Header: keine Datei mit RIFF Header");
}

TEST(WavStripStatusText, SaysWhatChangedOrWhyNothingDid)
{
    // A changed file outweighs the reasons: {3, 2, 4, 0} mentions only the three. Failures are
    // told with or without changes and displace the reason, as in {0, 0, 1, 2}. Five in the third
    // count alone reads the same as no files at all, and only a count of one gives the singular
    // "Datei".
    const struct {
        WavStripCounts counts;
        const char* text;
    } cases[] = {
        {{1, 0, 0, 0}, "Entferne wav Header: 1 Datei geändert"},
        {{3, 2, 4, 0}, "Entferne wav Header: 3 Dateien geändert"},
        {{0, 2, 1, 0}, "Entferne wav Header: keine Datei geändert, kein passender MP3 Frame hinter dem RIFF Header"},
        {{0, 0, 5, 0}, "Entferne wav Header: keine Datei mit RIFF Header"},
        {{0, 0, 0, 0}, "Entferne wav Header: keine Datei mit RIFF Header"},
        {{0, 0, 1, 2}, "Entferne wav Header: keine Datei geändert, 2 Fehler"},
        {{2, 0, 0, 1}, "Entferne wav Header: 2 Dateien geändert, 1 Fehler"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wavStripStatusText(c.counts).toStdString(), c.text);
}

} // namespace
