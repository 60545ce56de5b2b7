#pragma once
// The one-line text dialog: the preview edits a new name with it, the
// options dialog names a preset.
#include <QDialog>
#include <optional>

class QLineEdit;

class TrenameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TrenameDlg(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;

    // Sets Edit1, shows the dialog modally, centred on the screen; the text
    // when confirmed, nothing on Cancel.
    std::optional<QString> ask(const QString& text);
};
