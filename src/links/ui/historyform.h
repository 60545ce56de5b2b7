#pragma once
// The text viewer Thistory_form: the lines of "history.txt" or "readme.txt"
// above an OK button.
#include <QDialog>
#include <QStringList>

class QListWidget;

class Thistory_form : public QDialog {
    Q_OBJECT
public:
    explicit Thistory_form(QWidget* parent = nullptr);

    // Fills the list from the file called name in folders and sets the title.
    void showFile(const QString& name, const QStringList& folders);
    QListWidget* ListBox1 = nullptr;
};
