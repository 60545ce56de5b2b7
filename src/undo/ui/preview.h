#pragma once
// The preview dialog: every old name beside its new name with a tick; the
// user unticks entries, edits new names, shows folders, then confirms or
// cancels. Built on a model, so long lists open quickly.
#include "undo/batchpreview.h"
#include "undo/ui/previewmodel.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTreeView;
class TForm6;
class TrenameDlg;

class Tpreview1 : public QDialog, public Preview {
    Q_OBJECT
public:
    // renameDlg and progress are the program's shared windows; when null the
    // dialog makes its own.
    explicit Tpreview1(TrenameDlg* renameDlg = nullptr, TForm6* progress = nullptr, QWidget* parent = nullptr);

    // Read at each showing: the option showpreview_Checked, and the folder the
    // file list shows (for "nur relative Verzeichnisse anzeigen").
    void setShowPreviewOption(std::function<bool()> option) { showOption_ = std::move(option); }
    void setListFolder(std::function<QString()> folder) { listFolder_ = std::move(folder); }

    // showPreview of the batch protocol.
    void showPreview(QStringList& oldPaths, QStringList& newPaths, QList<bool>& keep) override;

    // Builds the rows (ticked, but for those held back) without showing the
    // dialog; showPreview does this first.
    void fillRows(const QStringList& oldPaths, const QStringList& newPaths, const QStringList& heldBack = {});

    PreviewModel* model() const { return model_; }
    QString statusText() const;
    // The text that says how many ticked rows are marked as colliding; hidden
    // when none is.
    QLabel* collisionLabel() const { return collisionLabel_; }

    // The ticking commands and the edit, as the buttons and the pop-up run them.
    void allesWaehlen();
    void nichtsWaehlen();
    void waehlen();
    void nichtWaehlen();
    void invertieren();
    void umbenennen();

    QTreeView* ListView1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* SpeedButton1 = nullptr; // Ok
    QPushButton* SpeedButton2 = nullptr; // Abbrechen
    QPushButton* SpeedButton3 = nullptr; // alles wählen
    QPushButton* SpeedButton4 = nullptr; // nichts wählen
    QPushButton* SpeedButton5 = nullptr; // Aktionen
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QMenu* PopupMenu1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> highlightedRows() const;
    void updateCaption();
    void updateStatus();
    void updateCollisions();
    void folderDisplayClicked();
    int relativeCut() const;
    void bulk(const std::function<void()>& work);

    PreviewModel* model_ = nullptr;
    QLabel* collisionLabel_ = nullptr;
    TrenameDlg* renameDlg_ = nullptr;
    TForm6* progress_ = nullptr;
    std::function<bool()> showOption_;
    std::function<QString()> listFolder_;
    bool bulk_ = false;
    bool teardown_ = false;
};
