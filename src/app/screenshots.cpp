#include "app/screenshots.h"

#include "app/renamer.h"
#include "config/appfolder.h"
#include "config/ui/options.h"
#include "links/ui/historyform.h"
#include "filelist/ui/filelistview.h"
#include "undo/ui/fehlerdlg.h"
#include "undo/ui/preview.h"
#include "undo/ui/renamedlg.h"
#include "undo/ui/undoservices.h"
#include "undo/ui/wiederherstellen.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTreeView>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QEventLoop>
#include <QTimer>

namespace {
QWidget* showPage(TQuillbeck& w, const QString& sheet, const QString& subSheet = {})
{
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
    const QString folder = withBackslash(w.dateienliste()->directory());
    QStringList oldPaths, newPaths;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        oldPaths << folder + name;
        newPaths << folder + QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    if (which == QLatin1String("preview")) {
        u.preview().fillRows(oldPaths, newPaths);
        u.preview().model()->setTicked({1, 4}, false);
        u.preview().ListView1->setCurrentIndex(u.preview().model()->index(0, 0));
        return &u.preview();
    }
    if (which == QLatin1String("fehler")) {
        u.errorDialog().fill({oldPaths.value(0), QStringLiteral("File exists"), oldPaths.value(1),
                              QStringLiteral("Permission denied")});
        if (!u.errorDialog().unfolded())
            u.errorDialog().SpeedButton2Click();
        return &u.errorDialog();
    }
    if (which == QLatin1String("wieder")) {
        u.restoreDialog().fill({QStringLiteral("[14.12.0223:05:01") + folder + QLatin1Char(']'),
                                QStringLiteral("[14.12.0223:04:12") + folder + QStringLiteral("CD2/]"),
                                QStringLiteral("[13.12.0218:30:45") + folder + QLatin1Char(']')});
        return &u.restoreDialog();
    }
    u.renameDialog().Edit1->setText(QStringLiteral("01 Artist One - First Song.mp3"));
    return &u.renameDialog();
}

// A few chosen files, so the status text and the information show.
void chooseSomeFiles(TQuillbeck& w)
{
    FileListView* list = w.dateienliste();
    for (int row = 0, chosen = 0; row < list->count() && chosen < 3; ++row)
        if (!list->model()->isFolder(row)) {
            list->selectRow(row);
            ++chosen;
        }
}

// The options dialog on one of its tabs; it is a window of its own.
QWidget* showOptionsTab(int tab)
{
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
    if (QWidget* form = showOptionsTab(0))
        form->hide();
}

void hideUndoDialogs(TQuillbeck& w)
{
    for (QWidget* d : std::initializer_list<QWidget*>{&w.undo().preview(), &w.undo().errorDialog(),
                                                      &w.undo().restoreDialog(), &w.undo().renameDialog()})
        d->hide();
    w.undo().preview().model()->clearRows();
    w.undo().errorDialog().clearRows();
}
} // namespace

const std::vector<ScreenshotTarget>& screenshotTargets()
{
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
             w.resize(w.minimumSizeHint().expandedTo(w.minimumSize()));
             return showPage(w, QStringLiteral("TabSheet3"));
         },
         [](TQuillbeck& w) {
             w.dateienliste()->clearSelection();
             w.resize(1280, 800);
         }},
        {QStringLiteral("page-name-tag"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet4")); }, {}},
        {QStringLiteral("page-tag-name"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet1")); }, {}},
        {QStringLiteral("window-lyrics3"),
         [](TQuillbeck& w) -> QWidget* {
             showPage(w, QStringLiteral("TabSheet4"));
             auto* button = w.findChild<QPushButton*>(QStringLiteral("lyrics3button"));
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
        {QStringLiteral("dialog-preview"), [](TQuillbeck& w) { return showUndoDialog(w, QStringLiteral("preview")); }, hideUndoDialogs},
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
        {QStringLiteral("view-list-style"),
         [](TQuillbeck& w) {
             if (auto* views = w.findChild<QTabWidget*>(QStringLiteral("PageControl2")))
                 views->setCurrentIndex(1);
             return static_cast<QWidget*>(&w);
         },
         [](TQuillbeck& w) {
             if (auto* views = w.findChild<QTabWidget*>(QStringLiteral("PageControl2")))
                 views->setCurrentIndex(0);
         }},
    };
    return targets;
}

bool takeScreenshots(TQuillbeck& window, const QString& folder, const QString& only)
{
    QDir().mkpath(folder);
    bool ok = true;
    for (const ScreenshotTarget& t : screenshotTargets()) {
        if (!only.isEmpty() && t.name != only)
            continue;
        QWidget* target = t.show ? t.show(window) : &window;
        if (!target)
            target = &window;
        target->show();
        target->raise();
        // Let layouts settle and lazy views paint before the picture is taken.
        for (int i = 0; i < 5; ++i) {
            QEventLoop loop;
            QTimer::singleShot(40, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const QString file = QDir(folder).filePath(t.name + QStringLiteral(".png"));
        ok = target->grab().save(file) && ok;
        if (t.cleanup)
            t.cleanup(window);
    }
    return ok;
}
