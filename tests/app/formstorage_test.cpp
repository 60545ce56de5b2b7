// Form storage: control properties to settings keys and back.
#include "config/ui/formstorage.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Moves control properties between a small form and an IniDocument in memory, in both directions.
// Form supplies the controls and a list of "name.Property" items; save() turns them into
// "name_Property" keys of section S, and restore() applies such keys to the controls that are
// there. The entries of a combo box go to a section of their own, S.pick_Items, as a Count and
// numbered items. Window placement has its own pair of functions, which use the same section.
const QString kFormSection = QStringLiteral("S");

// root owns all the other objects as their parent, so the plain pointers need no delete. It has to
// stay the first member, because the initialisers below already use it.
struct Form {
    QWidget root;
    QCheckBox* check = new QCheckBox(&root);
    QLineEdit* edit = new QLineEdit(&root);
    QComboBox* pick = new QComboBox(&root); // list-only
    QLabel* caption = new QLabel(&root);
    QTabWidget* tabs = new QTabWidget(&root);
    QAction* item = new QAction(&root);
    Form()
    {
        // The object name is the part before the dot in the items; without it the control would be
        // treated like the absent one.
        check->setObjectName(QStringLiteral("box"));
        edit->setObjectName(QStringLiteral("edit"));
        pick->setObjectName(QStringLiteral("pick"));
        pick->addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
        caption->setObjectName(QStringLiteral("cap"));
        tabs->setObjectName(QStringLiteral("tabs"));
        // The pages are created without a parent because addTab() takes them over.
        for (const char* name : {"P1", "P2"}) {
            auto* page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            tabs->addTab(page, QString::fromLatin1(name));
        }
        item->setObjectName(QStringLiteral("item"));
        // An action that is not checkable reports isChecked() as false whatever is set, so the
        // tests could not tell a restored value.
        item->setCheckable(true);
    }
    // The order matters, since the saved keys are expected in it. "absent" names no control on
    // purpose, and "pick.Items" is the one entry that goes to a separate section.
    const QStringList items{QStringLiteral("box.Checked"),  QStringLiteral("edit.Text"),
                            QStringLiteral("pick.Text"),    QStringLiteral("cap.Caption"),
                            QStringLiteral("tabs.ActivePage"), QStringLiteral("item.Checked"),
                            QStringLiteral("absent.Checked"),  QStringLiteral("pick.Items")};
};

} // namespace

TEST(FormStorage, WritesKeysInListOrderAndSkipsAbsentControls)
{
    Form f;
    f.check->setChecked(true);
    // The blanks and the tab at the ends do not survive the store: "mit Rand" is what comes back.
    f.edit->setText(QStringLiteral("  mit Rand \t"));
    f.pick->setCurrentIndex(1);
    f.caption->setText(QStringLiteral("/music"));
    f.tabs->setCurrentIndex(1);
    IniDocument doc;
    formstorage::save(doc, kFormSection, &f.root, f.items);
    // The whole key list is compared, so this also shows that the absent control leaves no key and
    // that "pick.Items" puts none in this section.
    EXPECT_EQ(doc.keys(kFormSection), (QStringList{QStringLiteral("box_Checked"), QStringLiteral("edit_Text"),
                                               QStringLiteral("pick_Text"), QStringLiteral("cap_Caption"),
                                               QStringLiteral("tabs_ActivePage"), QStringLiteral("item_Checked")}));
    EXPECT_EQ(doc.readString(kFormSection, QStringLiteral("box_Checked")), QStringLiteral("True"));
    EXPECT_EQ(doc.readString(kFormSection, QStringLiteral("edit_Text")), QStringLiteral("mit Rand"));
    EXPECT_EQ(doc.readString(kFormSection, QStringLiteral("pick_Text")), QStringLiteral("zwei"));
    // The page is stored by name, not by its index 1, so the value does not depend on the order of
    // the tabs.
    EXPECT_EQ(doc.readString(kFormSection, QStringLiteral("tabs_ActivePage")), QStringLiteral("P2"));
    EXPECT_EQ(doc.readString(kFormSection, QStringLiteral("item_Checked")), QStringLiteral("False"));
    EXPECT_EQ(doc.readInteger(QStringLiteral("S.pick_Items"), QStringLiteral("Count"), 0), 2);
}

TEST(FormStorage, ReadingFollowsTheValueRules)
{
    Form f;
    // Everything starts away from its default, so that a value that is ignored can be told from
    // one that is applied.
    f.check->setChecked(true);
    f.item->setChecked(true);
    f.pick->setCurrentIndex(1);
    f.tabs->setCurrentIndex(1);
    IniDocument doc;
    doc.writeString(kFormSection, QStringLiteral("box_Checked"), QStringLiteral("yes")); // neither True nor False
    // Case does not matter for True and False, so this one does switch the action off.
    doc.writeString(kFormSection, QStringLiteral("item_Checked"), QStringLiteral("fAlSe"));
    doc.writeString(kFormSection, QStringLiteral("edit_Text"), QStringLiteral("  x  "));
    doc.writeString(kFormSection, QStringLiteral("pick_Text"), QStringLiteral("eins")); // list-only: no effect
    doc.writeString(kFormSection, QStringLiteral("tabs_ActivePage"), QStringLiteral("P9")); // no such page
    doc.writeString(QStringLiteral("S.pick_Items"), QStringLiteral("Count"), QStringLiteral("0"));
    formstorage::restore(doc, kFormSection, &f.root, f.items);
    EXPECT_TRUE(f.check->isChecked());
    EXPECT_FALSE(f.item->isChecked());
    EXPECT_EQ(f.edit->text(), QStringLiteral("x"));
    // The stored "eins" would be index 0; staying at 1 shows that the text of a list-only box is
    // not restored.
    EXPECT_EQ(f.pick->currentIndex(), 1);
    EXPECT_EQ(f.pick->count(), 2); // Count 0 keeps the built-in items
    EXPECT_EQ(f.tabs->currentIndex(), 1);
    EXPECT_TRUE(f.caption->text().isEmpty()); // absent key: unchanged

    // The second pass works on the same form and gives the page and the list usable values this
    // time.
    doc.writeString(kFormSection, QStringLiteral("tabs_ActivePage"), QStringLiteral("P1"));
    doc.writeString(QStringLiteral("S.pick_Items"), QStringLiteral("Count"), QStringLiteral("3"));
    doc.writeString(QStringLiteral("S.pick_Items"), QStringLiteral("Item0"), QStringLiteral("a"));
    doc.writeString(QStringLiteral("S.pick_Items"), QStringLiteral("Item1"), QStringLiteral("b"));
    formstorage::restore(doc, kFormSection, &f.root, f.items);
    EXPECT_EQ(f.tabs->currentIndex(), 0);
    // Count alone fixes the length: Item0 and Item1 are there, Item2 is missing and becomes an
    // empty entry.
    ASSERT_EQ(f.pick->count(), 3);
    EXPECT_TRUE(f.pick->itemText(2).isEmpty());
}

TEST(FormStorage, EmptyListLeavesNoSection)
{
    Form f;
    f.pick->clear();
    IniDocument doc;
    // A list of five from an earlier save. Saving the now empty box has to remove the whole
    // section, or the old count would be read at the next start.
    doc.writeString(QStringLiteral("S.pick_Items"), QStringLiteral("Count"), QStringLiteral("5"));
    formstorage::save(doc, kFormSection, &f.root, f.items);
    EXPECT_FALSE(doc.hasSection(QStringLiteral("S.pick_Items")));
}

TEST(FormStorage, PlacementAppliesOnlyAtTheSamePixelsPerInch)
{
    QWidget w;
    w.setGeometry(10, 20, 300, 200);
    IniDocument doc;
    formstorage::savePlacement(doc, kFormSection, &w);
    // NormPos holds left, top, right and bottom, not a size: 10 + 300 = 310 and 20 + 200 = 220.
    EXPECT_EQ(doc.readString(kFormSection, QStringLiteral("NormPos")), QStringLiteral("10,20,310,220"));
    EXPECT_EQ(doc.readString(kFormSection, QStringLiteral("ShowCmd")), QStringLiteral("1"));

    // Taken from the screen the test runs on, because the resolution differs between machines.
    const int ppi = qRound(w.screen()->logicalDotsPerInch());
    // Blanks around the numbers are allowed. The size follows from the edges: 440 - 40 = 400 wide
    // and 350 - 50 = 300 high.
    doc.writeString(kFormSection, QStringLiteral("NormPos"), QStringLiteral("40, 50 ,440,350"));
    doc.writeInteger(kFormSection, QStringLiteral("PixelsPerInch"), ppi + 24);
    doc.writeInteger(kFormSection, QStringLiteral("ShowCmd"), 3);
    // With another resolution the position is ignored, but the call still succeeds and ShowCmd 3
    // still maximises the window.
    EXPECT_TRUE(formstorage::restorePlacement(doc, kFormSection, &w));
    EXPECT_EQ(w.geometry(), QRect(10, 20, 300, 200));
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));

    doc.writeInteger(kFormSection, QStringLiteral("PixelsPerInch"), ppi);
    // ShowCmd 1 also has to take back the maximised state left by the previous step.
    doc.writeInteger(kFormSection, QStringLiteral("ShowCmd"), 1);
    formstorage::restorePlacement(doc, kFormSection, &w);
    EXPECT_EQ(w.geometry(), QRect(40, 50, 400, 300));
    EXPECT_FALSE(w.windowState().testFlag(Qt::WindowMaximized));

    // A negative version makes the call report false.
    doc.writeInteger(kFormSection, QStringLiteral("FormVersion"), -1);
    EXPECT_FALSE(formstorage::restorePlacement(doc, kFormSection, &w));
}

// A placement saved on a larger screen (1024 x 700, its title bar above the
// top) comes back whole on the free area of the screen the window opens on.
TEST(FormStorage, PlacementFromALargerScreenIsFittedOnThisOne)
{
    QWidget w;
    const QRect available = w.screen()->availableGeometry();
    IniDocument doc;
    // Built from the free area so that it is too large on any screen. With 800 x 600 at 0,0 it
    // reads -110,-10,914,690, which is 1024 wide and 700 high.
    doc.writeString(kFormSection, QStringLiteral("NormPos"),
                    QStringLiteral("%1,%2,%3,%4")
                        .arg(available.left() - 110)
                        .arg(available.top() - 10)
                        .arg(available.left() - 110 + available.width() + 224)
                        .arg(available.top() - 10 + available.height() + 100));
    // Needs to equal the screen's value, otherwise the position would be skipped and nothing would
    // be fitted.
    doc.writeInteger(kFormSection, QStringLiteral("PixelsPerInch"), qRound(w.screen()->logicalDotsPerInch()));
    ASSERT_TRUE(formstorage::restorePlacement(doc, kFormSection, &w));
    // Too wide and too high at once, so the result is exactly the free area.
    EXPECT_EQ(w.geometry(), available);
}
