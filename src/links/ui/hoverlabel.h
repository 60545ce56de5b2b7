#pragma once
// THoverLabel: a label that reads as a link only while the mouse is over it
// (hand cursor, blue, underlined) and is clicked like a button.
#include <QLabel>

class THoverLabel : public QLabel {
    Q_OBJECT
public:
    explicit THoverLabel(const QString& text, QWidget* parent = nullptr);
    bool hovered() const { return hovered_; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setHovered(bool on);
    bool hovered_ = false;
};
