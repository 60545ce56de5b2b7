/*
 * Asks a worker's questions and shows its messages as modal boxes over parent_, titled with the
 * application's display name, and turns the pressed button into the answer.
 */
#include "app/messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>

bool MessageBoxPrompt::confirm(const QString& text)
{
    // Only Yes gives true; Escape or closing the box counts as No.
    return QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

Prompt::Answer MessageBoxPrompt::question(const QString& text)
{
    // Escape and closing the box end up as Cancel through the default branch.
    switch (QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

void MessageBoxPrompt::information(const QString& text)
{
    QMessageBox::information(parent_, QApplication::applicationDisplayName(), text);
}

void MessageBoxPrompt::error(const QString& text)
{
    QMessageBox::critical(parent_, QApplication::applicationDisplayName(), text);
}
