/*
 * Creates the list inside the given area, hands it to the host and binds two host commands that
 * fill it from file dialogs. One handler adds the chosen files as they are, the other reads each
 * chosen playlist into the list. The list's own load request runs the same handler as the first
 * command, so button, menu and key act alike, and a failed rename in the list ends up in the
 * host's error prompt.
 */
#include "filelist/ui/liststylepage.h"

#include "config/appfolder.h"
#include "config/messagetable.h"
#include "filelist/prompt.h"
#include "filelist/ui/mylistview.h"
#include "filelist/ui/pagehost.h"

#include <QAction>
#include <QFileDialog>
#include <QLayout>

namespace {

// Both dialogs start in appFolder() and allow several files. The suffix completes a name typed
// without one. Cancelling gives an empty list, which the callers turn into adding nothing.
QStringList chooseFiles(QWidget* parent, const QStringList& filters, const QString& suffix)
{
    QFileDialog dialog(parent, QStringLiteral("Dateien laden"), appFolder());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

ListStylePage::ListStylePage(PageHost& host, QWidget* area)
    : QObject(&host.pageSignals()), host_(host), list_(new Tmylistview(area))
{
    // Without a layout the list stays a plain child of area and nothing sizes it.
    if (area && area->layout())
        area->layout()->addWidget(list_);
    host_.setListStyleList(list_);
    host_.bindCommand(QStringLiteral("ToolButton8"), [this] { ToolButton8Click(); });
    host_.bindCommand(QStringLiteral("ToolButton5"), [this] { ToolButton5Click(); });
    // A tool button drops the "..." of its command's text; these captions keep it.
    for (const char* name : {"ToolButton8", "ToolButton5"})
        if (QAction* a = host_.command(QString::fromLatin1(name)))
            a->setIconText(a->text());
    connect(list_, &Tmylistview::loadFilesRequested, this, &ListStylePage::ToolButton8Click);
    connect(list_, &Tmylistview::renameFailed, this, [this](const QString& path, const QString& message) {
        host_.prompt().error(path + QStringLiteral(": ") + message);
    });
}

void ListStylePage::ToolButton8Click()
{
    list_->addEntries(chooseFiles(host_.dialogParent(),
                                  {QStringLiteral("Mp3 (*.mp3)"), QStringLiteral("Wave (*.wav)"),
                                   host_.message(msg::AlleDateien) + QStringLiteral(" (*.*)")},
                                  QStringLiteral("mp3")));
}

void ListStylePage::ToolButton5Click()
{
    for (const QString& playlist :
         chooseFiles(host_.dialogParent(), {QStringLiteral("Winamp Playlist (*.m3u)")}, QStringLiteral("m3u")))
        list_->addPlaylist(playlist);
}
