/*
 * Takes pictures of the program's views and dialogs and saves them as PNG files. A fixed table
 * gives each picture a name, a function that brings up the state and returns the widget to draw,
 * and an optional cleanup. takeScreenshots() goes through the table in order: show, let the event
 * loop run, grab, clean up, restore the window size. All targets share one window and its dialogs,
 * so whatever a target changes and does not undo is still there for the later ones.
 */
#include "app/screenshots.h"

#include "app/renamer.h"
#include "cddb/cddblookup.h"
#include "cddb/ui/cddbauswahl.h"
#include "config/appfolder.h"
#include "filelist/enumeratefolder.h"
#include "config/ui/options.h"
#include "links/ui/historyform.h"
#include "filelist/ui/filelistview.h"
#include "links/ui/versioncheckcommand.h"
#include "links/versionanswer.h"
#include "uninstall/uninstallboxes.h"
#include "filelist/ui/mylistview.h"
#include "rename/jolietworker.h"
#include "rename/ui/tagchangesdialog.h"
#include "rename/ui/tagtonamepage.h"
#include "undo/namecollisions.h"
#include "undo/ui/fehlerdlg.h"
#include "undo/ui/preview.h"
#include "undo/ui/renamedlg.h"
#include "undo/ui/undoservices.h"
#include "undo/ui/wiederherstellen.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>
#include <QTreeView>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QEventLoop>
#include <QTimer>

namespace {
QWidget* showPage(TQuillbeck& w, const QString& sheet, const QString& subSheet = {})
{
    // sheet is a page of the outer tabs, subSheet one of the tabs nested in it: "TabSheet2" with
    // "TabSheet10" opens the outer page first and then the inner one.
    w.operationPages()->setCurrentWidget(w.tabSheet(sheet));
    if (!subSheet.isEmpty())
        if (auto* sub = w.findChild<QTabWidget*>(QStringLiteral("PageControlEx1")))
            sub->setCurrentWidget(w.tabSheet(subSheet));
    return &w;
}

// The undo subsystem's dialogs, filled from the folder the list shows.
QWidget* showUndoDialog(TQuillbeck& w, const QString& which)
{
    UndoServices& u = w.undo();
    // The path has to end in a separator, because the file names are simply appended to it below.
    const QString folder = withBackslash(w.dateienliste()->directory());
    QStringList oldPaths, newPaths;
    // Sorting by name keeps the row numbers used below on the same files from run to run, as long
    // as the folder is unchanged.
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        oldPaths << folder + name;
        // "01_Artist_One_-_First_Song.mp3" becomes "01 Artist One - First Song.mp3"; a name
        // without underscores keeps its path. The new names exist only in the dialogs, nothing is
        // renamed here.
        newPaths << folder + QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    // Rows 1 and 2 are overwritten, so at least three files are needed. With fewer, none of the
    // branches matches and the rename dialog at the end is returned.
    if (which == QLatin1String("preview-held-back") && oldPaths.size() > 2) {
        newPaths[1] = folder + QStringLiteral("-  -.mp3");
        // 260 letters plus ".mp3" make a name of 264 characters, meant to be too long; the reason
        // shown for it comes from nameTooLongReason().
        newPaths[2] = folder + QString(260, u'L') + QStringLiteral(".mp3");
        // Runs parallel to the two path lists, so it must have the same length. Only the two rows
        // changed above get a reason.
        QStringList held(oldPaths.size());
        held[1] = QStringLiteral("no tag values for this pattern");
        held[2] = nameTooLongReason(newPaths[2]);
        u.preview().fillRows(oldPaths, newPaths, held);
        u.preview().ListView1->setCurrentIndex(u.preview().model()->index(0, 0));
        return &u.preview();
    }
    if (which == QLatin1String("preview")) {
        u.preview().fillRows(oldPaths, newPaths);
        // Rows count from 0, so the second and the fifth lose their tick and the picture shows
        // both states.
        u.preview().model()->setTicked({1, 4}, false);
        u.preview().ListView1->setCurrentIndex(u.preview().model()->index(0, 0));
        return &u.preview();
    }
    if (which == QLatin1String("fehler")) {
        // The list is flat: a path, then its reason, then the next path. value() gives an empty
        // string instead of failing when the folder has fewer than two files.
        u.errorDialog().fill({oldPaths.value(0), QStringLiteral("File exists"), oldPaths.value(1),
                              QStringLiteral("Permission denied")});
        // The same dialog is used again on later calls and may still be unfolded, so the button is
        // clicked only when it is folded.
        if (!u.errorDialog().unfolded())
            u.errorDialog().SpeedButton2Click();
        return &u.errorDialog();
    }
    if (which == QLatin1String("wieder")) {
        // Each sample entry is one bracketed string, with the folder following the date and time
        // directly.
        u.restoreDialog().fill({QStringLiteral("[14.12.0223:05:01") + folder + QLatin1Char(']'),
                                QStringLiteral("[14.12.0223:04:12") + folder + QStringLiteral("CD2/]"),
                                QStringLiteral("[13.12.0218:30:45") + folder + QLatin1Char(']')});
        return &u.restoreDialog();
    }
    // Reached for "rename" and for any other name not handled above.
    u.renameDialog().Edit1->setText(QStringLiteral("01 Artist One - First Song.mp3"));
    return &u.renameDialog();
}

// What "TAG schreiben" with only the year typed would do to two files.
QWidget* showTagChanges(TQuillbeck& w)
{
    // Made once as a child of the window; later calls fill the same dialog again.
    static TagChangesDialog* dialog = nullptr;
    if (!dialog)
        dialog = new TagChangesDialog(&w);
    const QString folder = withBackslash(w.dateienliste()->directory());
    // Each change lists the field, its present value and the new one. Only Year has a new value:
    // the first file goes from no year to 2003, the second from 2002 to 2003.
    const QList<PlannedTagWrite> plan{
        {folder + QStringLiteral("01_Artist_One_-_First_Song.mp3"),
         {{TagField::Title, QStringLiteral("First Song"), QString()},
          {TagField::Artist, QStringLiteral("Artist One"), QString()},
          {TagField::Year, QString(), QStringLiteral("2003")},
          {TagField::Track, QStringLiteral("1"), QString()}}},
        {folder + QStringLiteral("02.Band.Two.-.Second.Song.mp3"),
         {{TagField::Title, QStringLiteral("Second Song"), QString()},
          {TagField::Year, QStringLiteral("2002"), QStringLiteral("2003")}}},
    };
    dialog->fill(plan);
    dialog->show();
    return dialog;
}

// A few chosen files, so the status text and the information show.
void chooseSomeFiles(TQuillbeck& w)
{
    FileListView* list = w.dateienliste();
    // Folders are passed over without being counted. With two folders followed by files, rows 2, 3
    // and 4 are chosen; a list with fewer than three files ends the loop early.
    for (int row = 0, chosen = 0; row < list->count() && chosen < 3; ++row)
        if (!list->model()->isFolder(row)) {
            list->selectRow(row);
            ++chosen;
        }
}

// A menu of the menu bar opened as the user sees it; path names the
// submenus from the top ("Datei", "Winamp").
QWidget* openMenu(TQuillbeck& w, const QStringList& path)
{
    // Goes down one menu level per title. For "Datei", "Winamp" it finds "Datei" among the bar's
    // actions, then looks for "Winamp" among the actions of that menu. A title missing on its
    // level gives null. path must hold at least one title, because menu is used after the loop
    // without another check.
    auto* bar = w.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QMenu* menu = nullptr;
    const QList<QAction*> top = bar ? bar->actions() : QList<QAction*>();
    QList<QAction*> items = top;
    for (const QString& title : path) {
        menu = nullptr;
        // The "&" that marks the shortcut letter is taken out before comparing, so "&Datei"
        // matches "Datei". text() returns a copy, so the action itself keeps its caption.
        for (QAction* a : items)
            if (a->menu() && a->text().remove(QLatin1Char('&')) == title)
                menu = a->menu();
        if (!menu)
            return nullptr;
        items = menu->actions();
    }
    // popup() returns at once, whereas exec() would wait here until the menu is closed and no
    // picture could be taken.
    menu->popup(w.mapToGlobal(QPoint(40, 40)));
    return menu;
}

void closeMenus(TQuillbeck& w)
{
    // Hides every menu below the window, so the opened one need not be remembered.
    for (QMenu* m : w.findChildren<QMenu*>())
        m->hide();
}

// The uninstaller's boxes, as that program shows them.
QWidget* showBox(TQuillbeck& w, UninstallBox which)
{
    QMessageBox* box = makeUninstallBox(which, &w);
    // The box is shown without exec(), so the caller goes on to take the picture. It deletes
    // itself once closeBoxes() closes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    return box;
}

void closeBoxes(TQuillbeck& w)
{
    // Closing only schedules the deletion for the event loop, so the pointers in this list stay
    // valid during the loop.
    for (QMessageBox* box : w.findChildren<QMessageBox*>(QStringLiteral("uninstallBox")))
        box->close();
}

// The options dialog on one of its tabs; it is a window of its own.
QWidget* showOptionsTab(int tab)
{
    // tab counts from 0, so the dialog's first tab is 0. Null is returned when no options dialog
    // exists.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm2*>(top)) {
            form->pages()->setCurrentIndex(tab);
            return form;
        }
    return nullptr;
}

// The about box and the text viewer are windows of their own too.
QWidget* topLevelNamed(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
            return top;
    return nullptr;
}

QWidget* showViewer()
{
    // Both the lookup and the cast may give null, which is passed on; takeScreenshots() then draws
    // the main window.
    auto* viewer = qobject_cast<Thistory_form*>(topLevelNamed(QStringLiteral("history_form")));
    if (viewer)
        viewer->showFile(QStringLiteral("readme.txt"), resourceFolders());
    return viewer;
}

void hideWindow(const QString& name)
{
    if (QWidget* w = topLevelNamed(name))
        w->hide();
}

void hideOptions(TQuillbeck&)
{
    // showOptionsTab(0) is used here to find the form; it also leaves the dialog on its first tab.
    if (QWidget* form = showOptionsTab(0))
        form->hide();
}

void hideUndoDialogs(TQuillbeck& w)
{
    // All four dialogs are hidden whichever was shown, so this one cleanup serves every target of
    // showUndoDialog().
    for (QWidget* d : std::initializer_list<QWidget*>{&w.undo().preview(), &w.undo().errorDialog(),
                                                      &w.undo().restoreDialog(), &w.undo().renameDialog()})
        d->hide();
    // The preview and the error dialog are emptied as well, so the sample rows do not stay behind
    // in dialogs the program itself uses.
    w.undo().preview().model()->clearRows();
    w.undo().errorDialog().clearRows();
}
// The list-style page with files of three folders: the shown one, its
// subfolders and the folders beside it.
QWidget* showListStyleEntries(TQuillbeck& w)
{
    const QDir shown(w.dateienliste()->directory());
    // The search starts one level above the shown folder, which brings in the folders beside it.
    QDir parent = shown;
    parent.cdUp();
    QStringList files;
    for (const QString& f : enumerateFolder(parent.path(), FileMask(QStringLiteral("*.mp3"))))
        if (QFileInfo(f).isFile())
            files << f;
    // The page first: a selection on it fills the group "Datei Info".
    if (auto* views = w.findChild<QTabWidget*>(QStringLiteral("PageControl2")))
        views->setCurrentIndex(1);
    if (auto* list = w.findChild<Tmylistview*>(QStringLiteral("mylistview1"))) {
        // Emptied first, so that taking the picture again does not add the files a second time.
        list->clear();
        list->addEntries(files);
        list->setCurrentItem(list->topLevelItem(0));
    }
    return &w;
}

// The preview as "Joliet kompatibel machen" fills it for the whole demo tree.
QSize jolietPreviewSize;
QWidget* showJolietPreview(TQuillbeck& w)
{
    QDir parent(w.dateienliste()->directory());
    parent.cdUp();
    // The job covers the whole parent folder with its subfolders, limited to mp3 files. The
    // resulting pairs of paths only fill the preview.
    JolietJob job;
    job.selection = {parent.path()};
    job.recursive = true;
    job.mask = FileMask(QStringLiteral("*.mp3"));
    const JolietPaths paths = computeJolietPaths(job);
    w.undo().preview().fillRows(paths.oldPaths, paths.newPaths);
    // Wide enough for whole names: the cut ends are the point of this picture.
    jolietPreviewSize = w.undo().preview().size();
    // The two columns of 645 take up 1290 of the 1320 pixels. The size saved just before is put
    // back by this target's cleanup, because other targets use the same preview.
    w.undo().preview().resize(1320, 300);
    w.undo().preview().ListView1->setColumnWidth(0, 645);
    w.undo().preview().ListView1->setColumnWidth(1, 645);
    return &w.undo().preview();
}

} // namespace

// The album choice with the matches of a recorded inexact-match answer.
QWidget* showAlbumChoice(TQuillbeck& w)
{
    // Looks for the dialog among the window's children; without one, null makes takeScreenshots()
    // draw the main window.
    auto* dialog = w.findChild<Tcddbauswahl*>();
    if (!dialog)
        return nullptr;
    CddbReply reply;
    // In the CDDB protocol 211 announces a list of inexact matches. Each line of the body holds a
    // category, a disc id and the title.
    reply.code = 211;
    reply.body = QStringList{QStringLiteral("rock 8e0ab70b The Kinks / Something Else by the Kinks"),
                             QStringLiteral("misc 8e0ab70b The Kinks / Something Else (Remastered)"),
                             QStringLiteral("data 8e0ab80b Various / Sixties Collection, CD 2")};
    QStringList lines;
    // The sample goes through matchesOfReply() instead of straight into the list, so the picture
    // shows lines formatted by the program's own code.
    for (const CddbMatch& m : matchesOfReply(reply))
        lines << m.line();
    dialog->setLines(lines);
    dialog->setSecondServerEnabled(true);
    dialog->list()->setCurrentRow(0);
    return dialog;
}

const std::vector<ScreenshotTarget>& screenshotTargets()
{
    // Built on the first call and then kept. The functions capture nothing and get the window as
    // an argument. The order of the entries is the order of the pictures, and a cleanup of {}
    // means that the state is left as it is.
    static const std::vector<ScreenshotTarget> targets{
        {QStringLiteral("main"),
         [](TQuillbeck& w) {
             chooseSomeFiles(w);
             return showPage(w, QStringLiteral("TabSheet3"));
         },
         [](TQuillbeck& w) { w.dateienliste()->clearSelection(); }},
        {QStringLiteral("page-umbenennen-aktionen"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet3")); }, {}},
        // The window as small as it goes, as on a small screen.
        {QStringLiteral("page-umbenennen-aktionen-small"),
         [](TQuillbeck& w) {
             chooseSomeFiles(w);
             // Takes the larger value for width and height separately: a hint of 600x500 and a
             // minimum of 700x400 give 700x500. takeScreenshots() restores the normal size
             // afterwards.
             w.resize(w.minimumSizeHint().expandedTo(w.minimumSize()));
             return showPage(w, QStringLiteral("TabSheet3"));
         },
         [](TQuillbeck& w) { w.dateienliste()->clearSelection(); }},
        {QStringLiteral("page-name-tag"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet4")); }, {}},
        {QStringLiteral("page-tag-name"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet1")); }, {}},
        {QStringLiteral("page-tag-name-library"),
         [](TQuillbeck& w) {
             // This target has no cleanup, so the folder, the pattern and the chosen files remain
             // set for the targets after it.
             if (auto* page = w.findChild<TagToNamePage*>()) {
                 page->setTargetFolder(QDir::homePath() + QStringLiteral("/Musik/Sammlung"));
                 if (auto* pattern = page->findChild<QLineEdit*>(QStringLiteral("Edit6")))
                     pattern->setText(QStringLiteral("%B\\%A\\%[%D-%]%T %S"));
             }
             QWidget* shown = showPage(w, QStringLiteral("TabSheet1"));
             // The files are chosen before refreshExample() is called, so the example is worked
             // out with a selection in place.
             chooseSomeFiles(w);
             if (auto* page = w.findChild<TagToNamePage*>())
                 page->refreshExample();
             return shown;
         },
         {}},
        {QStringLiteral("window-lyrics3"),
         [](TQuillbeck& w) -> QWidget* {
             showPage(w, QStringLiteral("TabSheet4"));
             auto* button = w.findChild<QPushButton*>(QStringLiteral("lyrics3button"));
             // Checking the button is meant to bring up "Form5", which is looked up by name below;
             // the cleanup unchecks it again.
             if (button)
                 button->setChecked(true);
             return w.findChild<QWidget*>(QStringLiteral("Form5"));
         },
         [](TQuillbeck& w) {
             if (auto* button = w.findChild<QPushButton*>(QStringLiteral("lyrics3button")))
                 button->setChecked(false);
         }},
        {QStringLiteral("page-regular-expression"),
         [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet2"), QStringLiteral("TabSheet10")); }, {}},
        {QStringLiteral("page-ovels-expression"),
         [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet2"), QStringLiteral("TabSheet9")); }, {}},
        {QStringLiteral("page-cddb-datei-name"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet5")); }, {}},
        {QStringLiteral("dialog-cddbauswahl"), showAlbumChoice,
         [](TQuillbeck& w) {
             if (auto* d = w.findChild<Tcddbauswahl*>())
                 d->hide();
         }},
        {QStringLiteral("dialog-preview"), [](TQuillbeck& w) { return showUndoDialog(w, QStringLiteral("preview")); }, hideUndoDialogs},
        {QStringLiteral("dialog-tag-changes"), showTagChanges,
         [](TQuillbeck& w) {
             if (auto* d = w.findChild<TagChangesDialog*>())
                 d->hide();
         }},
        {QStringLiteral("dialog-preview-held-back"),
         [](TQuillbeck& w) { return showUndoDialog(w, QStringLiteral("preview-held-back")); }, hideUndoDialogs},
        {QStringLiteral("dialog-fehler"), [](TQuillbeck& w) { return showUndoDialog(w, QStringLiteral("fehler")); }, hideUndoDialogs},
        {QStringLiteral("dialog-wiederherstellen"), [](TQuillbeck& w) { return showUndoDialog(w, QStringLiteral("wieder")); }, hideUndoDialogs},
        {QStringLiteral("dialog-rename"), [](TQuillbeck& w) { return showUndoDialog(w, QStringLiteral("rename")); }, hideUndoDialogs},
        {QStringLiteral("dialog-options-1-allgemeines"), [](TQuillbeck&) { return showOptionsTab(0); }, hideOptions},
        {QStringLiteral("dialog-options-2-tags"), [](TQuillbeck&) { return showOptionsTab(1); }, hideOptions},
        {QStringLiteral("dialog-options-3-sprachen"), [](TQuillbeck&) { return showOptionsTab(2); }, hideOptions},
        {QStringLiteral("dialog-options-4-cddb"), [](TQuillbeck&) { return showOptionsTab(3); }, hideOptions},
        {QStringLiteral("dialog-options-5-undo"), [](TQuillbeck&) { return showOptionsTab(4); }, hideOptions},
        {QStringLiteral("dialog-options-6-dateinamen"), [](TQuillbeck&) { return showOptionsTab(5); }, hideOptions},
        {QStringLiteral("dialog-options-7-shortcuts"), [](TQuillbeck&) { return showOptionsTab(6); }, hideOptions},
        {QStringLiteral("dialog-options-8-listen"), [](TQuillbeck&) { return showOptionsTab(7); }, hideOptions},
        {QStringLiteral("dialog-about"), [](TQuillbeck&) { return topLevelNamed(QStringLiteral("AboutBox")); },
         [](TQuillbeck&) { hideWindow(QStringLiteral("AboutBox")); }},
        {QStringLiteral("dialog-readme"), [](TQuillbeck&) { return showViewer(); },
         [](TQuillbeck&) { hideWindow(QStringLiteral("history_form")); }},
        // The file list's other views: every name whole.
        {QStringLiteral("view-large-icons"),
         [](TQuillbeck& w) {
             // The view style belongs to the shared window, so the cleanup goes back to Details;
             // otherwise the later pictures would show icons.
             w.setViewStyle(TQuillbeck::LargeIcons);
             return static_cast<QWidget*>(&w);
         },
         [](TQuillbeck& w) { w.setViewStyle(TQuillbeck::Details); }},
        {QStringLiteral("view-small-icons"),
         [](TQuillbeck& w) {
             w.setViewStyle(TQuillbeck::SmallIcons);
             return static_cast<QWidget*>(&w);
         },
         [](TQuillbeck& w) { w.setViewStyle(TQuillbeck::Details); }},
        {QStringLiteral("view-list"),
         [](TQuillbeck& w) {
             w.setViewStyle(TQuillbeck::List);
             return static_cast<QWidget*>(&w);
         },
         [](TQuillbeck& w) { w.setViewStyle(TQuillbeck::Details); }},
        {QStringLiteral("view-list-style"),
         [](TQuillbeck& w) {
             // Tab 1 is the list-style page and tab 0 the Explorer-style one, which the cleanup
             // selects again.
             if (auto* views = w.findChild<QTabWidget*>(QStringLiteral("PageControl2")))
                 views->setCurrentIndex(1);
             return static_cast<QWidget*>(&w);
         },
         [](TQuillbeck& w) {
             if (auto* views = w.findChild<QTabWidget*>(QStringLiteral("PageControl2")))
                 views->setCurrentIndex(0);
         }},
        // The player remote and the version check.
        {QStringLiteral("menu-datei-winamp"),
         [](TQuillbeck& w) { return openMenu(w, {QStringLiteral("Datei"), QStringLiteral("Winamp")}); }, closeMenus},
        {QStringLiteral("menu-hilfe"), [](TQuillbeck& w) { return openMenu(w, {QStringLiteral("Hilfe")}); }, closeMenus},
        {QStringLiteral("toolbar-winamp-remote"),
         [](TQuillbeck& w) -> QWidget* { return w.findChild<QToolBar*>(QStringLiteral("ToolBar3")); }, {}},
        {QStringLiteral("box-new-version"),
         [](TQuillbeck& w) -> QWidget* {
             QMessageBox* box =
                 makeNewVersionBox(&w, links::newVersionMessage(QStringLiteral("Mp3 Quillbeck 1.2 Build 142")), true);
             // As with the uninstall boxes, closing the box in the cleanup also deletes it.
             box->setAttribute(Qt::WA_DeleteOnClose);
             box->show();
             return box;
         },
         [](TQuillbeck& w) {
             if (auto* box = w.findChild<QMessageBox*>(QStringLiteral("newVersionBox")))
                 box->close();
         }},
        {QStringLiteral("box-uninstall"), [](TQuillbeck& w) { return showBox(w, UninstallBox::Really); }, closeBoxes},
        {QStringLiteral("box-uninstall-settings"), [](TQuillbeck& w) { return showBox(w, UninstallBox::Settings); }, closeBoxes},
        {QStringLiteral("box-uninstall-done"), [](TQuillbeck& w) { return showBox(w, UninstallBox::Done); }, closeBoxes},
        {QStringLiteral("view-list-style-entries"), showListStyleEntries,
         [](TQuillbeck& w) {
             if (auto* views = w.findChild<QTabWidget*>(QStringLiteral("PageControl2")))
                 views->setCurrentIndex(0);
         }},
        {QStringLiteral("dialog-joliet-preview"), showJolietPreview,
         [](TQuillbeck& w) {
             // Reverses showJolietPreview(): the rows are cleared, the saved size returns and both
             // columns get a fixed width of 325.
             hideUndoDialogs(w);
             w.undo().preview().resize(jolietPreviewSize);
             w.undo().preview().ListView1->setColumnWidth(0, 325);
             w.undo().preview().ListView1->setColumnWidth(1, 325);
         }},
    };
    return targets;
}

QSize screenshotWindowSize(const QString& text)
{
    // "1024x768" splits into two numbers and gives 1024 by 768. Text without exactly two parts,
    // such as "1024", a part that is no number and a value of zero or less all give 1280 by 800.
    // Only a small "x" separates.
    const QStringList parts = text.split(QLatin1Char('x'));
    bool w = false, h = false;
    const QSize size = parts.size() == 2 ? QSize(parts.at(0).toInt(&w), parts.at(1).toInt(&h)) : QSize();
    return w && h && size.width() > 0 && size.height() > 0 ? size : QSize(1280, 800);
}

bool takeScreenshots(TQuillbeck& window, const QString& folder, const QString& only, QSize windowSize)
{
    // Creates missing parent folders too, and does nothing when the folder is already there.
    QDir().mkpath(folder);
    bool ok = true;
    for (const ScreenshotTarget& t : screenshotTargets()) {
        // An empty only takes every target. A name that matches none takes no picture, and the
        // result is still true.
        if (!only.isEmpty() && t.name != only)
            continue;
        QWidget* target = t.show ? t.show(window) : &window;
        // A show function returns null when its widget can't be found; the main window is then
        // saved under that target's name.
        if (!target)
            target = &window;
        target->show();
        target->raise();
        // Let layouts settle and lazy views paint before the picture is taken.
        for (int i = 0; i < 5; ++i) {
            // Five rounds of 40 ms let events run for about 200 ms per target. A picture taken
            // straight after show() could miss layout and paint work still waiting in the event
            // queue.
            QEventLoop loop;
            QTimer::singleShot(40, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const QString file = QDir(folder).filePath(t.name + QStringLiteral(".png"));
        // save() stands before "&& ok", so it runs even after an earlier failure: one bad file
        // makes the result false but does not stop the rest. grab() draws the widget itself, so
        // windows lying over it do not appear.
        ok = target->grab().save(file) && ok;
        if (t.cleanup)
            t.cleanup(window);
        // Takes back any resizing by the target. As this comes after the picture, the first target
        // is drawn at the size the window had on entry.
        window.resize(windowSize);
    }
    return ok;
}
