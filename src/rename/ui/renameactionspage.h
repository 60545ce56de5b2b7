#pragma once
// The page "Umbennen Aktionen" (TabSheet3): thirteen rename actions, each
// switched on by a check box, with a live example of the result for the
// selected entry and the button "Ausführen".
#include "rename/renameactions.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class PageHost;

class RenameActionsPage : public QWidget {
    Q_OBJECT
public:
    explicit RenameActionsPage(PageHost& mainWindow, QWidget* parent = nullptr);

    // The page's controls as values, fill boxes resolved against their
    // current item texts, fill text and separator from the options.
    renaming::RenameActionSettings settings() const;

    // "Ausführen": checks, gathers the selection, runs the batch, shows errors.
    void OkClick();
    // Refreshes the live example from the current selection.
    void TabSheet3Show();
    // Shows the example for the entry at path.
    void showExample(const QString& path);

    QLabel* beispiel1() const { return beispiel1_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // The key filter of woloeschen, anzahlzeichen and increment: only "+",
    // "-" and digits; true when the key is discarded.
    bool woloeschenKeyPress(const QString& text, int key) const;
    void controlChanged();
    bool isShowing() const;

    PageHost* main_;
    QString examplePath_;

    QCheckBox* entfernen_ = nullptr;
    QComboBox* wasentfernen_ = nullptr;
    QComboBox* inwasandern_ = nullptr;
    QCheckBox* kuerzen_ = nullptr;
    QCheckBox* entklammern_ = nullptr;
    QComboBox* wasentklammern_ = nullptr;
    QComboBox* woentklammern_ = nullptr;
    QCheckBox* cutspaces_ = nullptr;
    QCheckBox* zweistellig_ = nullptr;
    QCheckBox* insertspace_ = nullptr;
    QComboBox* wasinsertspace_ = nullptr;
    QCheckBox* loeschen_ = nullptr;
    QComboBox* first_every_ = nullptr;
    QLineEdit* wasloeschen_ = nullptr;
    QLineEdit* durchloeschen_ = nullptr;
    QCheckBox* zeichenloeschen_ = nullptr;
    QLineEdit* woloeschen_ = nullptr;
    QLineEdit* anzahlzeichen_ = nullptr;
    QComboBox* wasmachen_ = nullptr;
    QCheckBox* tauschen_ = nullptr;
    QCheckBox* addieren_ = nullptr;
    QLineEdit* increment_ = nullptr;
    QCheckBox* gkschreibung_ = nullptr;
    QComboBox* wiegross_ = nullptr;
    QCheckBox* teileleer_ = nullptr;
    QComboBox* wasteileleer_ = nullptr;
    QCheckBox* groupname_ = nullptr;
    QLabel* beispiel1_ = nullptr;
    QPushButton* ok_ = nullptr;
};
