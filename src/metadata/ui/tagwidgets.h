#pragma once
// The small controls of the page "Name -> Tag": edits that turn blue when a
// text outgrows an ID3v1 field, the lock buttons, and the button that opens a
// menu when clicked and another when held down.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

class QMenu;
class QTimer;

// Blue above 30 characters, the window's text colour otherwise.
void recolourLongText(QWidget* field, const QString& text);

// An edit that recolours on each change made by the user.
class TLyricsEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TLyricsEdit(QWidget* parent = nullptr);
    void recolour() { recolourLongText(this, text()); }
};

// An editable combo box that recolours on every change.
class TLyricsCombobox : public QComboBox {
    Q_OBJECT
public:
    explicit TLyricsCombobox(QWidget* parent = nullptr);
    void recolour() { recolourLongText(this, currentText()); }
};

// A flat toggle button showing an open or a closed lock.
class Tschloss_button : public QToolButton {
    Q_OBJECT
public:
    explicit Tschloss_button(QWidget* parent = nullptr);
};

// A button that clicks as usual, but held down for dropDownDelay drops down
// its own menu instead.
class TdropdownButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr int kDropDownDelayMs = 1000;

    explicit TdropdownButton(const QString& text, QWidget* parent = nullptr);
    void setDropDownMenu(QMenu* menu) { dropDown_ = menu; }
    QMenu* dropDownMenu() const { return dropDown_; }
    // Drops the menu down now (what holding the button does).
    void dropDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QMenu* dropDown_ = nullptr;
    QTimer* holdTimer_ = nullptr;
};
