/*
 * Lists the stored favourites in a menu and keeps that list in step with the settings file. Both
 * at start and after an accepted dialog, the entries behind the fixed ones are thrown away and
 * built again from a fresh read of the file, so the menu holds no state of its own. A click leads
 * back to the window, which shows the folder or warns.
 */
#include "app/favouritesmenu.h"

#include "app/renamer.h"
#include "config/inifile.h"
#include "config/ui/favorit_form.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>

namespace {

constexpr int kFixedItems = 3; // "Hinzufügen", "Organisieren" and the separator

void favoritClick(TQuillbeck& window, const QString& path)
{
    // A favourite can outlive its folder; say so rather than showing nothing.
    if (!QFileInfo(path).isDir() || !window.showFolder(path))
        QMessageBox::warning(&window, QStringLiteral("Favoriten"),
                             QStringLiteral("Der Ordner \"%1\" existiert nicht mehr.").arg(path));
}

void rebuild(TQuillbeck& window, SettingsFile& settings)
{
    auto* menu = window.findChild<QMenu*>(QStringLiteral("Favoriten1"));
    if (!menu)
        return;
    // A copy of the list, so removing actions does not shift the indexes: with five actions, those
    // at 3 and 4 go.
    const QList<QAction*> items = menu->actions();
    for (qsizetype i = kFixedItems; i < items.size(); ++i) {
        QAction* item = items.at(i);
        menu->removeAction(item);
        // A submenu owns the action that stands for it, so deleting the submenu destroys item too;
        // a second delete would hit freed memory. Actions with another parent are only taken out
        // of the menu.
        if (QMenu* sub = item->menu(); sub && sub->parent() == menu)
            delete sub;
        else if (item->parent() == menu)
            delete item;
    }
    buildFavouritesMenu(menu, favourites::read(settings.load()),
                        [&window](const QString& path) { favoritClick(window, path); });
}

// The callbacks hold window by reference, which works because host and dialog end with this call.
// A cancelled dialog leaves the menu untouched.
void openDialog(TQuillbeck& window, SettingsFile& settings, bool proposeCurrent)
{
    TFavorits::Host host;
    host.settings = &settings;
    host.confirm = [&window](const QString& question) {
        return QMessageBox::question(&window, QStringLiteral("Uninstall"), question) == QMessageBox::Yes;
    };
    host.chooseFolder = [&window](const QString& start) {
        return QFileDialog::getExistingDirectory(&window, QString(), start, QFileDialog::ShowDirsOnly);
    };
    host.showError = [&window](const QString& text) {
        QMessageBox::critical(&window, QApplication::applicationDisplayName(), text);
    };
    // Created for each opening, so it takes the language pack in effect then.
    TFavorits dialog(host);
    if (proposeCurrent)
        dialog.proposeFolder(window.currentFolder());
    if (dialog.exec() == QDialog::Accepted)
        rebuild(window, settings);
}

} // namespace

void buildFavouritesMenu(QMenu* menu, const FavouriteTree& tree, const std::function<void(const QString&)>& open)
{
    for (const FavouriteNode& node : tree) {
        if (node.group) {
            QMenu* sub = menu->addMenu(menu->style()->standardIcon(QStyle::SP_DirIcon), node.name);
            buildFavouritesMenu(sub, node.children, open);
            continue;
        }
        QAction* item = menu->addAction(menu->style()->standardIcon(QStyle::SP_DirLinkIcon), node.name);
        item->setToolTip(node.path);
        item->setStatusTip(node.path);
        // The tree is a temporary in rebuild and is gone by the time of a click, so the lambda
        // keeps its own copies of the path and of open.
        const QString path = node.path;
        QObject::connect(item, &QAction::triggered, menu, [open, path] { open(path); });
    }
}

// Both bindings keep references, so settings must live as long as the commands can be triggered.
void installFavourites(TQuillbeck& window, SettingsFile& settings)
{
    rebuild(window, settings);
    window.bindCommand(QStringLiteral("Hinzufgen1"), [&window, &settings] { openDialog(window, settings, true); });
    window.bindCommand(QStringLiteral("entfernen2"), [&window, &settings] { openDialog(window, settings, false); });
}
