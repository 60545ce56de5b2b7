/*
 * Sets up one window that can show several text files in turn. The constructor builds the list and
 * the button once; each showFile call then replaces the title and all lines.
 */
#include "links/ui/historyform.h"

#include "config/centeronscreen.h"
#include "links/textviewer.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

Thistory_form::Thistory_form(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("history_form"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Keeps the keyboard with the OK button, so Enter closes the window.
    ListBox1->setFocusPolicy(Qt::NoFocus);
    ListBox1->setUniformItemSizes(true);
    // The texts line up their columns with blanks.
    ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(ListBox1);
    l->addWidget(ok, 0, Qt::AlignHCenter);
    setFixedWidth(590);
    resize(590, 420);
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
}

void Thistory_form::showFile(const QString& name, const QStringList& folders)
{
    setWindowTitle(QStringLiteral("MP3 Quillbeck ") + name);
    ListBox1->clear();
    const QStringList lines = links::viewerLines(name, folders);
    ListBox1->addItems(lines);
    // Every row gets the same height of 16 pixels. The list was told that its items are uniform
    // and may measure one row for all, so a row with another height would be drawn wrongly.
    for (int i = 0; i < ListBox1->count(); ++i)
        ListBox1->item(i)->setSizeHint(QSize(0, 16));
}
