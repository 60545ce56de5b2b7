#pragma once
// The inner tab "Ovel's Expression" (TabSheet9) of the tab "Expression's":
// Von and Nach patterns, an action line run on the old name ("Quelle") or
// the result ("Ergebnis"), a live example, ".oxn" presets from a preset
// folder and "Umbenennen".
#include "rename/expressionscript.h"
#include "rename/ui/expressionhotkey.h"

class PageHost;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;

class OvelExpressionPage : public ExpressionTabPage {
    Q_OBJECT
public:
    explicit OvelExpressionPage(PageHost& host, QWidget* parent = nullptr);

    // "Umbenennen": the script over the selection.
    void SpeedButton2Click();
    void runCommand() override { SpeedButton2Click(); }
    // The live example in Beispiel2.
    void TabSheet2Show();
    // The script as the controls hold it.
    renaming::ExpressionScript script() const;
    // The first three lines of an ".oxn" file into von, nach and the action
    // line; false when unreadable (the reason went to the prompt).
    bool loadPreset(const QString& path);
    bool savePreset(const QString& path);
    void setPresetFolder(const QString& folder);
    QString presetFolder() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QMenu* buildCommandMenu();
    void insertCommand(const QString& text);
    void ovelladebuttonClick();
    void ovelssavebuttonClick();
    void SpeedButton1Click();
    void Label27Click();
    renaming::ScriptContext context() const;

    PageHost& host_;
    QLineEdit* von_ = nullptr;
    QLineEdit* nach_ = nullptr;
    QLineEdit* actions_ = nullptr;
    QMenu* commandMenu_ = nullptr;
    QRadioButton* quelle_ = nullptr;
    QRadioButton* ergebnis_ = nullptr;
    QLabel* beispiel2_ = nullptr;
    QLineEdit* presetsDir_ = nullptr;
    QListWidget* listBox2_ = nullptr;
};
