#pragma once
// The dialog "Organize Favorites" (TFavorits): a working copy of the
// favourites tree under the top node "Favorites", written to the settings
// file only by OK.
#include "config/favourites.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class SettingsFile;

class TFavorits : public QDialog {
    Q_OBJECT
public:
    struct Host {
        SettingsFile* settings = nullptr;
        std::function<bool(const QString& question)> confirm; // Yes/No, titled "Uninstall"
        std::function<QString(const QString& start)> chooseFolder; // empty when cancelled
        std::function<void(const QString&)> showError;
    };

    explicit TFavorits(Host host, QWidget* parent = nullptr);

    // "Hinzufügen": proposes folder as a new favourite; the first change of
    // the selection adds it there.
    void proposeFolder(const QString& folder);

    FavouriteTree tree() const;
    QTreeWidget* TreeView1() const { return tree_; }
    QTreeWidgetItem* topNode() const { return top_; }

    void erstellenClick();
    void neuerOrdnerClick();
    void ersetzenClick();
    void loeschenClick();
    void upClick();
    void downClick();
    void browseClick();
    void OkClick();

private:
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const FavouriteNode& node, int at = -1);
    QTreeWidgetItem* selectedGroup() const;
    void selectionChanged();
    void moveSelected(int delta);
    void showFields(const QString& name, const QString& path);

    Host host_;
    QTreeWidget* tree_ = nullptr;
    QTreeWidgetItem* top_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* dirEdit_ = nullptr;
    bool armed_ = false;
};
