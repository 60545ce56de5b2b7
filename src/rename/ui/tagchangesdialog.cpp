/*
 * Shows planned tag writes as a tree and asks whether to go ahead; nothing is written here, the
 * caller only gets a yes or no. confirm calls fill, fits the dialog to the screen and blocks until
 * it is closed. fill rebuilds the tree through fileItem, one bold row per file with a child row
 * per changed field, and puts the totals into the summary line.
 */
#include "rename/ui/tagchangesdialog.h"

#include "config/ui/named.h"

#include <QBrush>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// There is no default branch, so a compiler that checks enum switches can point out a field added
// without a caption. Count yields an empty string.
QString tagFieldCaption(TagField field)
{
    switch (field) {
    case TagField::Title: return QStringLiteral("Titel");
    case TagField::Artist: return QStringLiteral("Künstler");
    case TagField::Album: return QStringLiteral("Album");
    case TagField::Year: return QStringLiteral("Jahr");
    case TagField::Comment: return QStringLiteral("Kommentar");
    case TagField::Genre: return QStringLiteral("Genre");
    case TagField::Track: return QStringLiteral("Track");
    case TagField::Count: break;
    }
    return {};
}

namespace {

// The same red as the #b00000 of the summary's style sheet in fill; change both together.
const QColor kEmptiedColour(0xB0, 0x00, 0x00);

// The item has no tree yet, so the caller holds it until addTopLevelItems takes it over. Its child
// rows belong to it from their construction.
QTreeWidgetItem* fileItem(const PlannedTagWrite& file)
{
    // The name; the whole path in its tip (the folders would push the values
    // off the dialog).
    auto* item = new QTreeWidgetItem({QFileInfo(file.path).fileName()});
    item->setToolTip(0, QDir::toNativeSeparators(file.path));
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    for (const TagFieldChange& c : file.changes) {
        auto* row = new QTreeWidgetItem(item, {tagFieldCaption(c.field), c.before,
                                               c.empties() ? QStringLiteral("(wird geleert)") : c.after});
        if (c.empties())
            for (int column = 0; column < 3; ++column)
                row->setForeground(column, QBrush(kEmptiedColour));
    }
    return item;
}

} // namespace

TagChangesDialog::TagChangesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tagaenderungen"));
    setWindowTitle(QStringLiteral("Tag-Änderungen"));
    list_ = named(new QTreeWidget(this), "tagaenderungenListe");
    list_->setHeaderLabels({QStringLiteral("Datei / Feld"), QStringLiteral("Bisher"), QStringLiteral("Neu")});
    list_->setUniformRowHeights(true);
    list_->header()->setStretchLastSection(true);
    summary_ = named(new QLabel(this), "tagaenderungenSumme");
    summary_->setWordWrap(true);
    ok_ = named(new QPushButton(QStringLiteral("Schreiben"), this), "tagaenderungenOk");
    cancel_ = named(new QPushButton(QStringLiteral("Abbrechen"), this), "tagaenderungenAbbrechen");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(640, 420);
}

void TagChangesDialog::fill(const QList<PlannedTagWrite>& plan)
{
    // Deletes the rows of an earlier plan, so fill may be called again.
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(plan.size());
    for (const PlannedTagWrite& file : plan)
        items << fileItem(file);
    list_->addTopLevelItems(items);
    // Long lists open folded: the summary says what matters.
    if (plan.size() <= 50)
        list_->expandAll();
    // Measured after expandAll, so that unfolded field rows count too. The cap leaves room for the
    // values: at a width of 640 the first column gets at most 256 pixels and the second 160; the
    // last one stretches over the rest.
    list_->resizeColumnToContents(0);
    list_->setColumnWidth(0, std::min(list_->columnWidth(0), width() * 2 / 5));
    list_->setColumnWidth(1, width() / 4);
    const qsizetype emptied = emptiedFieldCount(plan);
    QString text = plan.size() == 1 ? QStringLiteral("1 Datei ändert sich.")
                                    : QStringLiteral("%1 Dateien ändern sich.").arg(plan.size());
    if (emptied > 0)
        text += emptied == 1 ? QStringLiteral(" 1 Feld wird geleert (rot).")
                             : QStringLiteral(" %1 Felder werden geleert (rot).").arg(emptied);
    summary_->setText(text);
    // The empty style sheet takes back the red an earlier plan may have left.
    summary_->setStyleSheet(emptied > 0 ? QStringLiteral("color: #b00000") : QString());
}

bool TagChangesDialog::confirm(const QList<PlannedTagWrite>& plan)
{
    fill(plan);
    // Never larger than the screen it opens on.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        resize(size().boundedTo(s->availableSize()));
    // Escape and the window's close button end in Rejected as well, so they count as a no.
    return exec() == QDialog::Accepted;
}
