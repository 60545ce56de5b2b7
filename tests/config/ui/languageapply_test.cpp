/*
 * Applies small language packs to a window with one control of each kind and checks which
 * properties change. The object name of a window picks the section of the pack, and the keys in it
 * name a control and a property. One test goes through LanguageService, which takes the pack from
 * a file and also reaches windows shown after apply; the others call langpack::applyToWindow with
 * a pack from packOf.
 */
#include "config/ui/languageapply.h"
#include "config/ui/languageservice.h"
#include "testutil.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with one control of each kind a pack reaches.
struct SmallWindow : QWidget {
    QLabel* label = new QLabel(QStringLiteral("Beispiel"), this);
    QComboBox* wiegross = new QComboBox(this);
    QLineEdit* edit = new QLineEdit(QStringLiteral("alt"), this);
    QTabWidget* tabs = new QTabWidget(this);
    QWidget* sheet = new QWidget;
    QAction* action = new QAction(QStringLiteral("Optionen"), this);

    // The object name decides which section applies: the default matches the [Quillbeck] section
    // that packOf writes, while a window named Favorits takes its texts from [Favorits].
    explicit SmallWindow(const char* name = "Quillbeck")
    {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(QStringLiteral("Titel"));
        label->setObjectName(QStringLiteral("Label1"));
        wiegross->setObjectName(QStringLiteral("wiegross"));
        wiegross->addItems({QStringLiteral("a"), QStringLiteral("b")});
        // Not the first entry, so that refilling the list without restoring the choice would be
        // noticed in the BoxItems rows.
        wiegross->setCurrentIndex(1);
        edit->setObjectName(QStringLiteral("Edit1"));
        sheet->setObjectName(QStringLiteral("TabSheet3"));
        tabs->setObjectName(QStringLiteral("PageControl1"));
        tabs->addTab(sheet, QStringLiteral("Seite"));
        action->setObjectName(QStringLiteral("Optionen1"));
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(wiegross), static_cast<QWidget*>(edit),
                           static_cast<QWidget*>(tabs)})
            l->addWidget(w);
    }
};

// Puts the lines below a version 2 header, since a version 1 pack would change nothing. If parsing
// fails, the test is marked as failed but goes on with an empty pack, so the missing value is
// never read.
langpack::LanguagePack packOf(const QStringList& quillbeckLines)
{
    auto p = langpack::parsePack(QStringList{QStringLiteral("[FILEINFO]"), QStringLiteral("version=2"),
                                             QStringLiteral("[Quillbeck]")}
                                 + quillbeckLines);
    EXPECT_TRUE(p);
    return p.value_or(langpack::LanguagePack{});
}

} // namespace

TEST(LanguageApply, EachKeyReachesItsProperty)
{
    // The window's own name must match in case, but control and property names need not:
    // quillbeck.Caption leaves the title alone, while label1.caption sets the label. An empty
    // value keeps the old text, | becomes a line break, and unknown names are passed over without
    // an error. In BoxItems the quotes hold "y z" together as one item.
    const struct {
        const char* line;
        std::function<QString(SmallWindow&)> read;
        const char* expected;
    } rows[] = {
        {"Quillbeck.Caption=Title", [](SmallWindow& w) { return w.windowTitle(); }, "Title"},
        {"quillbeck.Caption=Title", [](SmallWindow& w) { return w.windowTitle(); }, "Titel"},
        {"Label1.Caption=Example", [](SmallWindow& w) { return w.label->text(); }, "Example"},
        {"label1.caption=Example", [](SmallWindow& w) { return w.label->text(); }, "Example"},
        {"Label1.Caption=", [](SmallWindow& w) { return w.label->text(); }, "Beispiel"},
        {"Label1.Caption=two|lines", [](SmallWindow& w) { return w.label->text(); }, "two\nlines"},
        {"Label1.Hint=Tip", [](SmallWindow& w) { return w.label->toolTip(); }, "Tip"},
        {"Label1.Nonsense=x", [](SmallWindow& w) { return w.label->text(); }, "Beispiel"},
        {"Edit1.Text=neu", [](SmallWindow& w) { return w.edit->text(); }, "neu"},
        {"PageControl1.TabSheet3.Caption=Page", [](SmallWindow& w) { return w.tabs->tabText(0); }, "Page"},
        {"Optionen1.Caption=Options", [](SmallWindow& w) { return w.action->text(); }, "Options"},
        {"Nobody.Caption=x", [](SmallWindow& w) { return w.label->text(); }, "Beispiel"},
        {"wiegross.BoxItems=x,\"y z\"", [](SmallWindow& w) { return w.wiegross->itemText(1); }, "y z"},
        {"wiegross.BoxItems=x,\"y z\"", [](SmallWindow& w) { return QString::number(w.wiegross->currentIndex()); }, "1"},
    };
    for (const auto& r : rows) {
        // A new window for each row, so that an untouched control shows its starting text and not
        // what an earlier row left.
        SmallWindow w;
        EXPECT_EQ(langpack::applyToWindow(packOf({QString::fromUtf8(r.line)}), &w), QString()) << r.line;
        EXPECT_EQ(r.read(w), QString::fromUtf8(r.expected)) << r.line;
    }
}

TEST(LanguageApply, ListValueOnAnotherKindStopsWhatFollows)
{
    SmallWindow w;
    // The label cannot take a list, which ends the run with an error. Keys are applied in the
    // order of the pack, so Edit1 is already changed and stays so, while the caption after the
    // faulty key is not reached.
    const QString error = langpack::applyToWindow(
        packOf({QStringLiteral("Edit1.Text=first"), QStringLiteral("Label1.BoxItems=a,b"),
                QStringLiteral("Label1.Caption=never")}),
        &w);
    EXPECT_EQ(error, langpack::invalidTypeMessage());
    EXPECT_EQ(w.edit->text(), QStringLiteral("first"));
    EXPECT_EQ(w.label->text(), QStringLiteral("Beispiel"));
}

TEST(LanguageApply, MessageTableTakesTheStrings)
{
    SmallWindow w;
    QStringList got;
    // SmallWindow has no control named StrHolder1; its strings go to the callback instead. The
    // quotes keep the blank at the end of "Example: ".
    langpack::applyToWindow(packOf({QStringLiteral("StrHolder1.Strings=\"Example: \",two")}), &w,
                            [&](const QStringList& s) { got = s; });
    EXPECT_EQ(got, (QStringList{QStringLiteral("Example: "), QStringLiteral("two")}));
}

TEST(LanguageApply, ServiceReachesExistingWindowsAndWindowsShownLater)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.qlp"));
    testutil::writeAll(path, "[FILEINFO]\r\nversion=2\r\n[Quillbeck]\r\nLabel1.Caption=Example\r\n"
                             "[Favorits]\r\nLabel1.Caption=Later\r\n");
    LanguageService service;
    SmallWindow main;
    service.setPath(path);
    EXPECT_EQ(service.apply({&main}), QString());
    EXPECT_EQ(main.label->text(), QStringLiteral("Example"));

    // Created after apply and not passed to it, so it keeps its own text at first.
    SmallWindow later("Favorits");
    EXPECT_EQ(later.label->text(), QStringLiteral("Beispiel"));
    // The text has to be in place when show returns, as no event loop runs before the check.
    later.show();
    EXPECT_EQ(later.label->text(), QStringLiteral("Later"));
    later.hide();

    // A second pack goes over the first and leaves what it does not name.
    const QString second = dir.filePath(QStringLiteral("second.qlp"));
    testutil::writeAll(second, "[FILEINFO]\r\nversion=2\r\n[Quillbeck]\r\nEdit1.Text=zwei\r\n");
    service.setPath(second);
    service.apply({&main});
    EXPECT_EQ(main.label->text(), QStringLiteral("Example"));
    EXPECT_EQ(main.edit->text(), QStringLiteral("zwei"));

    // A version 1 pack changes nothing.
    testutil::writeAll(second, "[FILEINFO]\r\nversion=1\r\n[Quillbeck]\r\nEdit1.Text=drei\r\n");
    service.apply({&main});
    EXPECT_EQ(main.edit->text(), QStringLiteral("zwei"));
}

// Keys and values from a broken or hostile pack change nothing they do not name.
TEST(LanguageApply, MalformedKeysAreSkipped)
{
    // The keys have empty parts, too many parts or no property, or carry a value that does not
    // fit. objectName is a real Qt property, but a pack must not set it: sections and keys find
    // their targets by that name. The Edit1 rows check only that the label is left alone.
    for (const char* line : {".Caption=x", "Label1.=x", "...=x", "a.b.c.d.Caption=x", "Label1=x", "Label1.Caption.Extra=x",
                             "Edit1.Text=|||", "Label1.objectName=renamed", "Edit1.MaxLength=abc"}) {
        SmallWindow w;
        // No error is expected: a malformed key is skipped and does not end the run, unlike a list
        // given to the wrong kind of control.
        EXPECT_EQ(langpack::applyToWindow(packOf({QString::fromUtf8(line)}), &w), QString()) << line;
        EXPECT_EQ(w.label->text(), QStringLiteral("Beispiel")) << line;
        EXPECT_EQ(w.label->objectName(), QStringLiteral("Label1")) << line;
    }
}
