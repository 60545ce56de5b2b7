/*
 * Copies control properties between a widget tree and a settings document, and does the same for
 * the window's own placement. Both save and restore first turn the item list into found controls,
 * then let the kind of each property choose the read or write helper and the stored form. Values
 * are applied one by one in list order, except the positions of tool bars in a main window: these
 * are collected in a StripPlaces map and applied together at the end of restore. Placement is
 * handled apart, through seven fixed keys.
 */
#include "config/ui/formstorage.h"

#include "config/centeronscreen.h"

#include "config/propertyformat.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QWindow>
#include <algorithm>

namespace formstorage {
namespace {

// Chooses both the helper that touches the control and the form the value takes in the document.
enum class Kind { Boolean, Integer, Text, Page, List, Other };

// The match is exact and case-sensitive, so "visible" is not Visible but falls to Other.
Kind kindOf(const QString& property)
{
    static const QStringList booleans{QStringLiteral("Checked"), QStringLiteral("Visible"), QStringLiteral("Down")};
    static const QStringList integers{QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Width"),
                                      QStringLiteral("HotKey"), QStringLiteral("SelectionColor")};
    static const QStringList texts{QStringLiteral("Text"), QStringLiteral("Caption")};
    if (booleans.contains(property))
        return Kind::Boolean;
    if (integers.contains(property))
        return Kind::Integer;
    if (texts.contains(property))
        return Kind::Text;
    if (property == QLatin1String("ActivePage"))
        return Kind::Page;
    if (property == QLatin1String("Items") || property == QLatin1String("Filters"))
        return Kind::List;
    // Other goes as text through the Qt property spelled exactly like the name in the item.
    return Kind::Other;
}

// findChild looks only at descendants, so the root is tested first; otherwise an item naming the
// window itself would never be found. Gives null when no object has the name.
QObject* findControl(QWidget* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject*>(name);
}

// Tool bars in a tool-bar strip (a QMainWindow's top area) keep rows and
// order; their pixel position is kept as the strip's rows of 26 pixels.
constexpr int kRowHeight = 26;
// Top value of the first row. With rows of 26 the next ones are stored as 28, 54 and so on.
constexpr int kFirstRowTop = 2;

// Only a bar whose direct parent is the main window counts; the area it lies in is not looked at.
// Code that passes this test may use the parent as a QMainWindow without a null check.
bool isStripBar(QObject* o)
{
    auto* bar = qobject_cast<QToolBar*>(o);
    return bar && qobject_cast<QMainWindow*>(bar->parentWidget());
}

// Needs a bar for which isStripBar holds. The bar's row is the rank of its y among the distinct y
// values of its area: with rows at y 0, 30 and 60, a bar at 30 has rank 1 and gives 2 + 26 * 1 =
// 28. The result therefore does not depend on how high the bars really are.
int stripTop(QToolBar* bar)
{
    auto* window = qobject_cast<QMainWindow*>(bar->parentWidget());
    QList<int> rows;
    for (QToolBar* other : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (window->toolBarArea(other) == window->toolBarArea(bar) && !rows.contains(other->y()))
            rows.append(other->y());
    std::sort(rows.begin(), rows.end());
    return kFirstRowTop + kRowHeight * int(rows.indexOf(bar->y()));
}

// A wanted position: top on the 26-pixel row scale, left in pixels. Only the row that top falls in
// and the order of left matter, not the exact pixels.
struct StripPlace {
    int top = 0;
    int left = 0;
};
using StripPlaces = QMap<QMainWindow*, QMap<QToolBar*, StripPlace>>;

// Rebuilds the top area by adding its bars again in sorted order. It must see the places of all
// bars at once, because the row and order of one bar depend on the others. An empty map changes
// nothing.
void arrangeStrips(const StripPlaces& places)
{
    for (auto w = places.constBegin(); w != places.constEnd(); ++w) {
        QMainWindow* window = w.key();
        QList<QToolBar*> bars;
        // Bars without a stored place are taken too, so that they are sorted in among the others.
        // Bars in other areas stay where they are, even if a place was collected for them.
        for (QToolBar* bar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
            if (window->toolBarArea(bar) == Qt::TopToolBarArea)
                bars.append(bar);
        // A bar without a stored place is ranked by where it stands now. A y up to 15 is taken as
        // the first row; without this, a y of 13 to 15 would round to row 1 in the division below.
        auto placeOf = [&](QToolBar* bar) {
            if (w->contains(bar))
                return w->value(bar);
            return StripPlace{bar->y() <= kFirstRowTop + kRowHeight / 2 ? kFirstRowTop : bar->y(), bar->x()};
        };
        // Sorts by row, then by left. Adding half a row before dividing picks the nearest row: a
        // top of 28 gives 41 / 26 = 1, and so does any top from 13 to 38. Bars with the same row
        // and left keep their present order.
        std::stable_sort(bars.begin(), bars.end(), [&](QToolBar* a, QToolBar* b) {
            const StripPlace pa = placeOf(a), pb = placeOf(b);
            const int ra = (pa.top + kRowHeight / 2) / kRowHeight, rb = (pb.top + kRowHeight / 2) / kRowHeight;
            return ra != rb ? ra < rb : pa.left < pb.left;
        });
        // No row yet, so the first bar gets no break before it.
        int lastRow = -1;
        for (QToolBar* bar : bars) {
            // Adding the bar again must not change whether it shows, so its state is noted here
            // and set again after the move.
            const bool hidden = bar->isHidden();
            // An old break before this bar would otherwise survive and split a row that should now
            // be one.
            window->removeToolBarBreak(bar);
            const int row = (placeOf(bar).top + kRowHeight / 2) / kRowHeight;
            // The break goes to the end of the area, and the bar added next lands behind it. Rows
            // 0, 0, 3 thus give two bars, a break and one bar: empty rows in between are not kept.
            if (lastRow >= 0 && row != lastRow)
                window->addToolBarBreak(Qt::TopToolBarArea);
            window->addToolBar(Qt::TopToolBarArea, bar);
            bar->setHidden(hidden);
            lastRow = row;
        }
    }
}

// Sets ok to false only when the object has no such property; the value returned then is
// meaningless and save writes no key.
bool readBoolean(QObject* o, const QString& property, bool* ok)
{
    *ok = true;
    // isHidden is asked rather than isVisible, because a child of a window not yet shown is not
    // visible although nobody hid it.
    if (property == QLatin1String("Visible")) {
        if (auto* w = qobject_cast<QWidget*>(o))
            return !w->isHidden();
        if (auto* a = qobject_cast<QAction*>(o))
            return a->isVisible();
    } else {
        // Checked and Down both mean the checked state for actions and buttons.
        if (auto* a = qobject_cast<QAction*>(o))
            return a->isChecked();
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            return b->isChecked();
    }
    const QVariant v = o->property(property.toLatin1().constData());
    *ok = v.isValid();
    return v.toBool();
}

// The counterpart of readBoolean. Visible on an object that is neither widget nor action is
// dropped, while other names become a Qt property, a dynamic one if the class declares none.
void writeBoolean(QObject* o, const QString& property, bool value)
{
    if (property == QLatin1String("Visible")) {
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setVisible(value);
        else if (auto* a = qobject_cast<QAction*>(o))
            a->setVisible(value);
        return;
    }
    if (auto* a = qobject_cast<QAction*>(o))
        a->setChecked(value);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setChecked(value);
    else
        o->setProperty(property.toLatin1().constData(), value);
}

// When it returns false, value is left as the caller set it. Top, Left and Width are read from the
// geometry only for widgets; other objects are asked for a property of that name.
bool readInteger(QObject* o, const QString& property, int* value)
{
    auto* w = qobject_cast<QWidget*>(o);
    // A strip bar reports its row position, not its y, to match what writeInteger collects for
    // arrangeStrips.
    if (w && property == QLatin1String("Top"))
        *value = isStripBar(o) ? stripTop(static_cast<QToolBar*>(o)) : w->y();
    else if (w && property == QLatin1String("Left"))
        *value = w->x();
    else if (w && property == QLatin1String("Width"))
        *value = w->width();
    else {
        const QVariant v = o->property(property.toLatin1().constData());
        if (!v.isValid())
            return false;
        *value = v.toInt();
    }
    return true;
}

// Applies the value at once, except for Top and Left of a strip bar, which are only noted in
// places. The caller must pass places to arrangeStrips afterwards or they have no effect.
void writeInteger(QObject* o, const QString& property, int value, StripPlaces& places)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (w && isStripBar(o) && (property == QLatin1String("Top") || property == QLatin1String("Left"))) {
        auto* bar = static_cast<QToolBar*>(o);
        // Top and Left arrive as separate items. The first to come fills both fields from the
        // present position, so that a bar with only one of them stored keeps its other coordinate.
        auto& barPlaces = places[qobject_cast<QMainWindow*>(bar->parentWidget())];
        if (!barPlaces.contains(bar))
            barPlaces[bar] = StripPlace{bar->y(), bar->x()};
        (property == QLatin1String("Top") ? barPlaces[bar].top : barPlaces[bar].left) = value;
    } else if (w && property == QLatin1String("Width")) {
        // A splitter sets the sizes of its children itself, so a plain resize would not last
        // there. With two panes of 200 and 600 and a stored 300, the sizes become 300 and 500 and
        // the total stays 800. The other pane never gets less than 1.
        if (auto* splitter = qobject_cast<QSplitter*>(w->parentWidget())) {
            QList<int> sizes = splitter->sizes();
            const int i = splitter->indexOf(w);
            int total = 0;
            for (int s : sizes)
                total += s;
            // The total can be 0 while the splitter has not been laid out. Then, and with more or
            // fewer than two panes, the widget is only resized.
            if (i >= 0 && sizes.size() == 2 && total > 0) {
                sizes[i] = value;
                sizes[1 - i] = std::max(total - value, 1);
                splitter->setSizes(sizes);
            } else if (i >= 0) {
                w->resize(value, w->height());
            }
            // Keeps the requested width on the widget, also when the splitter could not take it.
            w->setProperty("storedWidth", value);
        } else {
            w->resize(value, w->height());
        }
    } else if (w && property == QLatin1String("Top")) {
        w->move(w->x(), value);
    } else if (w && property == QLatin1String("Left")) {
        w->move(value, w->y());
    } else {
        o->setProperty(property.toLatin1().constData(), value);
    }
}

// An editable box whose items stand for fixed words (the property
// "builtinItems", in item order) stores a chosen item as its word, not as the
// item's text in the language shown: after a language switch the stored text
// must still pick the same item, not become typed text of its own.
QString storedComboText(const QComboBox* c)
{
    // With builtinItems "none" and "all" and items shown as "Keine" and "Alle", a current text of
    // "Alle" is stored as "all". Text that matches no item is stored as typed, and so is all text
    // when the property is missing, since the word list is then empty.
    const QString text = c->currentText();
    const QStringList words = c->property("builtinItems").toStringList();
    for (int i = 0; i < c->count() && i < words.size(); ++i)
        if (c->itemText(i) == text)
            return words.at(i);
    return text;
}

// The reverse of storedComboText: "all" selects item 1, whatever its text is now. A value that is
// no fixed word, or whose item does not exist, becomes the edit text.
void showComboText(QComboBox* c, const QString& value)
{
    const qsizetype i = c->property("builtinItems").toStringList().indexOf(value);
    if (i >= 0 && i < c->count())
        c->setCurrentIndex(int(i));
    else
        c->setEditText(value);
}

// Returns false, with value untouched, when the object is none of these classes and has no text
// property.
bool readTextProperty(QObject* o, const QString& property, QString* value)
{
    if (auto* e = qobject_cast<QLineEdit*>(o))
        *value = e->text();
    else if (auto* c = qobject_cast<QComboBox*>(o))
        *value = storedComboText(c);
    else if (auto* l = qobject_cast<QLabel*>(o))
        *value = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        *value = b->text();
    else {
        const QVariant v = o->property(property == QLatin1String("Caption") ? "text" : "text");
        if (!v.isValid())
            return false;
        *value = v.toString();
    }
    return true;
}

void writeTextProperty(QObject* o, const QString& value)
{
    if (auto* e = qobject_cast<QLineEdit*>(o))
        e->setText(value);
    else if (auto* c = qobject_cast<QComboBox*>(o)) {
        // A list-only box keeps its item: its index is stored separately.
        if (c->isEditable())
            showComboText(c, value);
    } else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(value);
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(value);
    else
        o->setProperty("text", value);
}

// A combo box has no property for its items, so they are collected one by one. Other lists come
// from a Qt property; false means there is none, and restore then skips the item.
bool readList(QObject* o, const QString& property, QStringList* list)
{
    if (auto* c = qobject_cast<QComboBox*>(o); c && property == QLatin1String("Items")) {
        list->clear();
        for (int i = 0; i < c->count(); ++i)
            list->append(c->itemText(i));
        return true;
    }
    const QVariant v = o->property(property.toLatin1().constData());
    if (!v.isValid())
        return false;
    *list = v.toStringList();
    return true;
}

// Replacing the items also clears the edit text, so an editable box gets its text back. A
// list-only box ends up on the first new item, so an item that sets its index must come after
// Items in the list.
void writeList(QObject* o, const QString& property, const QStringList& list)
{
    if (auto* c = qobject_cast<QComboBox*>(o); c && property == QLatin1String("Items")) {
        const QString text = c->currentText();
        c->clear();
        c->addItems(list);
        if (c->isEditable())
            c->setEditText(text);
        return;
    }
    o->setProperty(property.toLatin1().constData(), list);
}

QString keyOf(const QString& control, const QString& property)
{
    return control + QLatin1Char('_') + property;
}

bool splitItem(const QString& item, QString* control, QString* property)
{
    // Splits at the last dot, so a control name may hold dots itself: "a.b.Width" gives "a.b" and
    // "Width".
    const qsizetype dot = item.lastIndexOf(QLatin1Char('.'));
    // Refuses an item with no dot (-1) and one with an empty control name (0).
    if (dot <= 0)
        return false;
    *control = item.left(dot);
    *property = item.mid(dot + 1);
    return true;
}

// One "Control.Property" item of the list, found on the form.
struct StoredItem {
    // Borrowed from the form; the entries live only as long as one save or restore call.
    QObject* control;
    QString property;
    QString key; // its key in the settings file
};

// The items whose controls exist on the form, in list order; the others are
// skipped, as a form may lack a control an older list still names.
QList<StoredItem> resolveItems(QWidget* root, const QStringList& items)
{
    QList<StoredItem> found;
    for (const QString& item : items) {
        QString control, property;
        if (!splitItem(item, &control, &property))
            continue;
        if (QObject* o = findControl(root, control))
            found.append({o, property, keyOf(control, property)});
    }
    return found;
}

} // namespace

// A value that cannot be read writes nothing, so a key already in the document keeps its old
// value.
void save(IniDocument& doc, const QString& section, QWidget* root, const QStringList& items)
{
    for (const auto& [o, property, key] : resolveItems(root, items)) {
        switch (kindOf(property)) {
        case Kind::Boolean: {
            bool ok = false;
            const bool v = readBoolean(o, property, &ok);
            if (ok)
                propertyformat::writeBool(doc, section, key, v);
            break;
        }
        case Kind::Integer: {
            int v = 0;
            if (readInteger(o, property, &v))
                propertyformat::writeInt(doc, section, key, v);
            break;
        }
        case Kind::Text: {
            QString v;
            if (readTextProperty(o, property, &v))
                propertyformat::writeText(doc, section, key, v);
            break;
        }
        case Kind::Page: {
            auto* tabs = qobject_cast<QTabWidget*>(o);
            if (tabs) {
                // The page is stored by object name, not by index, so it is still found after tabs
                // change their order. "(null)" stands for a tab widget without pages, and restore
                // ignores it.
                QWidget* page = tabs->currentWidget();
                doc.writeString(section, key, page ? page->objectName() : QStringLiteral("(null)"));
            }
            break;
        }
        // Lists get a section of their own: Box.Items in section Main goes to "Main.Box_Items".
        case Kind::List: {
            QStringList list;
            if (readList(o, property, &list))
                propertyformat::writeStringList(doc, section + QLatin1Char('.') + key, list);
            break;
        }
        case Kind::Other: {
            const QVariant v = o->property(property.toLatin1().constData());
            if (v.isValid())
                propertyformat::writeText(doc, section, key, v.toString());
            break;
        }
        }
    }
}

// Only what the document holds is applied; a control whose key is missing keeps its present value.
void restore(const IniDocument& doc, const QString& section, QWidget* root, const QStringList& items)
{
    StripPlaces places;
    for (const auto& [o, property, key] : resolveItems(root, items)) {
        const Kind kind = kindOf(property);
        // Must come before the hasKey test, because a list has no key in this section and would be
        // skipped there.
        if (kind == Kind::List) {
            QStringList list;
            if (!readList(o, property, &list))
                continue;
            // The present list serves as the default. It is written back only if reading changed
            // it, as writeList would otherwise reset the selection of a list-only box for nothing.
            const QStringList before = list;
            propertyformat::readStringList(doc, section + QLatin1Char('.') + key, list);
            if (list != before)
                writeList(o, property, list);
            continue;
        }
        if (!doc.hasKey(section, key))
            continue;
        switch (kind) {
        case Kind::Boolean: {
            bool ok = false;
            bool v = readBoolean(o, property, &ok);
            const bool before = v;
            propertyformat::readBool(doc, section, key, v);
            // An unchanged value is not written again. When the property could not be read there
            // is nothing to compare with, so the value is written anyway.
            if (v != before || !ok)
                writeBoolean(o, property, v);
            break;
        }
        case Kind::Integer: {
            int v = 0;
            // Starts from the present value, or 0 if there is none. The write below is not skipped
            // for an equal value, so a strip bar is always noted in places.
            readInteger(o, property, &v);
            propertyformat::readInt(doc, section, key, v);
            writeInteger(o, property, v, places);
            break;
        }
        case Kind::Text: {
            QString v;
            propertyformat::readText(doc, section, key, v);
            writeTextProperty(o, v);
            break;
        }
        case Kind::Page: {
            auto* tabs = qobject_cast<QTabWidget*>(o);
            const QString name = doc.readString(section, key);
            if (!tabs || name == QLatin1String("(null)"))
                break;
            // A name that is no page of this control leaves the page as it is:
            // a tab widget always shows one of its pages.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->objectName() == name)
                    tabs->setCurrentIndex(i);
            break;
        }
        // Not reached, as lists were dealt with above; the case keeps the switch complete.
        case Kind::List:
            break;
        case Kind::Other: {
            QString v;
            propertyformat::readText(doc, section, key, v);
            o->setProperty(property.toLatin1().constData(), v);
            break;
        }
        }
    }
    // Only now are Top and Left of all listed bars known.
    arrangeStrips(places);
}

void savePlacement(IniDocument& doc, const QString& section, QWidget* window)
{
    // For a maximised or minimised window the normal rectangle is stored, so that it has a size to
    // return to.
    const QRect normal = window->isMaximized() || window->isMinimized() ? window->normalGeometry()
                                                                          : window->geometry();
    // 1 is normal, 2 minimised, 3 maximised. A window that is both is stored as minimised.
    int showCmd = 1;
    if (window->isMinimized())
        showCmd = 2;
    else if (window->isMaximized())
        showCmd = 3;
    const int ppi = window->screen() ? qRound(window->screen()->logicalDotsPerInch()) : 96;
    doc.writeInteger(section, QStringLiteral("FormVersion"), 0);
    doc.writeInteger(section, QStringLiteral("Flags"), 0);
    doc.writeInteger(section, QStringLiteral("ShowCmd"), showCmd);
    doc.writeInteger(section, QStringLiteral("PixelsPerInch"), ppi);
    // A fixed value. restorePlacement looks only at whether the key exists, not at its numbers.
    doc.writeString(section, QStringLiteral("MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
    // Stores left, top, right and bottom, with the right and bottom edges as position plus size
    // because QRect::right() is one less. A window of 800 by 600 at 100,50 gives "100,50,900,650".
    doc.writeString(section, QStringLiteral("NormPos"),
                    QStringLiteral("%1,%2,%3,%4")
                        .arg(normal.left())
                        .arg(normal.top())
                        .arg(normal.left() + normal.width())
                        .arg(normal.top() + normal.height()));
    doc.writeInteger(section, QStringLiteral("Visible"), 0);
}

namespace {
// Returns as many numbers as fallback has, so the caller may index without checking. A part that
// is no number keeps the fallback of its place: "10,x,300" over 0,0,640,480 gives 10,0,300,480.
// Surplus parts are ignored.
QList<int> numbers(const QString& text, const QList<int>& fallback)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    QList<int> out = fallback;
    for (int i = 0; i < out.size() && i < parts.size(); ++i) {
        bool ok = false;
        const int v = parts.at(i).toInt(&ok);
        if (ok)
            out[i] = v;
    }
    return out;
}
} // namespace

bool restorePlacement(const IniDocument& doc, const QString& section, QWidget* window)
{
    // Nothing stored is no refusal: the window stays as it is and the caller may go on.
    if (!doc.hasSection(section))
        return true;
    if (doc.readInteger(section, QStringLiteral("FormVersion"), 0) < 0)
        return false;
    const QRect g = window->geometry();
    const bool hasMinMax = doc.hasKey(section, QStringLiteral("MinMaxPos"));
    const bool hasNorm = doc.hasKey(section, QStringLiteral("NormPos"));
    const QList<int> norm = numbers(doc.readString(section, QStringLiteral("NormPos")),
                                    {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    const int ppi = window->screen() ? qRound(window->screen()->logicalDotsPerInch()) : 96;
    // A missing PixelsPerInch counts as matching.
    const int storedPpi = doc.readInteger(section, QStringLiteral("PixelsPerInch"), ppi);
    // An empty or reversed width rejects the whole rectangle, whereas the height is just raised to
    // at least 1. If only MinMaxPos exists, norm holds the present geometry.
    if ((hasMinMax || hasNorm) && storedPpi == ppi && norm.at(0) < norm.at(2)) {
        const QRect stored(norm.at(0), norm.at(1), norm.at(2) - norm.at(0), std::max(norm.at(3) - norm.at(1), 1));
        // Saved on a larger screen, or another arrangement of screens: the
        // window comes back whole on the one it opens on.
        window->setGeometry(window->screen() ? fittedOnScreen(stored, window->screen()->availableGeometry()) : stored);
    }
    // The state is set after the geometry, so that the rectangle above is the one a maximised
    // window returns to. 6 and 7 minimise as well, though savePlacement writes only 1 to 3;
    // unknown numbers mean normal.
    const int showCmd = doc.readInteger(section, QStringLiteral("ShowCmd"), 1);
    if (showCmd == 2 || showCmd == 6 || showCmd == 7)
        window->setWindowState(Qt::WindowMinimized);
    else if (showCmd == 3)
        window->setWindowState(Qt::WindowMaximized);
    else
        window->setWindowState(Qt::WindowNoState);
    return true;
}

} // namespace formstorage
