#pragma once
// The borderless progress window shown while the preview builds its rows.
#include <QWidget>

class QProgressBar;

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;

    // Centres the window, sets the bar's maximum and shows it.
    void begin(int maximum);
    // Moves the bar one step; repaints only when the shown percentage changes,
    // so long lists are not slowed down by the bar.
    void stepIt();
    void end();

private:
    int position_ = 0;
    int maximum_ = 0;
    int shownPercent_ = -1;
};
