// The main window's stored state: the settings it restores and saves, and
// the recording of tag writes.
#include "app/renamer.h"

#include "app/operationpages.h"
#include "config/appfolder.h"
#include "config/settingslock.h"
#include "config/ui/formstorage.h"
#include "config/ui/mainformkeys.h"
#include "filelist/ui/filelistview.h"
#include "metadata/tagchange.h"
#include "undo/ui/undoservices.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>

// Moves settings between the settings file and the window. readExplicitEntries loads some combo
// box indexes and the column widths, and keeps them in itemIndexes_ and columnWidths_.
// restoreForm, called by FormShow, brings back placement, properties and the other indexes.
// saveparam writes them all again, using the kept values where a box or a width is not available.
// The recording of tag writes is left to the undo services.
void TQuillbeck::readExplicitEntries()
{
    const IniDocument doc = SettingsFile(settingsPath()).load();
    for (const QString& key : {QStringLiteral("wiegross"), QStringLiteral("wasmachen"), QStringLiteral("first_every")})
        applyItemIndex(doc, key);
    for (int c = 0; c < 5; ++c)
        columnWidths_[size_t(c)] = doc.readInteger(mainform::kSection, mainform::columnKey(c),
                                                   mainform::kDefaultColumnWidths[c]);
    list_->setInitialColumnWidths({columnWidths_.begin(), columnWidths_.end()});
}

void TQuillbeck::applyItemIndex(const IniDocument& doc, const QString& name)
{
    const int index = doc.readInteger(mainform::kSection, name + QStringLiteral(".itemindex"), 0);
    // Kept even if there is no such box or the index does not fit, so saveparam can write the
    // value back when the box is missing.
    itemIndexes_.insert(name, index);
    if (auto* box = findChild<QComboBox*>(name))
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void TQuillbeck::restoreForm()
{
    const IniDocument doc = SettingsFile(settingsPath()).load();
    // The stored properties are applied only if the placement could be restored.
    if (formstorage::restorePlacement(doc, mainform::kSection, this))
        formstorage::restore(doc, mainform::kSection, this, mainform::propertyItems());
    // Gives FormShow a folder to open when none is remembered.
    if (dirtreedir_->text().isEmpty())
        dirtreedir_->setText(QDir::currentPath());
    list_->model()->setShowFolders(command(QStringLiteral("Verzeichnisseanzeigen1"))->isChecked());
    for (const QString& key : mainform::itemIndexKeys())
        if (key != QLatin1String("first_every"))
            applyItemIndex(doc, key);
    syncViewStyleFromButtons();
}

bool TQuillbeck::saveparam()
{
    SettingsFile file(settingsPath());
    if (file.isReadOnly())
        return false;
    // Read, change and write back in one turn: a change that the command-line
    // program makes meanwhile is kept, not overwritten with an older copy.
    const SettingsLock lock(file.path());
    // Must come before the form is saved, as the label carries the folder into the store. An empty
    // list folder leaves the remembered one alone.
    if (!list_->directory().isEmpty())
        dirtreedir_->setText(list_->directory());
    IniDocument doc = file.load();
    formstorage::savePlacement(doc, mainform::kSection, this);
    formstorage::save(doc, mainform::kSection, this, mainform::propertyItems());
    for (const QString& key : mainform::itemIndexKeys()) {
        auto* box = findChild<QComboBox*>(key);
        doc.writeInteger(mainform::kSection, key + QStringLiteral(".itemindex"),
                         box ? box->currentIndex() : itemIndexes_.value(key));
    }
    const QList<int> widths = list_->columnWidths();
    for (int c = 0; c < 5; ++c)
        doc.writeInteger(mainform::kSection, mainform::columnKey(c), widths.value(c, columnWidths_[size_t(c)]));
    const SettingsFile::SaveResult result = file.save(doc);
    if (result == SettingsFile::SaveResult::Failed)
        QMessageBox::critical(this, windowTitle(), file.errorText());
    // True only if the file was really written; just a failed save shows a message.
    return result == SettingsFile::SaveResult::Written;
}

std::unique_ptr<TagChangeSink> TQuillbeck::recordTagWrites(const QStringList& selection)
{
    return undo_->recordTagWrites(selection);
}
