// Qt's own buttons and dialogs speak the window's language.
#include "app/qttranslations.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(QtTranslations, TheGermanWindowGetsQtsGermanTexts)
{
    {
        const std::unique_ptr<QTranslator> german = installQtTranslations(QString());
        ASSERT_TRUE(german) << "Qt's German translation is not installed";
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }
    // Gone with its translator; a language pack keeps Qt's English.
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
    EXPECT_FALSE(installQtTranslations(QStringLiteral("/usr/share/mp3quillbeck/English.qlp")));
}
