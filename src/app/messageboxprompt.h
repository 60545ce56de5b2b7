#pragma once
// Questions and messages of a worker as message boxes over the main window.
#include "filelist/prompt.h"

class QWidget;

class MessageBoxPrompt final : public Prompt {
public:
    explicit MessageBoxPrompt(QWidget* parent) : parent_(parent) {}
    bool confirm(const QString& text) override;
    Answer question(const QString& text) override;
    void information(const QString& text) override;
    void error(const QString& text) override;

private:
    QWidget* parent_;
};
