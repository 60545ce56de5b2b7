#pragma once
// "Tag-Änderungen": before a tag write of the window, every file with the
// fields that change, old beside new; a field the write would empty is
// marked. OK writes, Abbrechen writes nothing.
#include "rename/nametotagplan.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

class TagChangesDialog : public QDialog {
    Q_OBJECT
public:
    explicit TagChangesDialog(QWidget* parent = nullptr);

    // Shows the plan and waits; true when the user chose to write.
    bool confirm(const QList<PlannedTagWrite>& plan);
    // Fills the list without showing the dialog (confirm does this first).
    void fill(const QList<PlannedTagWrite>& plan);

    QTreeWidget* list() const { return list_; }
    QLabel* summary() const { return summary_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QTreeWidget* list_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The German caption of a tag field, as the page's lock buttons name it.
QString tagFieldCaption(TagField field);
