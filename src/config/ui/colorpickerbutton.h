#pragma once
// A button that shows a colour and lets the user choose another. The colour
// is kept in the stored form 0x00BBGGRR (255 is red).
#include <QToolButton>

class ColorPickerButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(int SelectionColor READ selectionColor WRITE setSelectionColor)
public:
    explicit ColorPickerButton(QWidget* parent = nullptr);

    int selectionColor() const { return color_; }
    void setSelectionColor(int bgr);

    static QColor toColor(int bgr);
    static int fromColor(const QColor& color);

private:
    void choose();

    int color_ = 255;
};
