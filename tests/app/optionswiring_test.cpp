// The options dialog as the program connects it: "Optionen" opens it, and
// what OK applies reaches the main window (hot keys, style).
#include "app/office97style.h"
#include "app/optionsdialog.h"
#include "config/ui/hotkeyedit.h"
#include "config/ui/languageservice.h"
#include "config/ui/options.h"
#include "mainwindowfixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

class OptionsWiring : public MainWindowFixture {};

TEST_F(OptionsWiring, OkHotKeysReachTheMainWindowsCommands)
{
    auto main = open(music);
    SettingsFile file(ini());
    LanguageService languages;
    auto form = createOptionsDialog(*main, file, languages);
    QAction* optionen = main->command(QStringLiteral("Optionen1"));
    ASSERT_TRUE(optionen->isEnabled());

    // "Optionen" shows the dialog modally; OK there closes it.
    QTimer::singleShot(0, form.get(), [&] {
        EXPECT_TRUE(form->isVisible());
        form->findChild<HotKeyEdit*>(QStringLiteral("HotKey6"))->setHotKey(0x70 + 8192); // Shift+F1
        form->OkClick();
    });
    optionen->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(main->options().hotKeys[5], 0x70 + 8192);

    // Hot key 6 shows the page "Tag -> Name" when another page is showing.
    main->operationPages()->setCurrentWidget(main->tabSheet(QStringLiteral("TabSheet3")));
    QTest::keyClick(main->operationPages(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(main->operationPages()->currentWidget(), main->tabSheet(QStringLiteral("TabSheet1")));
}

TEST_F(OptionsWiring, StyleSwitchesBetweenMenuToolBarAndClassicMenu)
{
    auto main = open(music);
    auto* menuBar1 = main->findChild<QToolBar*>(QStringLiteral("MenuBar1"));
    applyOffice97Style(*main, false);
    auto* classic = qobject_cast<QMenuBar*>(main->menuWidget());
    ASSERT_NE(classic, nullptr);
    EXPECT_TRUE(classic->isVisible());
    EXPECT_FALSE(menuBar1->isVisible());
    EXPECT_EQ(classic->actions(), main->findChild<QMenuBar*>(QStringLiteral("MainMenu1"))->actions());
    applyOffice97Style(*main, true);
    EXPECT_FALSE(classic->isVisible());
    EXPECT_TRUE(menuBar1->isVisible());
}

TEST_F(OptionsWiring, TheAddressAskedForByTheCdDatabaseIsKept)
{
    auto main = open(music);
    SettingsFile file(ini());
    LanguageService languages;
    auto form = createOptionsDialog(*main, file, languages);
    const QString address = QStringLiteral("jo@posteo.de");
    storeCddbEmail(*main, *form, file, address);
    EXPECT_EQ(main->options().cddbemail, address);
    EXPECT_EQ(file.load().readString(QStringLiteral("options"), QStringLiteral("cddbemail_Text")), address);
    EXPECT_EQ(form->findChild<QLineEdit*>(QStringLiteral("cddbemail"))->text(), address);

    // Opening the options later and leaving them with OK keeps it in the
    // window and the file.
    QTimer::singleShot(0, form.get(), [&] { form->OkClick(); });
    main->command(QStringLiteral("Optionen1"))->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(main->options().cddbemail, address);
    EXPECT_EQ(file.load().readString(QStringLiteral("options"), QStringLiteral("cddbemail_Text")), address);
}
