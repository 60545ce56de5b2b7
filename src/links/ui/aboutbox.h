#pragma once
// The about window TAboutBox: the pages "Credit" and "Info, Bugs && Greets"
// and an OK button.
#include <QDialog>

class QLabel;
class QTabWidget;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Shows the page "Credit" first, every time.
    int exec() override;
    QLabel* Version = nullptr;

private:
    QTabWidget* pages_ = nullptr;
};
