#pragma once
// The dialog "Datei wählen" (TForm7): one image reference of the Lyrics3
// editor from a file, a description and a time stamp. It keeps its contents
// between uses.
#include <QDialog>

class QLineEdit;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    // "Bilddatei||Kommentar||[mm:ss]" of the current contents.
    QString referenceLine() const;
    QLineEdit* edit1() const { return edit1_; }
    QLineEdit* edit2() const { return edit2_; }
    QLineEdit* edit3() const { return edit3_; }

private:
    void SpeedButton3Click();

    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
};
