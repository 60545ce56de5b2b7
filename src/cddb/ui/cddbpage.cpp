/*
 * Names the files of an album from a CDDB look-up or from a file on disk. A look-up runs from the
 * selection through lookupConfig, the disc id, the query and the choice dialog to the read of one
 * entry. An entry from a database file joins that path at applyEntry, which does the renaming and
 * tagging, while plain text and SFV lists go straight to a rename batch. The choice dialog is
 * shared by both ways, so each use sets its lines and its second-server button first.
 */
#include "cddb/ui/cddbpage.h"

#include "cddb/albumnaming.h"
#include "cddb/cdtoc.h"
#include "cddb/namesources.h"
#include "cddb/ui/cddbauswahl.h"
#include "cddb/xmcdentry.h"
#include "config/credentialstore.h"
#include "config/filltext.h"
#include "config/options.h"
#include "config/ui/named.h"
#include "filelist/progress.h"
#include "filelist/prompt.h"
#include "filelist/ui/pagehost.h"
#include "metadata/genres.h"
#include "undo/tagbatchrecording.h"
#include "undo/ui/preview.h"
#include "undo/ui/undoservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Compared in lower case, so "SONG.MP3" counts too.
bool isAudioName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.endsWith(QLatin1String(".mp3")) || lower.endsWith(QLatin1String(".wav"));
}

// Turns the button off while a look-up runs (its local event loop would
// otherwise let a second one start).
struct Busy {
    // The destructor enables the widget again on every way out of the scope, so the widget must
    // outlive this object.
    explicit Busy(QWidget* w) : w_(w) { w_->setEnabled(false); }
    ~Busy() { w_->setEnabled(true); }
    QWidget* w_;
};

} // namespace

CddbPage::CddbPage(PageHost& host, QWidget* parent) : QWidget(parent), host_(host)
{
    setObjectName(QStringLiteral("CddbPage"));
    auswahl_ = new Tcddbauswahl(this);
    buildControls();
    // The hot keys lead to the same methods as the two buttons of the page.
    host_.setHotKeyCommand(8, [this] { Button2Clickfirst(); });
    host_.setHotKeyCommand(9, [this] { openButton6Click(); });
}

void CddbPage::buildControls()
{
    // Radio buttons exclude each other only among siblings, so the id source in this box and the
    // file type in the other box are independent choices.
    auto* cddb = named(new QGroupBox(QStringLiteral("Cddb -> Name"), this), "GroupBox4");
    fromFiles_ = named(new QRadioButton(QStringLiteral("CDDB Id anhand der mp3s/PCM waves erkennen"), cddb), "RadioButton1");
    fromFiles_->setChecked(true);
    fromCd_ = named(new QRadioButton(QStringLiteral("CDDB Id anhand eingelegter CD erkennen"), cddb), "get_cd_cddbid");
    drives_ = named(new QComboBox(cddb), "IEDriveComboBox1");
    drives_->setEditable(true); // a cue sheet may stand for a drive
    drives_->addItems(cdDrives());
    fixedId_ = named(new QRadioButton(QStringLiteral("feste CDDB ID:"), cddb), "use_cddb_id");
    genre_ = named(new QLineEdit(cddb), "cddb_genre");
    genre_->setToolTip(QStringLiteral("cddb Genre"));
    id_ = named(new QLineEdit(cddb), "cddb_id");
    id_->setToolTip(QStringLiteral("cddb id"));
    renamedir_ = named(new QCheckBox(QStringLiteral("Verzeichnis mitbenennen"), cddb), "renamedir");
    renamedir_->setChecked(true);
    directtag_ = named(new QCheckBox(QStringLiteral("direkt ID3 Tag schreiben"), cddb), "directtag");
    compilation_ = named(new QCheckBox(QStringLiteral("Sampler"), cddb), "cddb_compilation");
    year_ = named(new QLineEdit(cddb), "Edit9");
    year_->setPlaceholderText(QStringLiteral("Jahr"));
    year_->setMaximumWidth(50);
    tagGenre_ = named(new QComboBox(cddb), "ComboBox4");
    // The list is cut off before kGenreUndefined, so that entry cannot be picked. The empty item
    // added first is the one shown at the start.
    QStringList genres = genreNames().mid(0, kGenreUndefined);
    genres.sort(Qt::CaseInsensitive);
    tagGenre_->addItem(QString());
    tagGenre_->addItems(genres);
    tagGenre_->setToolTip(QStringLiteral("Genre"));
    comment_ = named(new QComboBox(cddb), "LyricsCombobox1");
    comment_->setEditable(true);
    comment_->setToolTip(QStringLiteral("Kommentar"));
    comment_->addItems(host_.options().tagComments);
    // Adding items to an empty box makes the first one current; without this line a stored comment
    // would be passed to the job unasked.
    comment_->setCurrentText(QString());
    benenneAlbum_ = named(new QPushButton(QStringLiteral("Benenne Album"), cddb), "SpeedButton7");
    connect(benenneAlbum_, &QPushButton::clicked, this, &CddbPage::Button2Clickfirst);

    // The page has 590 x 204 pixels beside "Datei Info": one row per line
    // of controls, fields no wider than their contents need.
    drives_->setFixedWidth(56);
    genre_->setFixedWidth(60);
    id_->setFixedWidth(72);
    year_->setFixedWidth(40);
    // Without stretchLast a spacer at the end keeps the widgets together on the left. With it the
    // last widget takes the spare width and no spacer is added.
    const auto row = [](std::initializer_list<QWidget*> widgets, bool stretchLast = false) {
        auto* r = new QHBoxLayout;
        r->setSpacing(2);
        for (QWidget* w : widgets)
            r->addWidget(w, stretchLast && w == *(widgets.end() - 1) ? 1 : 0);
        if (!stretchLast)
            r->addStretch(1);
        return r;
    };
    auto* g = new QVBoxLayout(cddb);
    g->setContentsMargins(2, 0, 2, 2);
    g->setSpacing(0);
    g->addWidget(fromFiles_);
    g->addLayout(row({fromCd_, drives_}));
    g->addLayout(row({fixedId_, named(new QLabel(QStringLiteral("Genre:"), cddb), "CddbGenreLabel"), genre_,
                      named(new QLabel(QStringLiteral("ID:"), cddb), "CddbIdLabel"), id_}));
    g->addLayout(row({renamedir_, directtag_}));
    auto* tags = row({compilation_, year_, tagGenre_, comment_}, true);
    // Index 2 is tagGenre_; it shares the spare width with comment_, which row gave the same
    // stretch.
    tags->setStretch(2, 1);
    g->addLayout(tags);
    g->addWidget(benenneAlbum_);

    auto* files = named(new QGroupBox(QStringLiteral("Datei -> Name"), this), "GroupBox5");
    files->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred); // as wide as its captions
    plainText_ = named(new QRadioButton(QStringLiteral("reiner Text (je Zeile ein Name)"), files), "plain_text");
    cddbFile_ = named(new QRadioButton(QStringLiteral("CDDB Datei auslesen (*.qdb)"), files), "cddb_file");
    sfvFile_ = named(new QRadioButton(QStringLiteral("sfv Datei (*.sfv)"), files), "sfv_file");
    sfvFile_->setChecked(true);
    auto* benenneDateien = named(new QPushButton(QStringLiteral("Benenne Dateien"), files), "SpeedButton11");
    connect(benenneDateien, &QPushButton::clicked, this, &CddbPage::openButton6Click);
    auto* f = new QVBoxLayout(files);
    f->setContentsMargins(4, 2, 4, 2);
    f->setSpacing(1);
    f->addWidget(named(new QLabel(QStringLiteral("Dateityp:"), files), "NameFileKindLabel"));
    f->addWidget(plainText_);
    f->addWidget(cddbFile_);
    f->addWidget(sfvFile_);
    f->addStretch(1);
    f->addWidget(benenneDateien);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(cddb, 1);
    layout->addWidget(files);
}

// The order of this list is the track order for the disc id. An explicit selection loses only its
// folders: files other than MP3 and WAV stay in and count as tracks.
QStringList CddbPage::albumSelection()
{
    QStringList files;
    if (host_.isExplorerStyle() && !host_.hasSelection()) {
        // Nothing selected: the album is every MP3 and WAV file shown.
        const QDir folder(host_.currentFolder());
        // Sorted by name, so the file names have to sort in track order for the id to fit the
        // album.
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            if (isAudioName(name))
                files << folder.filePath(name);
        return files;
    }
    for (const QString& p : host_.getliste())
        if (!QFileInfo(p).isDir())
            files << p;
    return files;
}

std::optional<CddbLookupConfig> CddbPage::lookupConfig()
{
    // This is a copy: the address and password filled in below reach the configuration without
    // changing the host's options.
    Options options = host_.options();
    if (isPlaceholderEmail(options.cddbemail)) {
        // The servers refuse a made-up address; asked once and kept.
        while (isPlaceholderEmail(sessionEmail_)) {
            bool ok = false;
            // Cancelling leaves an empty text in sessionEmail_, which counts as a placeholder, so
            // the next look-up asks again. An unusable entry is offered once more for correction.
            sessionEmail_ = QInputDialog::getText(host_.dialogParent(), QStringLiteral("CDDB"),
                                                  QStringLiteral("Der CDDB-Server verlangt Ihre E-Mail-Adresse "
                                                                 "(dauerhaft unter Optionen, cddb/freedb):"),
                                                  QLineEdit::Normal, sessionEmail_, &ok);
            if (!ok)
                return std::nullopt;
        }
        options.cddbemail = sessionEmail_;
        // Runs at each look-up for as long as the options hold a placeholder, not only right after
        // the question.
        if (storeEmail_)
            storeEmail_(sessionEmail_);
    }
    // The stored password matters only for HTTP through a proxy, and one present in the options
    // takes precedence. When the store does not deliver it, the look-up goes on with an empty
    // password.
    if (options.httpcddb && options.useproxy && options.proxyPassword.isEmpty()) {
        QString password;
        if (systemCredentialStore().readPassword(&password) == CredentialStore::Status::Ok)
            options.proxyPassword = password;
    }
    QString error;
    std::optional<CddbLookupConfig> config = cddbConfigFromOptions(options, cddbClientVersion(), &error, firstPort_);
    if (!config) {
        host_.prompt().error(error);
        return std::nullopt;
    }
    config->settings.timeoutMs = timeoutMs_;
    return config;
}

void CddbPage::Button2Clickfirst()
{
    lookup(false);
}

// Runs one look-up from the selection to the naming. onSecondServer makes cddbQuery start with the
// second server; the way with a fixed id makes no query and does not use it.
void CddbPage::lookup(bool onSecondServer)
{
    // Needed even when the id comes from a CD or is typed in, because these are the files the
    // entry will name.
    const QStringList selection = albumSelection();
    if (selection.isEmpty())
        return;
    const std::optional<CddbLookupConfig> config = lookupConfig();
    if (!config)
        return;
    const CddbLog log(host_.options().cddblog ? CddbLog::defaultPath() : QString());
    const CddbStatusFn status = [this](const QString& text) { host_.showStatusText(text); };
    // Held in an optional so that the button can be released before the choice dialog and the
    // naming, and taken again for the read. An early return releases it as well.
    std::optional<Busy> busy(benenneAlbum_);
    if (fixedId_->isChecked()) {
        const std::optional<CddbMatch> m =
            parseMatchLine(genre_->text().trimmed() + u' ' + id_->text().trimmed() + u' ');
        if (!m) {
            host_.prompt().error(QStringLiteral("Invalid disc ID"));
            return;
        }
        // Without a query there is no fallback either: only the first server is asked.
        const CddbEntryResult e = cddbRead(config->settings, config->first, m->category, m->discId, log, status);
        if (!e.ok) {
            host_.prompt().error(e.message);
            return;
        }
        busy.reset();
        // No match line exists here, so the title is taken from the entry itself.
        applyEntry(e.entry, xmcdDiscTitle(e.entry).value, m->category, selection);
        return;
    }
    QString error;
    const DiscInfo disc = fromCd_->isChecked() ? discInfoFromCd(drives_->currentText(), &error)
                                               : discInfoFromFiles(selection);
    // Only the CD way can leave the id empty. Files give an id even when no reader succeeds, such
    // as "00000002" for two of them.
    if (disc.id.isEmpty()) {
        host_.prompt().error(error);
        return;
    }
    const CddbQueryResult r = cddbQuery(*config, disc, log, status, onSecondServer);
    if (r.kind != CddbQueryResult::Kind::Matches) {
        host_.prompt().error(r.message);
        return;
    }
    QStringList lines;
    // One line per match in the same order, so that chosenIndex can be used on r.matches below.
    for (const CddbMatch& m : r.matches)
        lines << m.line();
    auswahl_->setLines(lines);
    // Off when the answer came from the second server, so the restart below is not offered again.
    auswahl_->setSecondServerEnabled(!r.onSecondServer);
    busy.reset();
    switch (auswahl_->choose()) {
    case Tcddbauswahl::Outcome::Cancelled:
        host_.showStatusText(QStringLiteral("Disconnected."));
        return;
    case Tcddbauswahl::Outcome::TrySecondServer:
        host_.showStatusText(QStringLiteral("Trying server #2 @ ") + config->second.host);
        // Starts over from the selection: the options and the disc id are read anew, and nothing
        // of this answer is used.
        lookup(true);
        return;
    case Tcddbauswahl::Outcome::Chosen:
        break;
    }
    const CddbMatch& chosen = r.matches.at(auswahl_->chosenIndex());
    busy.emplace(benenneAlbum_);
    // The entry is read from the server that sent the match list, which may be the second one even
    // if the query began with the first.
    const CddbEntryResult e = cddbRead(config->settings, r.server, chosen.category, chosen.discId, log, status);
    busy.reset();
    if (!e.ok) {
        host_.prompt().error(e.message);
        return;
    }
    applyEntry(e.entry, chosen.title, chosen.category, selection);
}

// Collects what the controls and the options say. Selection, entry, match title and category are
// left for applyEntry to fill in.
AlbumNamingJob CddbPage::albumJob() const
{
    const Options& options = host_.options();
    AlbumNamingJob job;
    job.pattern = options.dateiformat;
    job.fill = renaming::optionsFillText(options);
    job.renameFolder = renamedir_->isChecked();
    job.writeTags = directtag_->isChecked();
    job.compilation = compilation_->isChecked();
    job.year = year_->text();
    job.genreText = tagGenre_->currentText();
    job.comment = comment_->currentText();
    job.respectReadOnly = options.achtungschreibschutz;
    job.allowLyrics3 = options.lyrcstag;
    job.tagFormat = tagformat::fromOptions(options);
    return job;
}

// The last step for entries from a server and from a database file alike; the latter come with an
// empty category.
void CddbPage::applyEntry(const QString& entry, const QString& matchTitle, const QString& category,
                          const QStringList& selection)
{
    AlbumNamingJob job = albumJob();
    job.selection = selection;
    job.entry = entry;
    job.matchTitle = matchTitle;
    job.category = category;
    UndoServices& undo = host_.undo();
    // Names from outside are always shown before they are used.
    undo.preview().setShowPreviewOption([] { return true; });
    // The tags written after the renames form a batch of their own, undone first.
    std::optional<TagBatchRecording> recording;
    // The recording has to be in place before runAlbumNaming writes tags, and it is dropped right
    // after that call. Without tag writing it stays empty.
    if (job.writeTags)
        recordTagBatch(recording, undo.log(), host_.options(), job.selection);
    const AlbumNamingResult result = runAlbumNaming(job, undo.environment(host_.progress()));
    recording.reset();
    // Puts the user's own choice back for later batches. The option is read when the function is
    // called, so a changed setting takes effect without another call here.
    undo.preview().setShowPreviewOption([this] { return host_.options().showpreview; });
    host_.showStatusText(QStringLiteral("Disconnected."));
    undo.showRenameErrors(result.batch.errors);
    host_.aktuClick();
}

void CddbPage::openButton6Click()
{
    struct Filter {
        const char* first;
        const char* ext;
    };
    // The radio buttons pick the filter here and decide again in nameFromFile how the file is
    // read. Its extension plays no part, so a file found through "Alle Dateien" is read as the
    // chosen type.
    const Filter filter = plainText_->isChecked() ? Filter{"Text (*.txt)", "txt"}
                          : cddbFile_->isChecked() ? Filter{"cddb Dateien (*.qdb)", "qdb"}
                                                   : Filter{"sfv (*.sfv)", "sfv"};
    QFileDialog dialog(host_.dialogParent(), QStringLiteral("Zuerst Dateien eines kompletten Albums auswählen!"),
                       host_.currentFolder());
    dialog.setNameFilters({QString::fromUtf8(filter.first), QStringLiteral("Alle Dateien (*.*)")});
    dialog.setDefaultSuffix(QString::fromLatin1(filter.ext));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    nameFromFile(dialog.selectedFiles().first());
}

// Reads the file by the type chosen on the page. A database file ends in applyEntry, the two list
// types in a rename batch of their own.
void CddbPage::nameFromFile(const QString& path)
{
    QStringList selection;
    if (host_.isExplorerStyle() && !host_.hasSelection()) {
        if (!host_.prompt().confirm(QStringLiteral("Alles auswählen?")))
            return;
        const QDir folder(host_.currentFolder());
        // Unlike albumSelection this takes every file of the folder, not just MP3 and WAV, so each
        // one uses up a name or counts as a track.
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            selection << folder.filePath(name);
    } else {
        selection = host_.getliste();
    }
    if (selection.isEmpty())
        return;
    QString error;
    const std::optional<QStringList> lines = readNameSource(path, error);
    if (!lines) {
        host_.prompt().error(error);
        return;
    }
    if (cddbFile_->isChecked()) {
        // The track count has to equal the size of the selection, so one file too many or too few
        // drops an entry from the offer.
        const QList<XmcdFileEntry> entries = xmcdFileEntries(*lines, selection.size());
        QStringList titles;
        for (const XmcdFileEntry& e : entries)
            titles << e.title;
        // Sorting affects the display alone: chosenIndex still refers to titles as passed in, and
        // so to entries. The second server has no meaning for a file, so its button is turned off.
        auswahl_->setLines(titles, true);
        auswahl_->setSecondServerEnabled(false);
        // Without a fitting entry the dialog is not shown at all.
        if (entries.isEmpty() || auswahl_->choose() != Tcddbauswahl::Outcome::Chosen)
            return;
        const XmcdFileEntry& chosen = entries.at(auswahl_->chosenIndex());
        applyEntry(xmcdFileEntryText(*lines, chosen), chosen.title, QString(), selection);
        return;
    }
    if (lines->isEmpty())
        return;
    QStringList names;
    if (plainText_->isChecked()) {
        // The question comes up only when the first line lacks ".mp3"; otherwise nothing is
        // appended.
        const bool mp3 = plainTextLacksMp3(*lines)
            && host_.prompt().confirm(QStringLiteral("\".mp3\" am Ende als Erweiterung zufügen?"));
        // Every answer except No turns the numbering on.
        const bool numbering = host_.prompt().question(QStringLiteral("Vorne Zahl davorschreiben?")) != Prompt::Answer::No;
        names = plainTextNames(*lines, selection.size(), mp3, numbering);
    } else {
        names = sfvNames(*lines, selection.size());
    }
    // Cuts the selection down to the names found: with 12 files and 10 names, the last two files
    // are left out of the batch.
    const QStringList oldPaths = selection.mid(0, names.size());
    UndoServices& undo = host_.undo();
    BatchEnvironment env = undo.environment(host_.progress());
    // sfvNames does not clean its names, so the batch is told to keep them in their folder; a name
    // such as "../x.mp3" would lead out of it.
    env.namesStayInFolder = true;
    const BatchResult result = runRenameBatch(oldPaths, newPathsInOwnFolders(oldPaths, names), env);
    undo.showRenameErrors(result.errors);
    host_.aktuClick();
}
