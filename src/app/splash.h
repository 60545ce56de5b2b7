#pragma once
// The splash window: borderless, 335 x 162, always on top, centred; a
// picture ("quillbeck-oem.jpg" in the program folder replaces the built-in
// one), the version and one line of progress text.
#include <QPixmap>
#include <QWidget>

class TSplash : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 335;
    static constexpr int kHeight = 162;

    explicit TSplash(const QString& programFolder);
    void setText(const QString& text);
    QString text() const { return text_; }
    void setAlwaysOnTop(bool on);
    // True when the picture came from the program folder.
    bool usesOwnPicture() const { return ownPicture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
    QString text_ = QStringLiteral("Loading Program");
    bool ownPicture_ = false;
};

// Only "True", exactly, shows the splash.
bool splashWanted(const QString& settingsValue);
