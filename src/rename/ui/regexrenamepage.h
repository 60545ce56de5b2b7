#pragma once
// The inner tab "Regular Expression" (TabSheet10) of the tab "Expression's":
// an expression and its replacement with a live example, a list of such
// pairs kept in ".rex" files, and "Ausführen" that runs the list over the
// selection.
#include "rename/ui/expressionhotkey.h"

class PageHost;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

class RegexRenamePage : public ExpressionTabPage {
    Q_OBJECT
public:
    explicit RegexRenamePage(PageHost& host, QWidget* parent = nullptr);

    // "Ausführen": the list over the selection.
    void Button12Click();
    void runCommand() override { Button12Click(); }
    // The live example in Label33 and Label34.
    void regmatchChange();
    // "-> Hinzu ->": the pair in the fields becomes the list's last entry.
    void addbuttonClick();
    // "Entfernen": the selected entry leaves the list.
    void entfernen1Click();
    // Appends every line of a ".rex" file to the list; false when unreadable
    // (the reason went to the prompt).
    bool loadExpressions(const QString& path);
    // Writes the list to a ".rex" file; false on failure (reported).
    bool saveExpressions(const QString& path);
    QStringList entries() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QMenu* buildRulesMenu();
    void ladeexpClick();
    void speichernexpClick();
    QString exampleName() const;

    PageHost& host_;
    QLineEdit* regex_ = nullptr;
    QLineEdit* regmatch_ = nullptr;
    QPushButton* rulesButton_ = nullptr;
    QMenu* ruleslist_ = nullptr;
    QListWidget* listBox1_ = nullptr;
    QMenu* listPopup_ = nullptr;
    QLabel* label33_ = nullptr;
    QLabel* label34_ = nullptr;
    // The entry last clicked: the example of the list-style view.
    QString clickedPath_;
};
