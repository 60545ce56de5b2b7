#pragma once
// The album choice: the matches of a look-up (or the entries of a database
// file), one line each; OK or a double click takes the selected line (the
// first when none is), "Try Server #2" asks for the look-up on the second
// server.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class Tcddbauswahl : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Chosen, Cancelled, TrySecondServer };

    explicit Tcddbauswahl(QWidget* parent = nullptr);
    // Fills the list; sorted for database files.
    void setLines(const QStringList& lines, bool sorted = false);
    void setSecondServerEnabled(bool enabled);
    // Shows the dialog modally.
    Outcome choose();
    // The chosen line's index in the list as handed to setLines.
    int chosenIndex() const { return chosen_; }
    QListWidget* list() const { return listBox1_; }

private:
    void accept() override;

    QListWidget* listBox1_ = nullptr;
    QPushButton* trySecond_ = nullptr;
    Outcome outcome_ = Outcome::Cancelled;
    int chosen_ = -1;
};
