// What the page "CDDB/Datei -> Name" leaves in the settings file: the folder
// check box and the kind of name file survive a restart.
#include "app/mainwindowfixture.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

using CddbPageStore = MainWindowFixture;

TEST_F(CddbPageStore, FolderBoxAndSourceKindSurviveARestart)
{
    {
        auto w = open(music);
        // The defaults: folder renamed along, names from an SFV file.
        EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("renamedir"))->isChecked());
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("sfv_file"))->isChecked());
        w->findChild<QCheckBox*>(QStringLiteral("renamedir"))->setChecked(false);
        w->findChild<QRadioButton*>(QStringLiteral("plain_text"))->setChecked(true);
        w->close();
    }
    auto w = open(music);
    EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("renamedir"))->isChecked());
    EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("plain_text"))->isChecked());
    EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("sfv_file"))->isChecked());
}

} // namespace
