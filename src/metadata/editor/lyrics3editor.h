#pragma once
// The tool window "Lyrics3v2 Tag" (TForm5): author, image references,
// information and lyrics of the selected files, each with a lock that keeps
// every file's own value; "Anwenden" and "OK" write them.
#include "metadata/lyrics3apply.h"

#include <QWidget>

class PageHost;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TForm7;
class Tschloss_button;

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(PageHost& host, QWidget* parent = nullptr);

    // The texts of a record, by the several-selected rule of the tag display.
    void showTag(const Ttagrec& tag, bool severalSelected, bool notshowfulltag);
    Lyrics3Texts texts() const;
    // "Anwenden": the texts into every selected file.
    void applyLyrics3Editor();
    // Whether texts typed (or pictures added or removed) wait for "Anwenden".
    bool hasUnappliedEdits() const;
    TForm7& imageDialog() const { return *imageDialog_; }
    bool isStayOnTop() const;

signals:
    // The window was closed by any means: the page's button goes up.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void SpeedButton1Click();
    void SpeedButton4Click();
    void setStayOnTop(bool on);
    void lockToggled(Tschloss_button* button, bool down);
    // The texts into the files of selection; moveOn selects the next entry
    // afterwards when the options say so.
    void applyTo(const QStringList& selection, bool moveOn);
    // An edit by the user: "Anwenden" comes on, and the files it is meant
    // for are remembered.
    void edited();
    // Before other files' texts replace unapplied edits: asks whether they
    // go into the files they were typed for.
    void offerUnappliedEdits();

    PageHost& host_;
    QLineEdit* author_ = nullptr;
    QListWidget* images_ = nullptr;
    QPlainTextEdit* infos_ = nullptr;
    QPlainTextEdit* lyrics_ = nullptr;
    QList<Tschloss_button*> locks_;
    QPushButton* apply_ = nullptr;
    TForm7* imageDialog_ = nullptr;
    QAction* onTop_ = nullptr;
    bool editing_ = false;
    QStringList editedFor_; // the selection when the unapplied edits began
};
