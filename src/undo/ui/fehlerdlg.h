#pragma once
// The error dialog of a batch: how many renames failed and, folded out,
// each failed path with the system's reason.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;

class Tfehler1 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kFoldedHeight = 106;
    static constexpr int kUnfoldedHeight = 303;

    explicit Tfehler1(QWidget* parent = nullptr);

    // The count line's text after the number (message 5 of the main window's
    // message table, which a language pack may replace).
    void setCountText(const QString& text) { countText_ = text; }

    // Shows errors (old path, message, old path, message, ...) modally;
    // nothing for an empty list. An unpaired last text is left out.
    void showRenameErrors(const QStringList& errors);
    // Fills the dialog as showRenameErrors does, without showing it.
    void fill(const QStringList& errors);
    void clearRows();

    bool unfolded() const { return tag_ == 1; }
    void SpeedButton2Click();

    QLabel* Label1 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QTreeWidget* ListView1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyFold();

    QString countText_ = QStringLiteral(" Fehler beim Umbenennen!");
    int tag_ = 0; // 0 folded, 1 unfolded
};
