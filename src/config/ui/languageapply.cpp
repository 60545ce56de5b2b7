/*
 * Writes the entries of a language pack section into the controls of one window. applyToWindow
 * indexes the window's objects by lower-case name, splits each entry key into control and
 * property, and passes lists to setList and texts to setText, which pick the Qt setter by the
 * class of the object. Texts that do not fit are dropped silently, but a list that does not fit
 * ends the run with an error message.
 */
#include "config/ui/languageapply.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

namespace langpack {
namespace {

// Whether o belongs to window itself and not to another window (a dialog)
// that window happens to own. Pop-up menus count as the window's own.
bool ownedBy(const QObject* o, const QWidget* window)
{
    // Climbs the parents up to window. Meeting another top-level widget on the way means the
    // object belongs to that one, such as a label inside an owned dialog.
    for (const QObject* p = o->parent(); p && p != window; p = p->parent()) {
        const auto* w = qobject_cast<const QWidget*>(p);
        if (w && w->isWindow() && !qobject_cast<const QMenu*>(w))
            return false;
    }
    // The loop starts at the parent, so the object itself is checked here: an owned dialog is
    // foreign too.
    const auto* self = qobject_cast<const QWidget*>(o);
    return !(self && self->isWindow() && !qobject_cast<const QMenu*>(self));
}

// The first object of each name, names without regard to case.
QHash<QString, QObject*> componentsOf(QWidget* window)
{
    // Keys are lower-case, so lookups must lower the name as well. Unnamed objects are left out.
    QHash<QString, QObject*> byName;
    for (QObject* o : window->findChildren<QObject*>()) {
        if (!ownedBy(o, window))
            continue;
        const QString name = o->objectName().toLower();
        if (!name.isEmpty() && !byName.contains(name))
            byName.insert(name, o);
    }
    return byName;
}

// A QTabWidget holds its pages in an inner QStackedWidget, so the tab widget is the page's
// grandparent. Returns null if page is no tab page; index must come in as -1.
QTabWidget* tabsOf(QWidget* page, int* index)
{
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs)
        *index = tabs->indexOf(page);
    return tabs && *index >= 0 ? tabs : nullptr;
}

// The order of the tests matters: menus, buttons, labels and group boxes are widgets too and must
// be caught before the general QWidget case. There a tab page gets its tab text, and any other
// widget its window title.
bool setCaption(QObject* o, const QString& v)
{
    if (auto* a = qobject_cast<QAction*>(o))
        a->setText(v);
    else if (auto* m = qobject_cast<QMenu*>(o))
        m->setTitle(v);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(v);
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(v);
    else if (auto* g = qobject_cast<QGroupBox*>(o))
        g->setTitle(v);
    else if (auto* w = qobject_cast<QWidget*>(o)) {
        int index = -1;
        if (QTabWidget* tabs = tabsOf(w, &index))
            tabs->setTabText(index, v);
        else
            w->setWindowTitle(v);
    } else
        return false;
    return true;
}

// The same text serves as tool tip and as status tip.
bool setHint(QObject* o, const QString& v)
{
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setToolTip(v);
        a->setStatusTip(v);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setToolTip(v);
        w->setStatusTip(v);
    } else
        return false;
    return true;
}

// A list-only combo box is left alone but still counts as handled. Controls without editable text
// fall back to their caption.
bool setTextProperty(QObject* o, const QString& v)
{
    if (auto* e = qobject_cast<QLineEdit*>(o))
        e->setText(v);
    else if (auto* c = qobject_cast<QComboBox*>(o)) {
        if (c->isEditable())
            c->setEditText(v);
    } else
        return setCaption(o, v);
    return true;
}

// Any other text property of the object, by name without regard to case.
// Names and style sheets are no texts: a pack must not rename a control
// (the stores find controls by name) nor restyle it.
void setOtherText(QObject* o, const QString& property, const QString& v)
{
    for (const char* reserved : {"objectName", "styleSheet"})
        if (property.compare(QLatin1String(reserved), Qt::CaseInsensitive) == 0)
            return;
    const QMetaObject* meta = o->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // The first property with a matching name ends the search, even if it is read-only or not
        // a string.
        if (QString::fromLatin1(p.name()).compare(property, Qt::CaseInsensitive) == 0) {
            if (p.metaType().id() == QMetaType::QString && p.isWritable())
                p.write(o, v);
            return;
        }
    }
}

void setText(QObject* o, QWidget* window, const QString& property, const QString& v)
{
    // An empty entry keeps the text the control has.
    if (v.isEmpty())
        return;
    const QString p = property.toLower();
    // The window's own caption is set directly.
    if (o == window && p == QLatin1String("caption"))
        window->setWindowTitle(v);
    else if (p == QLatin1String("caption"))
        setCaption(o, v);
    else if (p == QLatin1String("hint"))
        setHint(o, v);
    else if (p == QLatin1String("text"))
        setTextProperty(o, v);
    else
        setOtherText(o, property, v);
}

// Items go to the direct radio buttons of the group box in child order. With three buttons and two
// items the third keeps its text; surplus items are ignored.
bool setRadioItems(QObject* o, const QStringList& items)
{
    auto* group = qobject_cast<QGroupBox*>(o);
    if (!group)
        return false;
    const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < buttons.size() && i < items.size(); ++i)
        buttons.at(i)->setText(items.at(i));
    return true;
}

// Returns false if the control is of the wrong kind for the list, which makes applyToWindow stop.
bool setList(QObject* o, const QString& property, const QStringList& items)
{
    if (property == QLatin1String("BoxItems")) {
        auto* c = qobject_cast<QComboBox*>(o);
        if (!c)
            return false;
        // The new items are taken as the same choices in another language, so the index is kept,
        // not the text. Index 2 with only two new items becomes -1. Text typed without a chosen
        // item is put back.
        const int current = c->currentIndex();
        const QString edited = c->isEditable() ? c->currentText() : QString();
        // Without this, handlers of the box would react to the emptying and refilling as if the
        // user had chosen something.
        const QSignalBlocker quiet(c);
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(current < c->count() ? current : -1);
        if (c->isEditable() && current < 0)
            c->setEditText(edited);
        return true;
    }
    if (property == QLatin1String("RadioItems"))
        return setRadioItems(o, items);
    if (property == QLatin1String("Lines")) {
        if (auto* t = qobject_cast<QPlainTextEdit*>(o))
            t->setPlainText(items.join(QLatin1Char('\n')));
        else if (auto* t2 = qobject_cast<QTextEdit*>(o))
            t2->setPlainText(items.join(QLatin1Char('\n')));
        else
            return false;
        return true;
    }
    return false; // "Strings" belongs to the message table only
}

} // namespace

QString invalidTypeMessage()
{
    return QStringLiteral("Invalid type conversion");
}

QString applyToWindow(const LanguagePack& pack, QWidget* window, const std::function<void(const QStringList&)>& strings)
{
    const QList<Entry> entries = pack.section(window->objectName());
    if (entries.isEmpty())
        return {};
    const QHash<QString, QObject*> components = componentsOf(window);
    for (const Entry& e : entries) {
        const Target t = splitKey(e.key);
        if (t.control.isEmpty())
            continue;
        // The message table is no control, so it is caught before the lookup, but only if the
        // caller passed a receiver. Otherwise the name is looked up like any other.
        if (strings && t.control.compare(QLatin1String("StrHolder1"), Qt::CaseInsensitive) == 0) {
            if (t.property == QLatin1String("Strings"))
                strings(commaText(e.value));
            else if (isListProperty(t.property))
                return invalidTypeMessage();
            continue;
        }
        // The window is not in components, which holds only its children, so it is compared
        // separately, here with regard to case.
        QObject* o = t.control == window->objectName() ? window : components.value(t.control.toLower());
        if (!o)
            continue;
        if (isListProperty(t.property)) {
            if (!setList(o, t.property, commaText(e.value)))
                return invalidTypeMessage();
        } else {
            setText(o, window, t.property, e.value);
        }
    }
    return {};
}

} // namespace langpack
