/*
 * Switches the window between the flat tool bar style and a classic menu bar by showing one menu
 * and hiding the other, and sets the tool buttons' raised look to match.
 */
#include "app/office97style.h"

#include "app/renamer.h"

#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {
const char* const kStyledBars[] = {"ToolBar1", "ToolBar2", "ToolBar3", "ToolBar4", "ToolBar5"};
const QString kClassicMenu = QStringLiteral("ClassicMenu");
} // namespace

void applyOffice97Style(TQuillbeck& window, bool on)
{
    auto* menu = window.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    auto* menuBar1 = window.findChild<QToolBar*>(QStringLiteral("MenuBar1"));
    auto* classic = qobject_cast<QMenuBar*>(window.menuWidget());
    // The classic bar is made the first time the style is turned off. Later calls find it again as
    // the menu widget and just show or hide it.
    if (!on && !classic && menu) {
        // The classic bar shows the same menus, so both always agree.
        classic = new QMenuBar(&window);
        classic->setObjectName(kClassicMenu);
        classic->setNativeMenuBar(false);
        classic->addActions(menu->actions());
        window.setMenuWidget(classic);
    }
    if (classic)
        classic->setVisible(!on);
    if (menuBar1)
        menuBar1->setVisible(on);
    for (const char* name : kStyledBars)
        if (auto* bar = window.findChild<QToolBar*>(QString::fromLatin1(name)))
            for (QToolButton* b : bar->findChildren<QToolButton*>())
                b->setAutoRaise(on);
}
