/*
 * Shows a modal list of failures as a count, an OK button and a table of name and reason that
 * folds in and out. The errors arrive as one flat string list, name and reason alternating.
 * showRenameErrors fills the table, sizes and centres the window, blocks until it is closed and
 * then empties the table. The fold state in tag_ is turned into visibility, caption and height by
 * applyFold alone.
 */
#include "undo/ui/fehlerdlg.h"

#include "config/centeronscreen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 420;
constexpr int kPictureSize = 32;
} // namespace

Tfehler1::Tfehler1(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fehler1"));
    setWindowTitle(QStringLiteral("Fehler"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpeedButton1 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setDefault(true);
    SpeedButton2 = new QPushButton(QStringLiteral("Details >>"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    // In a dialog a push button is auto-default, so with the focus here Enter would unfold the
    // list; switched off, Enter goes to OK.
    SpeedButton2->setAutoDefault(false);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Error")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    // A stretched last section would override the widths that fill computes for long reasons.
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionsClickable(false);
    ListView1->setColumnWidth(0, 197);
    ListView1->setColumnWidth(1, 197);

    // The picture is painted at 8,12; the texts stand beside it.
    auto* top = new QHBoxLayout;
    // Keeps 48 pixels free for the picture, which no layout knows of; the outer layout's left
    // margin is 0 so that this counts from the window's edge.
    top->addSpacing(8 + kPictureSize + 8);
    top->addWidget(Label1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 8, 8);
    layout->addLayout(top);
    auto* list = new QHBoxLayout;
    list->setContentsMargins(8, 0, 0, 0);
    list->addWidget(ListView1);
    layout->addLayout(list, 1);

    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tfehler1::SpeedButton2Click);
    // Comes last because it uses the list and the second button.
    applyFold();
}

void Tfehler1::applyFold()
{
    const bool open = tag_ == 1;
    ListView1->setVisible(open);
    SpeedButton2->setText(open ? QStringLiteral("Details <<") : QStringLiteral("Details >>"));
    setFixedSize(kWidth, open ? kUnfoldedHeight : kFoldedHeight);
}

void Tfehler1::SpeedButton2Click()
{
    tag_ = tag_ == 1 ? 0 : 1;
    applyFold();
}

void Tfehler1::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this);
    painter.drawPixmap(8, 12, icon.pixmap(kPictureSize, kPictureSize));
}

void Tfehler1::fill(const QStringList& errors)
{
    clearRows();
    // A name left without its reason is neither counted nor shown: five strings give 2 here and
    // two rows below.
    const qsizetype pairs = errors.size() / 2;
    Label1->setText(QString::number(pairs) + countText_);
    const QFontMetrics metrics(ListView1->font());
    QList<QTreeWidgetItem*> items;
    items.reserve(pairs);
    // Starts from the present widths, so columns grow but never shrink: at 197, a text 200 wide
    // makes 210, one 150 wide changes nothing.
    int widths[2] = {ListView1->columnWidth(0), ListView1->columnWidth(1)};
    for (qsizetype i = 0; i + 1 < errors.size(); i += 2) {
        auto* item = new QTreeWidgetItem(QStringList{errors.at(i), errors.at(i + 1)});
        // The whole text in the tip, where the column is narrower than a long reason.
        item->setToolTip(0, errors.at(i));
        item->setToolTip(1, errors.at(i + 1));
        items << item;
        for (int c = 0; c < 2; ++c) {
            const int w = metrics.horizontalAdvance(errors.at(i + c));
            if (w > widths[c])
                widths[c] = w + 10;
        }
    }
    ListView1->addTopLevelItems(items);
    ListView1->setColumnWidth(0, widths[0]);
    ListView1->setColumnWidth(1, widths[1]);
}

void Tfehler1::clearRows()
{
    ListView1->clear();
}

void Tfehler1::showRenameErrors(const QStringList& errors)
{
    // Without one full pair no window opens.
    if (errors.size() < 2)
        return;
    fill(errors);
    // tag_ is not reset, so the window reopens folded or unfolded as it was left. The size must be
    // set before centring, which reads size().
    applyFold();
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
    exec();
    clearRows();
}
