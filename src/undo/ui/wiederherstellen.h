#pragma once
// The restore dialog: every batch of the undo header list; undoes from the
// newest down to the chosen one.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class RenameObserver;
class UndoLog;

class Twieder_detail : public QDialog {
    Q_OBJECT
public:
    explicit Twieder_detail(QWidget* parent = nullptr);

    // Fills the list from log's header list and shows the dialog modally,
    // centred; "OK" on line k undoes the k + 1 newest batches. Returns the
    // number of batches undone.
    int zeigemich(UndoLog& log, RenameObserver* observer = nullptr);
    // Fills the list without showing the dialog.
    void fill(const QStringList& headers);

    QListWidget* ListBox1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // OK
    QPushButton* SpeedButton2 = nullptr; // Abbrechen

private:
    void SpeedButton1Click();

    UndoLog* log_ = nullptr;
    RenameObserver* observer_ = nullptr;
    int undone_ = 0;
};
