/*
 * Collects an image path, a comment and a time, and joins them into one reference. The constructor
 * builds the form, and the browse button only fills the path field, which can also be typed. A
 * caller runs exec() and, once it is accepted, fetches the result with referenceLine.
 */
#include "metadata/editor/imagechooser.h"

#include "config/appfolder.h"
#include "config/centeronscreen.h"
#include "metadata/lyrics3apply.h"

#include <QGuiApplication>
#include <QScreen>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm7::TForm7(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Datei wählen"));
    // The editor window that opens this dialog can itself stay on top; without the same flag the
    // dialog could end up behind it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit2_ = new QLineEdit(this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit3_ = new QLineEdit(this);
    edit3_->setObjectName(QStringLiteral("Edit3"));
    // "[", one or two digits of minutes, ":", two of seconds, "]"; empty it
    // reads "[  :  ]".
    edit3_->setInputMask(QStringLiteral("\\[09:99\\]; "));
    edit3_->setFixedWidth(70);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("SpeedButton3"));
    browse->setFixedWidth(28);
    connect(browse, &QPushButton::clicked, this, &TForm7::SpeedButton3Click);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edit1_, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    // Named labels, so a language pack reaches them.
    const auto label = [this](const char* text, const char* name) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    form->addRow(label("Bilddatei:", "Label1"), fileRow);
    form->addRow(label("Kommentar:", "Label2"), edit2_);
    form->addRow(label("Timestamp:", "Label3"), edit3_);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    // Enter pressed in one of the fields accepts the dialog.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("SpeedButton2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);
    // The height comes from the layout, so this must follow the adding of all rows and buttons.
    // The centring below in turn needs the size set here.
    resize(420, sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(centredOnScreen(size(), screen->availableGeometry()));
}

QString TForm7::referenceLine() const
{
    // The time is taken with displayText because text() drops the blanks of the input mask: an
    // empty field gives "[  :  ]" here, but would give "[:]" there. The time part thus keeps its
    // seven characters.
    return imageReference(edit1_->text(), edit2_->text(), edit3_->displayText());
}

void TForm7::SpeedButton3Click()
{
    // Qt takes the patterns from the last pair of brackets, where blanks separate them; the first
    // pair is only shown to the user.
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), appFolder(),
                                                      QStringLiteral("Images (*.bmp,*.jpg,*.gif,*.png) (*.bmp *.jpg *.gif *.png)"));
    // A cancelled file dialog returns an empty path, and the field keeps what it had.
    if (!path.isEmpty())
        edit1_->setText(path);
}
