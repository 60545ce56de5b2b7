/*
 * Shows a modal list and reports whether a line was taken, the dialog was cancelled or the second
 * server is wanted. setLines fills the list, choose runs the dialog, and chosenIndex has a meaning
 * only after choose has returned Chosen. One dialog can serve many times, since setLines clears
 * the old lines and choose resets the last outcome.
 */
#include "cddb/ui/cddbauswahl.h"

#include "config/centeronscreen.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Tcddbauswahl::Tcddbauswahl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("cddbauswahl"));
    setWindowTitle(QStringLiteral("Album wählen"));
    listBox1_ = new QListWidget(this);
    listBox1_->setObjectName(QStringLiteral("ListBox1"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("SpeedButton2"));
    trySecond_ = new QPushButton(QStringLiteral("Try Server #2"), this);
    trySecond_->setObjectName(QStringLiteral("SpeedButton3"));
    connect(ok, &QPushButton::clicked, this, &Tcddbauswahl::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(listBox1_, &QListWidget::itemDoubleClicked, this, &Tcddbauswahl::accept);
    connect(trySecond_, &QPushButton::clicked, this, [this] {
        // The outcome is set before done() ends the dialog, because choose reads it as soon as
        // exec returns.
        outcome_ = Outcome::TrySecondServer;
        done(QDialog::Rejected);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(trySecond_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listBox1_, 1);
    layout->addLayout(buttons);
    resize(460, 220);
}

void Tcddbauswahl::setLines(const QStringList& lines, bool sorted)
{
    listBox1_->clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* item = new QListWidgetItem(lines.at(i), listBox1_);
        // The index is stored in the item because sorting changes the rows; accept reads it back
        // as the chosen index.
        item->setData(Qt::UserRole, int(i));
    }
    if (sorted)
        listBox1_->sortItems();
}

void Tcddbauswahl::setSecondServerEnabled(bool enabled)
{
    trySecond_->setEnabled(enabled);
}

Tcddbauswahl::Outcome Tcddbauswahl::choose()
{
    // Cancel, Escape and closing the window set no outcome, so this preset is what choose returns
    // for them.
    outcome_ = Outcome::Cancelled;
    chosen_ = -1;
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
    exec();
    return outcome_;
}

void Tcddbauswahl::accept()
{
    // With an empty list there is nothing to take, so the dialog stays open.
    if (listBox1_->count() == 0)
        return;
    QListWidgetItem* item = listBox1_->currentItem() ? listBox1_->currentItem() : listBox1_->item(0);
    chosen_ = item->data(Qt::UserRole).toInt();
    outcome_ = Outcome::Chosen;
    QDialog::accept();
}
