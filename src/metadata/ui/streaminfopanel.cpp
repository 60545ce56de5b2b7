/*
 * Shows the stream data of the selected file in the window's labels and runs the wav header
 * command over the file list. A signal of the window brings each path to showFileInfo, while the
 * bound command strips the files, refreshes the list, sets the status line and reports failures
 * last. The panel keeps nothing between calls but its reference to the window, which therefore has
 * to outlive it.
 */
#include "metadata/ui/streaminfopanel.h"

#include "config/options.h"
#include "filelist/progress.h"
#include "filelist/ui/pagehost.h"
#include "filelist/prompt.h"
#include "metadata/tagchange.h"
#include "metadata/wavstrip.h"

#include <QDir>
#include <QLabel>

void showStreamPanel(const std::function<QLabel*(const QString&)>& label, const StreamPanel& panel)
{
    // The table points into panel instead of copying its texts, so it is good only within this
    // call.
    const std::pair<const char*, const QString*> texts[] = {
        {"mpglabel", &panel.mpglabel},   {"langlabel", &panel.langlabel}, {"khzlabel", &panel.khzlabel},
        {"bitlabel", &panel.bitlabel},   {"sizelabel", &panel.sizelabel}, {"encoder", &panel.encoder},
    };
    for (const auto& [name, text] : texts) {
        if (QLabel* l = label(QString::fromLatin1(name)))
            l->setText(*text);
    }
}

QString wavStripStatusText(const WavStripCounts& c)
{
    // The first count that is not zero, in the order stripped, riffKept, failed, picks the
    // sentence; files without a RIFF header never show. With 0 stripped, 2 kept and 1 failed the
    // text gives the missing MP3 frame as the reason and ends in ", 1 Fehler".
    QString text = QStringLiteral("Entferne wav Header: ");
    if (c.stripped > 0)
        text += c.stripped == 1 ? QStringLiteral("1 Datei geändert")
                                : QStringLiteral("%1 Dateien geändert").arg(c.stripped);
    else if (c.riffKept > 0)
        text += QStringLiteral("keine Datei geändert, kein passender MP3 Frame hinter dem RIFF Header");
    else if (c.failed > 0)
        text += QStringLiteral("keine Datei geändert");
    else
        text += QStringLiteral("keine Datei mit RIFF Header");
    if (c.failed > 0)
        text += QStringLiteral(", %1 Fehler").arg(c.failed);
    return text;
}

// The signal object is the parent, so Qt deletes the panel together with it.
StreamInfoPanel::StreamInfoPanel(PageHost& window) : QObject(&window.pageSignals()), window_(window)
{
    connect(&window_.pageSignals(), &PageSignals::readFileInfoRequested, this, &StreamInfoPanel::showFileInfo);
    window_.bindCommand(QStringLiteral("EntfernewavHeader1"), [this] { EntfernewavHeader1Click(); });
}

void StreamInfoPanel::showFileInfo(const QString& path)
{
    const auto label = [this](const QString& name) { return window_.label(name); };
    // A default StreamPanel goes in first, so the labels no longer hold the previous file's values
    // while the next one is read.
    showStreamPanel(label, StreamPanel());
    showStreamPanel(label, readStreamPanel(path, window_.options().onlyReggedFiles));
}

void StreamInfoPanel::EntfernewavHeader1Click()
{
    // This command works on the file list whichever page is showing.
    const QStringList list = window_.fileListSelection();
    if (list.isEmpty()) {
        window_.showNothingSelected();
        return;
    }
    // The sink spans just the batch: it is made before the first file is touched and released
    // before the list is refreshed.
    std::unique_ptr<TagChangeSink> recording = window_.recordTagWrites(list);
    const QList<WavStripFile> results =
        removeWavHeaders(list, window_.isRekursiv(), window_.enumerationMask(), window_.progress());
    recording.reset();
    QStringList failures;
    for (const WavStripFile& r : results) {
        if (r.outcome == WavStripOutcome::Failed)
            failures.append(QDir::toNativeSeparators(r.path) + QStringLiteral(": ") + r.error);
    }
    window_.aktuClick();
    window_.showStatusText(wavStripStatusText(countWavStrip(results)));
    if (failures.isEmpty())
        return;
    // A long list would not fit on the screen; the first lines tell the story.
    constexpr int kShown = 20;
    // With 23 failures the message has 20 lines and then "(+3)".
    QStringList shown = failures.mid(0, kShown);
    if (failures.size() > kShown)
        shown.append(QStringLiteral("(+%1)").arg(failures.size() - kShown));
    window_.prompt().error(shown.join(QLatin1Char('\n')));
}
