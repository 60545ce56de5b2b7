#include "app/messageboxprompt.h"

#include <QApplication>
#include <QMessageBox>

bool MessageBoxPrompt::confirm(const QString& text)
{
    return QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

void MessageBoxPrompt::information(const QString& text)
{
    QMessageBox::information(parent_, QApplication::applicationDisplayName(), text);
}

void MessageBoxPrompt::error(const QString& text)
{
    QMessageBox::critical(parent_, QApplication::applicationDisplayName(), text);
}
