#pragma once
// The group "Datei Info" of the main window, filled from the selected file's
// stream header, and the command "Entferne wav Header" (EntfernewavHeader1,
// tool button cut_wave_header).
#include "metadata/streaminfo.h"
#include "metadata/wavstrip.h"

#include <QObject>
#include <functional>

class QLabel;
class PageHost;

// Sets the six labels (mpglabel, langlabel, khzlabel, bitlabel, sizelabel,
// encoder), found by name; a name without a label is passed over.
void showStreamPanel(const std::function<QLabel*(const QString&)>& label, const StreamPanel& panel);

// The status-bar line after "Entferne wav Header": how many files changed,
// or why none did.
QString wavStripStatusText(const WavStripCounts& counts);

class StreamInfoPanel : public QObject {
    Q_OBJECT
public:
    // Connects to the window's selection reaction and binds the command.
    explicit StreamInfoPanel(PageHost& window);

    // Empties the group, then shows what the reader chosen for path finds.
    void showFileInfo(const QString& path);
    // "Entferne wav Header" over the selection of the file list.
    void EntfernewavHeader1Click();

private:
    PageHost& window_;
};
