/*
 * Builds the about dialog: two tabs above an OK button in a window of fixed size. The constructor
 * makes both pages once; creditPage reads the settings file at that moment and hands its version
 * label back through the reference parameter, while infoPage holds fixed text. Addresses changed
 * later therefore show only in a newly built dialog. exec just returns to the first tab before
 * running.
 */
#include "links/ui/aboutbox.h"

#include "config/centeronscreen.h"
#include "config/appfolder.h"
#include "config/inifile.h"
#include "config/ui/named.h"
#include "links/updatesettings.h"
#include "links/versionlabel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QWidget* creditPage(QLabel*& version)
{
    // Made without a parent; addTab in the constructor gives the page to the tab widget, which
    // then owns it.
    auto* page = named(new QWidget, "TabSheet1");
    auto* picture = named(new QLabel(page), "ProgramIcon");
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MediaVolume).pixmap(48, 48));
    auto* title = named(new QLabel(QStringLiteral("Ovel's Mp3 Quillbeck"), page), "ProductName");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    version = named(new QLabel(links::versionLabel(links::programVersion()), page), "Version");
    // The addresses are the settings' own; there is no built-in one.
    const links::UpdateSettings addresses = links::readUpdateSettings(SettingsFile(settingsPath()).load());
    const QString unset = QStringLiteral("-");
    // An address that is not set shows as a dash, as in "Homepage: -".
    auto* homepage = named(new QLabel(QStringLiteral("Homepage: ") + (addresses.homepage.isEmpty() ? unset : addresses.homepage), page), "Label1");
    auto* contact = named(new QLabel(QStringLiteral("E-Mail: ") + (addresses.contact.isEmpty() ? unset : addresses.contact), page), "Label2");
    // These texts come from the settings file. By default a QLabel guesses the format and would
    // render a value that looks like HTML as markup; plain text shows it as written.
    for (QLabel* label : {homepage, contact})
        label->setTextFormat(Qt::PlainText);
    auto* list = named(new QLabel(QStringLiteral("Mailinglist:"), page), "Label3");
    auto* join = named(new QLabel(QStringLiteral("(join at the homepage)"), page), "Label4");
    auto* l = new QVBoxLayout(page);
    l->addWidget(picture, 0, Qt::AlignHCenter);
    l->addWidget(title, 0, Qt::AlignHCenter);
    l->addWidget(version, 0, Qt::AlignHCenter);
    l->addSpacing(8);
    for (QLabel* line : {homepage, contact, list, join})
        l->addWidget(line);
    // Takes up the spare height, so the lines above stay together at the top.
    l->addStretch();
    return page;
}

QWidget* infoPage()
{
    auto* page = named(new QWidget, "TabSheet2");
    auto* text = named(new QTextBrowser(page), "Memo1");
    text->setPlainText(QStringLiteral(
        "Mp3 Quillbeck benennt und taggt MP3-Dateien in großen Mengen: Umbenennen-Aktionen, Expressions, "
        "reguläre Ausdrücke, Tag -> Name, Name -> Tag und Namen aus der CD-Datenbank. Jede Umbenennung "
        "lässt sich in der Vorschau prüfen und wieder rückgängig machen.\n\n"
        "Fehler bitte mit einer kurzen Beschreibung und, wenn möglich, den betroffenen Dateinamen melden.\n\n"
        "Danke an alle, die Fehler gemeldet, Sprachdateien geschrieben und Ideen beigesteuert haben."));
    auto* l = new QVBoxLayout(page);
    l->addWidget(text);
    return page;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Ovel's Mp3 Quillbeck"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    pages_ = named(new QTabWidget(this), "PageControl1");
    pages_->addTab(creditPage(Version), QStringLiteral("Credit"));
    // A single & in a tab's text marks a shortcut key; the doubled one shows as "&".
    pages_->addTab(infoPage(), QStringLiteral("Info, Bugs && Greets"));
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "OKButton");
    // Enter presses this button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pages_);
    l->addWidget(ok, 0, Qt::AlignHCenter);
    // The size has to be fixed before centring, because size() below goes into the calculation.
    setFixedSize(380, 320);
    // availableGeometry() leaves out panels and task bars, so the dialog is centred in the usable
    // area; without a screen the placing is left to the system.
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
}

int TAboutBox::exec()
{
    // A dialog run a second time would otherwise open on the tab last looked at.
    pages_->setCurrentIndex(0);
    return QDialog::exec();
}
