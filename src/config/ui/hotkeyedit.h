#pragma once
// A field that takes one keyboard shortcut by pressing it. Its value is the
// stored hot-key number (virtual key plus 8192 Shift, 16384 Ctrl, 32768 Alt),
// 0 for none; Backspace or Delete alone clears it.
#include <QLineEdit>

class HotKeyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int hotKey READ hotKey WRITE setHotKey)
public:
    explicit HotKeyEdit(QWidget* parent = nullptr);

    int hotKey() const { return hotKey_; }
    void setHotKey(int value);

    // The readable form of a stored value ("Ctrl+Shift+F5"); empty for none.
    static QString keyText(int value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int hotKey_ = 0;
};
