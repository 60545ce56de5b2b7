/*
 * Keeps windows in the language of the current pack. apply translates the given windows and other
 * top-level ones the pack has a section for, while an event filter on the application catches
 * windows shown later. The two paths share a mark on the window that holds the path of the pack it
 * got last.
 */
#include "config/ui/languageservice.h"

#include "config/ui/languageapply.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {
// The pack a window got last, so a window is not translated twice by its showing.
const char* const kAppliedProperty = "quillbeckLanguagePack";
} // namespace

LanguageService::LanguageService(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

LanguageService::~LanguageService()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void LanguageService::setMessageSink(QWidget* window, std::function<void(const QStringList&)> sink)
{
    messageWindow_ = window;
    messages_ = std::move(sink);
}

QString LanguageService::applyPack(const langpack::LanguagePack& pack, QWidget* window)
{
    // Set before applying, so a pack that fails is not tried again at each showing.
    window->setProperty(kAppliedProperty, path_);
    // Only the registered window passes its message table on.
    const auto sink = window == messageWindow_ ? messages_ : std::function<void(const QStringList&)>();
    return langpack::applyToWindow(pack, window, sink);
}

QString LanguageService::apply(const QList<QWidget*>& windows)
{
    const std::optional<langpack::LanguagePack> pack = langpack::readPack(path_);
    if (!pack)
        return {};
    // Given windows come first, in the caller's order; null ones are dropped.
    QList<QWidget*> order;
    for (QWidget* w : windows)
        if (w)
            order << w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!order.contains(w) && !w->objectName().isEmpty() && !pack->section(w->objectName()).isEmpty())
            order << w;
    // The first error ends the run, and later windows keep their texts.
    for (QWidget* w : order)
        if (const QString error = applyPack(*pack, w); !error.isEmpty()) {
            if (error_)
                error_(error);
            return error;
        }
    return {};
}

QString LanguageService::applyTo(QWidget* window)
{
    const std::optional<langpack::LanguagePack> pack = langpack::readPack(path_);
    if (!pack || !window)
        return {};
    const QString error = applyPack(*pack, window);
    if (!error.isEmpty() && error_)
        error_(error);
    return error;
}

bool LanguageService::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the window handles its show event.
    if (event->type() == QEvent::Show && !path_.isEmpty()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->isWindow() && !w->objectName().isEmpty() && w->property(kAppliedProperty).toString() != path_)
            applyTo(w);
    }
    return QObject::eventFilter(watched, event);
}
