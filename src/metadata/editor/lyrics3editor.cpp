/*
 * Edits author, image references, infos and lyrics of the selected files. showTag fills the
 * controls from a tag; changes by the user go through edited(), which enables "Anwenden" and
 * remembers the selection they belong to; applyTo collects everything into a job and writes it.
 * The enabled state of apply_ is itself the mark for unwritten edits, and editedFor_ names their
 * files, so the two are reset together. When showTag arrives while edits wait, the user is first
 * asked whether to write them.
 */
#include "metadata/editor/lyrics3editor.h"

#include "config/messagetable.h"
#include "config/options.h"
#include "config/ui/named.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "metadata/editor/imagechooser.h"
#include "metadata/lyrics3.h"
#include "metadata/tagchange.h"
#include "metadata/ui/tagwidgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Picks the text a field shows next: normally value, but nothing when several files are shown, the
// texts differ and notshowfulltag is set. With "A" shown and "B" coming in, the field is emptied;
// a later "A" differs from the empty text, so it stays empty.
QString severalRule(const QString& current, const QString& value, bool several, bool notshowfulltag)
{
    return several && current != value && notshowfulltag ? QString() : value;
}

} // namespace

TForm5::TForm5(PageHost& host, QWidget* parent) : QWidget(parent, Qt::Tool), host_(host)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Lyrics3v2 Tag"));
    buildControls();
    imageDialog_ = new TForm7(this);
    // Where the window manager offers no system menu, the item lives in the
    // window's own context menu.
    onTop_ = new QAction(host_.message(msg::ImmerImVordergrund), this);
    onTop_->setObjectName(QStringLiteral("ImmerImVordergrund"));
    onTop_->setCheckable(true);
    connect(onTop_, &QAction::triggered, this, &TForm5::setStayOnTop);
    addAction(onTop_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // setChecked does not emit triggered, so setStayOnTop has to be called here as well. For the
    // same reason setStayOnTop can set the check mark without calling itself again.
    onTop_->setChecked(true);
    setStayOnTop(true);
    setFixedSize(360, 330);
}

void TForm5::buildControls()
{
    author_ = named(new QLineEdit(this), "author");
    author_->setMaxLength(int(lyrics3::kMaxAuthorBytes));
    images_ = named(new QListWidget(this), "images");
    images_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    infos_ = named(new QPlainTextEdit(this), "infos");
    lyrics_ = named(new QPlainTextEdit(this), "lyrics");
    const char* lockNames[] = {"schloss_button1", "schloss_button2", "schloss_button3", "schloss_button4"};
    for (const char* n : lockNames) {
        auto* b = named(new Tschloss_button(this), n);
        connect(b, &Tschloss_button::toggled, this, [this, b](bool down) { lockToggled(b, down); });
        locks_ << b;
    }
    for (QWidget* w : {static_cast<QWidget*>(author_), static_cast<QWidget*>(infos_), static_cast<QWidget*>(lyrics_)})
        w->installEventFilter(this);
    // textChanged also fires when showTag sets a text. editing_, which eventFilter sets while a
    // field has the focus, tells typing from filling.
    connect(author_, &QLineEdit::textChanged, this, [this] {
        if (editing_)
            edited();
    });
    for (QPlainTextEdit* memo : {infos_, lyrics_})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            if (editing_)
                edited();
        });

    auto* add = named(new QPushButton(QStringLiteral("hinzu"), this), "SpeedButton1");
    auto* remove = named(new QPushButton(QStringLiteral("löschen"), this), "SpeedButton4");
    auto* ok = named(new QPushButton(QStringLiteral("OK"), this), "SpeedButton2");
    apply_ = named(new QPushButton(QStringLiteral("Anwenden"), this), "SpeedButton5");
    apply_->setEnabled(false);
    auto* cancel = named(new QPushButton(QStringLiteral("Abbrechen"), this), "SpeedButton3");
    connect(add, &QPushButton::clicked, this, &TForm5::SpeedButton1Click);
    connect(remove, &QPushButton::clicked, this, &TForm5::SpeedButton4Click);
    connect(apply_, &QPushButton::clicked, this, &TForm5::applyLyrics3Editor);
    // With nothing selected the first step only shows its message, and the window closes all the
    // same.
    connect(ok, &QPushButton::clicked, this, [this] {
        applyLyrics3Editor();
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(3);
    grid->addWidget(named(new QLabel(QStringLiteral("Author"), this), "AuthorLabel"), 0, 0);
    grid->addWidget(author_, 0, 1);
    grid->addWidget(locks_.at(0), 0, 2);
    grid->addWidget(named(new QLabel(QStringLiteral("Bilder:"), this), "BilderLabel"), 1, 0, Qt::AlignTop);
    grid->addWidget(images_, 1, 1);
    auto* imageButtons = new QVBoxLayout;
    imageButtons->addWidget(locks_.at(1));
    imageButtons->addWidget(add);
    imageButtons->addWidget(remove);
    imageButtons->addStretch(1);
    grid->addLayout(imageButtons, 1, 2);
    grid->addWidget(named(new QLabel(QStringLiteral("Infos:"), this), "InfosLabel"), 2, 0, Qt::AlignTop);
    grid->addWidget(infos_, 2, 1);
    grid->addWidget(locks_.at(2), 2, 2, Qt::AlignTop);
    grid->addWidget(named(new QLabel(QStringLiteral("Lyrics:"), this), "LyricsLabel"), 3, 0, Qt::AlignTop);
    grid->addWidget(lyrics_, 3, 1);
    grid->addWidget(locks_.at(3), 3, 2, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(apply_);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setRowStretch(3, 1);
}

bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    // Texts typed by the user enable "Anwenden"; texts put in by the tag
    // display do not.
    if (event->type() == QEvent::FocusIn)
        editing_ = true;
    else if (event->type() == QEvent::FocusOut)
        editing_ = false;
    // The focus events are only watched; the base class returns false and the field still gets
    // them.
    return QWidget::eventFilter(watched, event);
}

void TForm5::lockToggled(Tschloss_button* button, bool down)
{
    // At most one lock is down at a time, and all may be up. Lifting the others can call this
    // method again with down false, and this return ends those calls.
    if (!down)
        return;
    for (Tschloss_button* other : locks_)
        if (other != button && other->isChecked())
            other->setChecked(false);
}

void TForm5::edited()
{
    // Only the first edit records the selection; later ones keep it, so the question in
    // offerUnappliedEdits names the files that were selected when the editing began.
    if (!apply_->isEnabled())
        editedFor_ = host_.getliste();
    apply_->setEnabled(true);
}

bool TForm5::hasUnappliedEdits() const
{
    return apply_->isEnabled();
}

void TForm5::offerUnappliedEdits()
{
    // Without remembered files there is nothing to write to, so no question is asked.
    if (!hasUnappliedEdits() || editedFor_.isEmpty())
        return;
    // The marks are cleared before the question. Should showTag be called while the box is open,
    // it finds nothing waiting and does not ask again. The copy keeps the names for the write.
    const QStringList files = editedFor_;
    editedFor_.clear();
    apply_->setEnabled(false);
    const QString question = files.size() == 1
                                 ? QStringLiteral("Die Änderungen im Lyrics3-Editor sind noch nicht geschrieben. In %1 "
                                                  "schreiben?\n(Nein verwirft sie.)")
                                       .arg(files.first())
                                 : QStringLiteral("Die Änderungen im Lyrics3-Editor sind noch nicht geschrieben. In die "
                                                  "%1 bisher gewählten Einträge schreiben?\n(Nein verwirft sie.)")
                                       .arg(files.size());
    // applyTo must not move on to the next entry here: this runs inside showTag, which is about to
    // show the entry already chosen.
    if (host_.prompt().confirm(question))
        applyTo(files, false);
}

void TForm5::showTag(const Ttagrec& tag, bool several, bool notshowfulltag)
{
    // Has to come before any control is refilled, because applyTo reads the texts to be written
    // from the controls.
    offerUnappliedEdits();
    // A field may have the focus while it is refilled. With editing_ off its change does not count
    // as an edit, and the old value is put back at the end so that further typing does.
    const bool wasEditing = editing_;
    editing_ = false;
    author_->setText(severalRule(author_->text(), tag.author, several, notshowfulltag));
    const QString lines = imageLines(tag).join(QLatin1Char('\n'));
    QStringList shown;
    for (int i = 0; i < images_->count(); ++i)
        shown << images_->item(i)->text();
    // The image list is compared as one text with a line for each image, so a single differing
    // line empties or replaces the whole list.
    const QString kept = severalRule(shown.join(QLatin1Char('\n')), lines, several, notshowfulltag);
    images_->clear();
    // Splitting an empty text gives one empty string, which would show as a blank row.
    if (!kept.isEmpty())
        images_->addItems(kept.split(QLatin1Char('\n')));
    infos_->setPlainText(severalRule(infos_->toPlainText(), tag.info, several, notshowfulltag));
    lyrics_->setPlainText(severalRule(lyrics_->toPlainText(), tag.lyrics, several, notshowfulltag));
    editing_ = wasEditing;
    // What shows now is the files' own state: nothing waits to be applied.
    apply_->setEnabled(false);
    editedFor_.clear();
}

Lyrics3Texts TForm5::texts() const
{
    Lyrics3Texts t;
    t.author = author_->text();
    for (int i = 0; i < images_->count(); ++i)
        t.images << images_->item(i)->text();
    t.info = infos_->toPlainText();
    t.lyrics = lyrics_->toPlainText();
    return t;
}

void TForm5::applyLyrics3Editor()
{
    if (!host_.hasSelection()) {
        host_.showNothingSelected();
        return;
    }
    // A click writes to the files selected now; editedFor_ serves only the later question.
    applyTo(host_.getliste(), true);
}

void TForm5::applyTo(const QStringList& selection, bool moveOn)
{
    // Everything the write needs is taken first: moving on to the next file
    // shows that file's texts in the editor.
    Lyrics3ApplyJob job;
    job.selection = selection;
    job.recursive = host_.isRekursiv();
    job.mask = host_.enumerationMask();
    job.texts = texts();
    // The locks are passed by position, in the order buildControls places them: author, images,
    // infos, lyrics. A new order there must be matched by the reader of job.locks.
    for (int i = 0; i < locks_.size(); ++i)
        job.locks[size_t(i)] = locks_.at(i)->isChecked();
    job.respectReadOnly = host_.options().achtungschreibschutz;
    job.allowLyrics3 = host_.options().lyrcstag;
    job.tagFormat = tagformat::fromOptions(host_.options());
    std::unique_ptr<TagChangeSink> recording = host_.recordTagWrites(job.selection);
    // The leading :: calls the free function; the method of the same name would hide it and takes
    // no arguments.
    const QStringList errors = ::applyLyrics3Editor(job, host_.progress());
    // Released right after the write, so the recording object is gone before the selection can
    // move on.
    recording.reset();
    // Both marks are reset before selectNextEntry. If that leads to showTag, offerUnappliedEdits
    // would otherwise ask about the texts just written. They are reset after errors too.
    apply_->setEnabled(false);
    editedFor_.clear();
    if (moveOn && host_.options().jumpToNextFile)
        host_.selectNextEntry();
    if (!errors.isEmpty()) {
        QStringList lines;
        // errors holds pairs of entries, joined here two by two: "a.mp3" and "locked" become the
        // line "a.mp3: locked". The bound i + 1 keeps a single last entry from being read as a
        // pair.
        for (qsizetype i = 0; i + 1 < errors.size(); i += 2)
            lines << errors.at(i) + QStringLiteral(": ") + errors.at(i + 1);
        host_.prompt().error(lines.join(QLatin1Char('\n')));
    }
}

void TForm5::SpeedButton1Click()
{
    if (imageDialog_->exec() != QDialog::Accepted)
        return;
    images_->addItem(imageDialog_->referenceLine());
    // Called directly, because the list has no change signal connected and editing_ covers only
    // the text fields.
    edited();
}

void TForm5::SpeedButton4Click()
{
    const QList<QListWidgetItem*> chosen = images_->selectedItems();
    // Runs backwards because taking a row moves the later ones up: going forwards, removing row 1
    // would turn row 2 into row 1, and the loop would skip it. takeItem gives up ownership of the
    // item, hence the delete.
    for (int i = images_->count() - 1; i >= 0; --i)
        if (chosen.contains(images_->item(i)))
            delete images_->takeItem(i);
    edited();
}

void TForm5::setStayOnTop(bool on)
{
    // Changing a window flag hides a visible window in Qt, so the state is read first and show()
    // brings the window back. A hidden window stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    onTop_->setChecked(on);
    if (visible)
        show();
}

bool TForm5::isStayOnTop() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TForm5::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget does not close on Escape as a QDialog does. Escape with a modifier is passed
    // on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm5::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // OK, "Abbrechen", Escape and the window's own close button all lead here, so listeners hear
    // of each way of closing.
    emit closed();
}
