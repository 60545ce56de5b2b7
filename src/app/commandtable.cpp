// The command table of the main window: menus, tool bars and pop-ups.
#include "app/images.h"
#include "app/renamer.h"
#include "filelist/ui/drivebar.h"
#include "filelist/ui/filelistview.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {
// Takes its text by value because remove() edits in place. It drops all ampersands, so "&Datei"
// gives "Datei" and a doubled "&&" would vanish as well.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}
} // namespace

// Makes an action owned by the window and files it in actions_ under its name. The menu and tool
// bar builders fetch actions by that name, so it has to be unique and must be spelt the same
// wherever it is used.
QAction* TQuillbeck::makeAction(const QString& name, const QString& caption, int image)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setStatusTip(withoutMnemonic(caption));
    a->setToolTip(withoutMnemonic(caption));
    // Index 0 is a valid image; a negative index, the default in disabled(), means no icon.
    if (image >= 0)
        a->setIcon(imageListIcon(image));
    actions_.insert(name, a);
    return a;
}

// A tool-bar button that does what a menu item does, and is enabled with it.
QAction* TQuillbeck::makeTwin(const QString& name, const QString& hint, int image, QAction* target)
{
    QAction* a = makeAction(name, hint, image);
    // enabledChanged reports later changes and not the present state, so the state is copied once
    // before the connection is made.
    a->setEnabled(target->isEnabled());
    // The click is passed on to the target, so a command's handler is connected to the menu item
    // alone. Enabling also runs one way, from target to twin: disabling the twin would leave the
    // menu item enabled.
    connect(a, &QAction::triggered, target, &QAction::trigger);
    connect(target, &QAction::enabledChanged, a, &QAction::setEnabled);
    return a;
}

// Appends a bar to the top area, so the order of the calls is the order on the screen. The object
// name matters: wireCommands() finds several bars by it.
QToolBar* TQuillbeck::makeToolBar(const QString& name, const QString& title)
{
    auto* bar = new QToolBar(title, this);
    bar->setObjectName(name);
    bar->setIconSize(QSize(20, 20));
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

// Works in two stages: first the actions are created, then menus, tool bars and pop-ups pick them
// up by name and the handlers are connected. An action must therefore be made before the builders
// at the end run. The window has to have listStyleBar_, drives_ and the tool bar "ToolBar5" by
// then, as the builders take them as given.
void TQuillbeck::buildCommands()
{
    // Commands whose operations are not part of this window start disabled;
    // their owners enable them with bindCommand().
    const auto disabled = [this](const QString& name, const QString& caption, int image = -1) {
        // Returns the action so that a caller can go on with it, as "Undo1" does to set its
        // shortcuts.
        QAction* a = makeAction(name, caption, image);
        a->setEnabled(false);
        return a;
    };
    const auto checkable = [this](const QString& name, const QString& caption, bool checked) {
        QAction* a = makeAction(name, caption);
        a->setCheckable(true);
        a->setChecked(checked);
        return a;
    };

    disabled(QStringLiteral("Play1"), QStringLiteral("Play"), img::Play);
    disabled(QStringLiteral("Pause1"), QStringLiteral("Pause"), img::Pause);
    disabled(QStringLiteral("Stop1"), QStringLiteral("Stop"), img::Stop);
    disabled(QStringLiteral("letztes1"), QStringLiteral("letztes"), img::Last);
    // The name is a lookup key and is written without the umlaut, while the caption has it.
    // Correcting the key here alone would break the lookups in buildMenus() and buildToolBars().
    disabled(QStringLiteral("nchstes1"), QStringLiteral("nächstes"), img::Next);
    disabled(QStringLiteral("Optionen1"), QStringLiteral("Optionen"), img::Optionen);
    connect(makeAction(QStringLiteral("Exit1"), QStringLiteral("Exit")), &QAction::triggered, this,
            &QWidget::close);

    // Two key sequences for one command: Alt+Backspace comes first and is what shortcut() returns,
    // followed by the platform's own undo key. Neither does anything while the action is disabled.
    disabled(QStringLiteral("Undo1"), QStringLiteral("Rückgängig"), img::Undo)
        ->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Backspace), QKeySequence(QKeySequence::Undo)});
    connect(makeAction(QStringLiteral("Nichtswhlen1"), QStringLiteral("Nichts wählen"), img::Nichts),
            &QAction::triggered, this, &TQuillbeck::Button4Click);
    QAction* all = makeAction(QStringLiteral("Alleswhlen1"), QStringLiteral("Alles wählen"), img::Alles);
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(all, &QAction::triggered, this, &TQuillbeck::button3Click);
    QAction* invert = makeAction(QStringLiteral("Auswahlinvertieren1"), QStringLiteral("Auswahl invertieren"));
    invert->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(invert, &QAction::triggered, this, &TQuillbeck::Auswahlinvertieren1Click);
    QAction* refresh = makeAction(QStringLiteral("DateilisteAktualisieren1"), QStringLiteral("Dateiliste Aktualisieren"),
                                  img::Refresh);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    connect(refresh, &QAction::triggered, this, &TQuillbeck::aktuClick);
    QAction* rename = makeAction(QStringLiteral("Umbenennen1"), QStringLiteral("Umbenennen"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    connect(rename, &QAction::triggered, this, &TQuillbeck::Umbenennen1Click);

    // Toggles of the tool bars: the menu item, the pop-up item and the bar.
    for (const char* name : {"Menu1", "Standart1", "Ansicht1", "WinampBedienung2", "Tools3", "Laufwerke2", "Filterbox3",
                             "Menu2", "Standart2", "Ansicht", "WinampBedienung1", "Tools2", "Laufwerke1", "Filterbox1",
                             "Statusleiste1", "Statusleiste2"})
        checkable(QString::fromLatin1(name), QString(), true);
    // Gives both actions of a pair the same text; they were created above with an empty caption.
    // The digit in a name does not tell the side: "Tools3" is the menu item and "Tools2" the
    // pop-up item, but "Menu1" is the menu item and "Menu2" the pop-up item. A new pair needs an
    // entry in the list above, here and in the table of wireCommands().
    const struct {
        const char* menuItem;
        const char* popupItem;
        const char* caption;
    } toggles[] = {
        {"Menu1", "Menu2", "Menu"},
        {"Standart1", "Standart2", "Standard"},
        {"Ansicht1", "Ansicht", "Ansicht"},
        {"WinampBedienung2", "WinampBedienung1", "Winamp Bedienung"},
        {"Tools3", "Tools2", "Tools"},
        {"Laufwerke2", "Laufwerke1", "Laufwerke"},
        {"Filterbox3", "Filterbox1", "Filterbox"},
        {"Statusleiste1", "Statusleiste2", "Statusleiste"},
    };
    for (const auto& t : toggles) {
        for (const char* name : {t.menuItem, t.popupItem}) {
            QAction* a = command(QString::fromLatin1(name));
            // Replaces the empty caption. The tool tip needs no such step, since Qt falls back to
            // the action's text when the tool tip is empty.
            a->setText(QString::fromUtf8(t.caption));
            a->setStatusTip(QString::fromUtf8(t.caption));
        }
    }

    checkable(QStringLiteral("force_extension"), QStringLiteral("Datei-Erweiterung erzwingen"), false);
    for (const char* name : {"Verzeichnisseanzeigen1", "Verzeichnisseanzeigen2"})
        checkable(QString::fromLatin1(name), QStringLiteral("Verzeichnisse anzeigen"), true);
    // This name and that of its pop-up partner differ in more than the digit: "DateiInfolesen1"
    // has a capital I, "Dateiinfolesen2" a small one. Lookups have to keep the difference.
    checkable(QStringLiteral("DateiInfolesen1"), QStringLiteral("Datei Info lesen"), true);
    checkable(QStringLiteral("Dateiinfolesen2"), QStringLiteral("Dateiinfo lesen"), true);
    for (const char* name : {"Tagsuchen1", "Tagsuchen2"})
        checkable(QString::fromLatin1(name), QStringLiteral("Tag suchen"), true);
    checkable(QStringLiteral("saveonexit1"), QStringLiteral("Beim Beenden speichern"), true);
    connect(makeAction(QStringLiteral("Jetztspeichern1"), QStringLiteral("Jetzt speichern"), img::Diskette),
            &QAction::triggered, this, [this] {
                // A read-only settings file is passed over without a box; say so.
                showStatusText(saveparam() ? QStringLiteral("Einstellungen gespeichert")
                                           : QStringLiteral("Einstellungen nicht gespeichert"));
            });

    disabled(QStringLiteral("Reporterzeugen1"), QStringLiteral("Report erzeugen"), img::Report);
    disabled(QStringLiteral("Playlisterzeugen1"), QStringLiteral("Playlist erzeugen"), img::Playlist);
    disabled(QStringLiteral("EntfernewavHeader1"), QStringLiteral("Entferne wav Header"), img::WaveHeader);
    disabled(QStringLiteral("Jolietkompatibelmachen1"), QStringLiteral("Joliet kompatibel machen"), img::Joliet);
    disabled(QStringLiteral("Hinzufgen1"), QStringLiteral("Hinzufügen"));
    disabled(QStringLiteral("entfernen2"), QStringLiteral("Organisieren"));

    connect(makeAction(QStringLiteral("Hilfe1"), QStringLiteral("Hilfe"), img::Hilfezeiger), &QAction::triggered,
            this, &TQuillbeck::showHelp);
    // Hidden, so it takes no room in the help menu although buildMenus() adds it there; it leads
    // to the same handler as "Hilfe1".
    QAction* index = makeAction(QStringLiteral("Index1"), QStringLiteral("Index"));
    index->setVisible(false);
    connect(index, &QAction::triggered, this, &TQuillbeck::showHelp);
    makeAction(QStringLiteral("OnlineHilfe1"), QStringLiteral("Online Hilfe"))->setVisible(false);
    disabled(QStringLiteral("Readmetxt1"), QStringLiteral("Readme"));
    disabled(QStringLiteral("History1"), QStringLiteral("History"));
    disabled(QStringLiteral("VersionsCheck1"), QStringLiteral("Versions-Check"));
    disabled(QStringLiteral("About1"), QStringLiteral("Über"), img::About);

    // "Einfügen" of the file list's pop-up and the entry commands beside it.
    makeAction(QStringLiteral("Ordner1"), QStringLiteral("Ordner"), img::Folder);
    // This action and "Ordner1" start enabled; their handlers, pasteFiles() and newFolder(), are
    // connected in wireCommands().
    makeAction(QStringLiteral("Einfgen1"), QStringLiteral("Einfügen"));

    // The menus come first because their bar takes the top row and ends it with a break.
    // wireCommands() comes last because it needs menuBar1_ and looks up bars that buildToolBars()
    // has created.
    buildMenus();
    buildToolBars();
    buildPopups();
    wireCommands();
    // The keys work with the menu bar hidden too (F2 is the only way to
    // rename in place from the keyboard).
    for (QAction* a : std::as_const(actions_))
        if (!a->shortcut().isEmpty())
            addAction(a);
}

// Builds the list-style submenu, once for the menu bar with suffix "1" and once for the pop-up
// with suffix "2". The suffix keeps the action names apart, for example "Details1" and "Details2",
// and setViewStyle() puts the same names together again to move the check marks.
QMenu* TQuillbeck::makeViewStyleMenu(QWidget* parent, const QString& suffix)
{
    auto* menu = new QMenu(QStringLiteral("Dateienliste"), parent);
    menu->setObjectName(QStringLiteral("Dateienliste") + suffix);
    // An action group is exclusive by default, so checking one style clears the others of this
    // menu. It does not reach the other menu or the tool bar, which have groups of their own;
    // setViewStyle() keeps the three in step.
    auto* group = new QActionGroup(menu);
    const struct {
        const char* name;
        const char* caption;
        int image;
    } styles[] = {{"grosseSymbole", "große Symbole", img::GSymbole},
                  {"kleineSymbole", "kleine Symbole", img::KSymbole},
                  {"Liste", "Liste", img::Liste},
                  {"Details", "Details", img::Details}};
    // Counts along with the rows, so the table must list the styles in the order of the ViewStyle
    // values, beginning with LargeIcons. A row out of place would show one caption and set another
    // style.
    int style = LargeIcons;
    for (const auto& s : styles) {
        QAction* a = makeAction(QString::fromLatin1(s.name) + suffix, QString::fromUtf8(s.caption), s.image);
        a->setCheckable(true);
        a->setChecked(style == Details);
        a->setActionGroup(group);
        // Each lambda needs its own copy, as style moves on with the next row. The increment also
        // has to stay after the comparison with Details above.
        const ViewStyle chosen = ViewStyle(style++);
        connect(a, &QAction::triggered, this, [this, chosen] { setViewStyle(chosen); });
        menu->addAction(a);
    }
    return menu;
}

void TQuillbeck::buildMenus()
{
    // The menu bar sits as a widget inside a tool bar, which lets toggleBar() show and hide it
    // like the other bars.
    menuBar1_ = makeToolBar(QStringLiteral("MenuBar1"), QStringLiteral("Menu"));
    auto* bar = new QMenuBar(menuBar1_);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // A native menu bar, as on macOS, would leave the window and with it the tool bar that is
    // meant to hold it.
    bar->setNativeMenuBar(false);
    menuBar1_->addWidget(bar);
    // Bars added to the top area from here on start on a new row below the menu.
    addToolBarBreak(Qt::TopToolBarArea);

    QMenu* datei = bar->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("MenuDatei"));
    QMenu* winamp = datei->addMenu(imageListIcon(img::Winamp), QStringLiteral("Winamp"));
    // The menu holds the very same action objects that the remote tool bar's twins follow, so
    // enabling "Play1" once enables both places.
    for (const char* name : {"Play1", "Pause1", "Stop1", "letztes1", "nchstes1"})
        winamp->addAction(command(QString::fromLatin1(name)));
    datei->addAction(command(QStringLiteral("Optionen1")));
    datei->addSeparator();
    datei->addAction(command(QStringLiteral("Exit1")));

    QMenu* edit = bar->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("MenuBearbeiten"));
    edit->addAction(command(QStringLiteral("Undo1")));
    edit->addSeparator();
    for (const char* name : {"Nichtswhlen1", "Alleswhlen1", "Auswahlinvertieren1"})
        edit->addAction(command(QString::fromLatin1(name)));
    edit->addSeparator();
    edit->addAction(command(QStringLiteral("DateilisteAktualisieren1")));
    edit->addAction(command(QStringLiteral("Umbenennen1")));

    QMenu* view = bar->addMenu(QStringLiteral("&Ansicht"));
    view->setObjectName(QStringLiteral("MenuAnsicht"));
    view->addMenu(makeViewStyleMenu(view, QStringLiteral("1")));
    QMenu* bars = view->addMenu(QStringLiteral("Toolbars"));
    // These are the menu-side names of the toggles; buildPopups() uses the other name of each
    // pair. Mixing them up would put one action in both places and leave its partner without a
    // place.
    for (const char* name : {"Menu1", "Standart1", "Ansicht1", "WinampBedienung2", "Tools3"})
        bars->addAction(command(QString::fromLatin1(name)));
    bars->addSeparator();
    bars->addAction(command(QStringLiteral("Laufwerke2")));
    bars->addAction(command(QStringLiteral("Filterbox3")));
    view->addAction(command(QStringLiteral("Statusleiste1")));
    view->addSeparator();
    for (const char* name : {"force_extension", "Verzeichnisseanzeigen1", "DateiInfolesen1", "Tagsuchen1"})
        view->addAction(command(QString::fromLatin1(name)));
    view->addSeparator();
    view->addAction(command(QStringLiteral("saveonexit1")));
    view->addAction(command(QStringLiteral("Jetztspeichern1")));

    QMenu* tools = bar->addMenu(QStringLiteral("Tools"));
    for (const char* name : {"Reporterzeugen1", "Playlisterzeugen1", "EntfernewavHeader1", "Jolietkompatibelmachen1"})
        tools->addAction(command(QString::fromLatin1(name)));

    QMenu* favourites = bar->addMenu(QStringLiteral("Favoriten"));
    favourites->setObjectName(QStringLiteral("Favoriten1"));
    favourites->addAction(command(QStringLiteral("Hinzufgen1")));
    // The key says "entfernen2", but the item is captioned "Organisieren"; look it up by the key.
    favourites->addAction(command(QStringLiteral("entfernen2")));
    favourites->addSeparator();

    QMenu* help = bar->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("MenuHilfe"));
    for (const char* name : {"Hilfe1", "Index1", "OnlineHilfe1"})
        help->addAction(command(QString::fromLatin1(name)));
    help->addSeparator();
    for (const char* name : {"Readmetxt1", "History1", "VersionsCheck1"})
        help->addAction(command(QString::fromLatin1(name)));
    help->addSeparator();
    help->addAction(command(QStringLiteral("About1")));
}

// Most buttons here are twins and not the menu actions themselves, which lets a button carry its
// own hint: "Winamp Playlist erzeugen" on the bar stands for "Playlist erzeugen" in the menu. The
// handlers stay with the menu items.
void TQuillbeck::buildToolBars()
{
    QToolBar* tools = makeToolBar(QStringLiteral("ToolBar7"), QStringLiteral("Tools"));
    tools->addAction(makeTwin(QStringLiteral("ToolButton6"), QStringLiteral("Report erzeugen"), img::Report,
                              command(QStringLiteral("Reporterzeugen1"))));
    tools->addAction(makeTwin(QStringLiteral("playlist"), QStringLiteral("Winamp Playlist erzeugen"), img::Playlist,
                              command(QStringLiteral("Playlisterzeugen1"))));
    tools->addAction(makeTwin(QStringLiteral("cut_wave_header"), QStringLiteral("Entferne wav Header"),
                              img::WaveHeader, command(QStringLiteral("EntfernewavHeader1"))));
    tools->addAction(makeTwin(QStringLiteral("joliet_comp"), QStringLiteral("Joliet kompatibel machen"), img::Joliet,
                              command(QStringLiteral("Jolietkompatibelmachen1"))));

    QToolBar* standard = makeToolBar(QStringLiteral("ToolBar1"), QStringLiteral("Standart"));
    undomenu_ = new QMenu(this);
    undomenu_->setObjectName(QStringLiteral("undomenu1"));
    QAction* undo = makeTwin(QStringLiteral("ToolButton3"), QStringLiteral("Rückgängig"), img::Undo,
                             command(QStringLiteral("Undo1")));
    // The menu is attached to the twin. Attached to "Undo1" itself, it would turn the entry in the
    // edit menu into a submenu.
    undo->setMenu(undomenu_);
    standard->addAction(undo);
    // The tool bar creates the button when the action is added, so it can be fetched only after
    // addAction(). With MenuButtonPopup a click on the button still triggers undo, and the arrow
    // beside it opens the menu.
    if (auto* b = qobject_cast<QToolButton*>(standard->widgetForAction(undo))) {
        b->setObjectName(QStringLiteral("ToolButton3Button"));
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    standard->addSeparator();
    const struct {
        const char* name;
        const char* hint;
        int image;
        const char* target;
    } standardButtons[] = {
        {"SpeedButton3", "Dateiliste Aktualisieren", img::Refresh, "DateilisteAktualisieren1"},
        {"SpeedButton4", "Nichts wählen", img::Nichts, "Nichtswhlen1"},
        {"SpeedButton5", "Alles wählen", img::Alles, "Alleswhlen1"},
        {"SpeedButton10", "Optionen", img::Optionen, "Optionen1"},
        {"SpeedButton8", "Hilfe", img::Hilfezeiger, "Hilfe1"},
    };
    // The hints contain umlauts and are read as UTF-8; names and targets are plain ASCII keys.
    for (const auto& b : standardButtons)
        standard->addAction(makeTwin(QString::fromLatin1(b.name), QString::fromUtf8(b.hint), b.image,
                                     command(QString::fromLatin1(b.target))));

    QToolBar* listStyle = makeToolBar(QStringLiteral("ToolBar2"), QStringLiteral("List Style"));
    auto* group = new QActionGroup(listStyle);
    // These four are no twins but checkable actions with an exclusive group of their own. Their
    // numbers must stay consecutive and in ViewStyle order, because setViewStyle() and
    // syncViewStyleFromButtons() compute the name as 21 plus the style.
    const struct {
        const char* name;
        const char* hint;
        int image;
    } styleButtons[] = {{"SpeedButton21", "große Symbole", img::GSymbole},
                        {"SpeedButton22", "kleine Symbole", img::KSymbole},
                        {"SpeedButton23", "Liste", img::Liste},
                        {"SpeedButton24", "Details", img::Details}};
    int style = LargeIcons;
    for (const auto& b : styleButtons) {
        QAction* a = makeAction(QString::fromLatin1(b.name), QString::fromUtf8(b.hint), b.image);
        a->setCheckable(true);
        // Details is the style marked at the start, as in makeViewStyleMenu(); the two have to
        // agree until setViewStyle() first runs.
        a->setChecked(style == Details);
        a->setActionGroup(group);
        const ViewStyle chosen = ViewStyle(style++);
        connect(a, &QAction::triggered, this, [this, chosen] { setViewStyle(chosen); });
        listStyle->addAction(a);
    }

    QToolBar* remote = makeToolBar(QStringLiteral("ToolBar3"), QStringLiteral("Winamp Remote"));
    const char* const remoteItems[] = {"Play1", "Pause1", "Stop1", "letztes1", "nchstes1"};
    int n = 1;
    for (const char* target : remoteItems) {
        QAction* t = command(QString::fromLatin1(target));
        // The image is given as -1 because the icon is copied from the target on the next line.
        // The counter yields "WinampButton1" to "WinampButton5", in the order of remoteItems.
        remote->addAction(makeTwin(QStringLiteral("WinampButton%1").arg(n++), t->text(), -1, t));
        // constLast() is the twin just added, so nothing may be added to the bar between these two
        // lines.
        remote->actions().constLast()->setIcon(t->icon());
    }

    // Tool bar "Loadbar" of the list-style page (its commands come with that list).
    for (const auto& [name, caption, image] :
         {std::tuple{"ToolButton8", "Datei laden...", int(img::File)},
          std::tuple{"ToolButton5", "Playlist laden...", int(img::Playlist)}}) {
        QAction* a = makeAction(QString::fromLatin1(name), QString::fromUtf8(caption), image);
        a->setEnabled(false);
        // This bar is not made by makeToolBar() above; it has to be there before buildCommands()
        // is called.
        listStyleBar_->addAction(a);
    }
}

void TQuillbeck::buildPopups()
{
    // Serves as the pattern for createPopupMenu(), which hands its actions to a fresh menu each
    // time.
    toolbarsPopup_ = new QMenu(this);
    toolbarsPopup_->setObjectName(QStringLiteral("Toolbars"));
    for (const char* name : {"Menu2", "Standart2", "Ansicht", "WinampBedienung1", "Tools2"})
        toolbarsPopup_->addAction(command(QString::fromLatin1(name)));
    toolbarsPopup_->addSeparator();
    toolbarsPopup_->addAction(command(QStringLiteral("Laufwerke1")));
    toolbarsPopup_->addAction(command(QStringLiteral("Filterbox1")));
    toolbarsPopup_->addSeparator();
    toolbarsPopup_->addAction(command(QStringLiteral("Statusleiste2")));

    plaintext_ = new QMenu(this);
    plaintext_->setObjectName(QStringLiteral("plaintext"));
    QMenu* neu = plaintext_->addMenu(QStringLiteral("Neu"));
    neu->setObjectName(QStringLiteral("Neu1"));
    neu->addAction(command(QStringLiteral("Ordner1")));
    plaintext_->addAction(command(QStringLiteral("Einfgen1")));
    plaintext_->addSeparator();
    // Suffix "2" gives this copy names of its own; with "1" its actions would be filed under the
    // names of the menu bar's copy.
    plaintext_->addMenu(makeViewStyleMenu(plaintext_, QStringLiteral("2")));
    plaintext_->addAction(command(QStringLiteral("Verzeichnisseanzeigen2")));
    plaintext_->addAction(command(QStringLiteral("Dateiinfolesen2")));
    plaintext_->addAction(command(QStringLiteral("Tagsuchen2")));
}

// The handlers hang on triggered, which setChecked() does not emit. They can therefore set the
// marks of both partners without calling each other again. The toggled connections further down
// are for changes made by code.
void TQuillbeck::wireCommands()
{
    // Pairs two actions with the widget they show or hide. findChild() gives null for an unknown
    // name and toggleBar() uses the pointer unchecked, so a bar that is renamed has to be renamed
    // here too.
    const struct {
        const char* menuItem;
        const char* popupItem;
        QWidget* bar;
    } bars[] = {
        {"Menu1", "Menu2", menuBar1_},
        {"Standart1", "Standart2", findChild<QToolBar*>(QStringLiteral("ToolBar1"))},
        {"Ansicht1", "Ansicht", findChild<QToolBar*>(QStringLiteral("ToolBar2"))},
        {"WinampBedienung2", "WinampBedienung1", findChild<QToolBar*>(QStringLiteral("ToolBar3"))},
        {"Tools3", "Tools2", findChild<QToolBar*>(QStringLiteral("ToolBar7"))},
        {"Laufwerke2", "Laufwerke1", drives_},
        {"Filterbox3", "Filterbox1", findChild<QToolBar*>(QStringLiteral("ToolBar5"))},
        {"Statusleiste1", "Statusleiste2", statusBar()},
    };
    for (const auto& b : bars) {
        QAction* menuItem = command(QString::fromLatin1(b.menuItem));
        QAction* popupItem = command(QString::fromLatin1(b.popupItem));
        QWidget* bar = b.bar;
        for (QAction* a : {menuItem, popupItem})
            connect(a, &QAction::triggered, this, [this, bar, menuItem, popupItem] {
                toggleBar(bar, menuItem, popupItem);
            });
    }

    QAction* folders1 = command(QStringLiteral("Verzeichnisseanzeigen1"));
    QAction* folders2 = command(QStringLiteral("Verzeichnisseanzeigen2"));
    for (QAction* a : {folders1, folders2})
        connect(a, &QAction::triggered, this, [this, a, folders1, folders2] {
            // Qt has already flipped the clicked item when triggered arrives, so this is the new
            // state, and it is copied to both items.
            const bool on = a->isChecked();
            folders1->setChecked(on);
            folders2->setChecked(on);
            // The model gets the new setting before the refresh, so that the list is rebuilt with
            // it.
            list_->model()->setShowFolders(on);
            list_->refresh();
        });

    QAction* info1 = command(QStringLiteral("DateiInfolesen1"));
    QAction* info2 = command(QStringLiteral("Dateiinfolesen2"));
    connect(info1, &QAction::triggered, this, [this, info1, info2] {
        info2->setChecked(info1->isChecked());
        clearFileInfo();
    });
    // The pop-up item only mirrors the menu item's check mark.
    connect(info2, &QAction::triggered, this, [info1, info2] { info2->setChecked(info1->isChecked()); });
    // toggled also fires when code calls setChecked(), so the pop-up item follows then as well.
    // The link runs one way: a click on the pop-up item flips its own mark, and the handler above
    // sets it back to that of the menu item.
    connect(info1, &QAction::toggled, info2, &QAction::setChecked);

    QAction* tag1 = command(QStringLiteral("Tagsuchen1"));
    QAction* tag2 = command(QStringLiteral("Tagsuchen2"));
    // Unlike the file info pair, either item can change this setting; the clicked one decides.
    for (QAction* a : {tag1, tag2})
        connect(a, &QAction::triggered, this, [this, a, tag1, tag2] {
            const bool on = a->isChecked();
            tag1->setChecked(on);
            tag2->setChecked(on);
            clearFileInfo();
        });
    // As with the file info pair, a change made by code has to go to the menu item; set on the
    // pop-up item alone, it would not reach its partner.
    connect(tag1, &QAction::toggled, tag2, &QAction::setChecked);
    connect(folders1, &QAction::toggled, folders2, &QAction::setChecked);

    connect(command(QStringLiteral("Ordner1")), &QAction::triggered, this, &TQuillbeck::newFolder);
    connect(command(QStringLiteral("Einfgen1")), &QAction::triggered, this, &TQuillbeck::pasteFiles);
}

// Goes by the bar and not by the check marks, so marks that have drifted are right again after one
// click. isHidden() tells whether the bar itself was hidden; isVisible() would also be false for a
// shown bar in a window that is not on the screen.
void TQuillbeck::toggleBar(QWidget* bar, QAction* menuItem, QAction* popupItem)
{
    const bool show = bar->isHidden();
    bar->setVisible(show);
    menuItem->setChecked(show);
    popupItem->setChecked(show);
}

QMenu* TQuillbeck::createPopupMenu()
{
    // QMainWindow deletes the menu it gets here; the items stay ours.
    auto* menu = new QMenu(this);
    // addActions() does not take ownership, so the marks shown are those of the shared actions and
    // deleting the menu leaves them alive.
    menu->addActions(toolbarsPopup_->actions());
    return menu;
}

// The one place that changes the style: it stores the value, switches the list and checks one
// action in each of the three groups, which clears the others there. Style 2, for example, checks
// "Liste1", "Liste2" and "SpeedButton23". Since setChecked() does not emit triggered, the handlers
// that call this method are not started again.
void TQuillbeck::setViewStyle(ViewStyle style)
{
    viewStyle_ = style;
    // A plain cast between two enums, so both must give the four styles the same values.
    list_->setViewStyle(FileListView::ViewStyle(style));
    // Indexed by the style, so the order must match the ViewStyle values and the table in
    // makeViewStyleMenu().
    static const char* const names[4] = {"grosseSymbole", "kleineSymbole", "Liste", "Details"};
    command(QString::fromLatin1(names[style]) + QStringLiteral("1"))->setChecked(true);
    command(QString::fromLatin1(names[style]) + QStringLiteral("2"))->setChecked(true);
    command(QStringLiteral("SpeedButton%1").arg(21 + int(style)))->setChecked(true);
}

// Works in the opposite direction: takes the style from the checked tool bar button and brings the
// list and both menus in line through setViewStyle(). If no button is checked, nothing changes.
void TQuillbeck::syncViewStyleFromButtons()
{
    for (int s = 0; s < 4; ++s)
        if (command(QStringLiteral("SpeedButton%1").arg(21 + s))->isChecked()) {
            setViewStyle(ViewStyle(s));
            // The group allows one checked button, so the search ends with the first one found.
            return;
        }
}
