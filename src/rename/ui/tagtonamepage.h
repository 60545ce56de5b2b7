#pragma once
// The page "Tag -> Name" (TabSheet1): a name pattern with placeholders for
// the tag's fields, check boxes that insert and remove them, a live example,
// ".qtn" presets and "Ausführen".
#include <QWidget>

class PageHost;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TagToNamePage : public QWidget {
    Q_OBJECT
public:
    explicit TagToNamePage(PageHost& host, QWidget* parent = nullptr);

    // "Ausführen": the selection renamed after the tags.
    void tagnameClick();
    // Refreshes the example and the check boxes from the pattern.
    void refreshExample();
    // Loads the first line of a ".qtn" file into the pattern.
    void loadPreset(const QString& path);
    void setPresetFolder(const QString& folder);
    QString presetFolder() const;
    // The folder the names go below ("" below each file's own folder).
    void setTargetFolder(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void placeholderClicked(QCheckBox* box, bool checked);
    void trennerClick();
    void afterPatternEdit();
    void loadClick();
    void saveClick();
    void selectDirClick();
    bool isShowing() const;

    PageHost& host_;
    QLineEdit* edit6_ = nullptr;
    QLineEdit* zielordner_ = nullptr; // "" below each file's folder, else the library folder
    QList<QPair<QCheckBox*, QString>> placeholders_;
    QPushButton* trenner_ = nullptr;
    QLabel* beispiel_ = nullptr;
    QPushButton* tagname_ = nullptr;
    QLineEdit* tagnameDir_ = nullptr;
    QListWidget* listBox3_ = nullptr;
    // Where the caret stood when the pointer reached a check box.
    bool hadFocus_ = false;
    int caret_ = 0;
    int selStart_ = -1;
    int selLength_ = 0;
};
