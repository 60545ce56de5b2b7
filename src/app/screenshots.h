#pragma once
// Pictures of the windows for the documentation and for checking how they
// look: "mp3quillbeck --screenshots OUTDIR [--only NAME]" saves one PNG per
// target and ends. A window that should be pictured adds one target in
// screenshots.cpp.
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QWidget;
class TQuillbeck;

struct ScreenshotTarget {
    QString name; // file name without ".png"
    // Prepares the target and returns the widget to grab (the main window
    // when null); cleanup, when set, runs after the grab.
    std::function<QWidget*(TQuillbeck&)> show;
    std::function<void(TQuillbeck&)> cleanup;
};

const std::vector<ScreenshotTarget>& screenshotTargets();
// Saves every target (or the one named only) into folder; false on a failed write.
// The main window's size for the pictures: "WxH", else 1280 x 800.
QSize screenshotWindowSize(const QString& text);
// windowSize: the size the main window is given back after a target that
// resizes it.
bool takeScreenshots(TQuillbeck& window, const QString& folder, const QString& only, QSize windowSize = {1280, 800});
