/*
 * Lists the undo headers and undoes from the newest batch down to the chosen row. zeigemich lends
 * the log and observer to the dialog while exec runs; SpeedButton1Click leaves its count in
 * undone_ for zeigemich to return. Rows serve as header list indexes, so their order must match
 * log.headers().
 */
#include "undo/ui/wiederherstellen.h"

#include "config/centeronscreen.h"
#include "undo/undolog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Twieder_detail::Twieder_detail(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("wieder_detail"));
    setWindowTitle(QStringLiteral("Wiederherstellen"));
    resize(423, 281);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setDefault(true);
    SpeedButton2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    // As an auto-default button, Cancel would take the Enter key from OK once focused.
    SpeedButton2->setAutoDefault(false);

    auto* panel = new QHBoxLayout;
    panel->addStretch();
    panel->addWidget(SpeedButton1);
    panel->addWidget(SpeedButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(panel);

    connect(SpeedButton1, &QPushButton::clicked, this, &Twieder_detail::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Twieder_detail::SpeedButton1Click);
}

int Twieder_detail::zeigemich(UndoLog& log, RenameObserver* observer)
{
    log_ = &log;
    observer_ = observer;
    // The dialog is reused: without the reset, Cancel would return the previous call's count.
    undone_ = 0;
    fill(log.headers());
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
    exec();
    // The pointers are valid only during exec; SpeedButton1Click checks log_ for null.
    log_ = nullptr;
    observer_ = nullptr;
    return undone_;
}

void Twieder_detail::fill(const QStringList& headers)
{
    ListBox1->clear();
    ListBox1->addItems(headers);
}

void Twieder_detail::SpeedButton1Click()
{
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    // Without a selection the dialog stays open.
    if (selected.isEmpty() || !log_)
        return;
    // Row 2 asks for three batches; the result is lower when one cannot be undone, and the dialog
    // closes either way.
    undone_ = log_->undoThrough(ListBox1->row(selected.first()), observer_);
    accept();
}
