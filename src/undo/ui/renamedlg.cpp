/*
 * Asks for one line of text in a small modal dialog that can be used again. Each call of ask loads
 * the text, runs the dialog and returns the edited line, or nothing when cancelled.
 */
#include "undo/ui/renamedlg.h"

#include "config/centeronscreen.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TrenameDlg::TrenameDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("renameDlg"));
    setWindowTitle(QStringLiteral("Rename"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameShape(QFrame::StyledPanel);
    Edit1 = new QLineEdit(frame);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(380);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(Edit1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
    // The layout fixes the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// An empty result and nullopt differ: the first is an emptied line confirmed with OK, the second a
// cancel.
std::optional<QString> TrenameDlg::ask(const QString& text)
{
    Edit1->setText(text);
    // Preselected, so typing replaces the whole text.
    Edit1->selectAll();
    Edit1->setFocus();
    // Done before centring, which uses size().
    adjustSize();
    if (const QScreen* s = screen())
        setGeometry(centredOnScreen(size(), s->availableGeometry()));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Edit1->text();
}
