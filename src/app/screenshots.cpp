#include "app/screenshots.h"

#include "app/renamer.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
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
} // namespace

const std::vector<ScreenshotTarget>& screenshotTargets()
{
    static const std::vector<ScreenshotTarget> targets{
        {QStringLiteral("main"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet3")); }, {}},
        {QStringLiteral("page-umbenennen-aktionen"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet3")); }, {}},
        {QStringLiteral("page-name-tag"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet4")); }, {}},
        {QStringLiteral("page-tag-name"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet1")); }, {}},
        {QStringLiteral("page-regular-expression"),
         [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet2"), QStringLiteral("TabSheet10")); }, {}},
        {QStringLiteral("page-ovels-expression"),
         [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet2"), QStringLiteral("TabSheet9")); }, {}},
        {QStringLiteral("page-cddb-datei-name"), [](TQuillbeck& w) { return showPage(w, QStringLiteral("TabSheet5")); }, {}},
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
