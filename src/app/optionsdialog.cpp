/*
 * Joins the options dialog to the main window, the settings file and the language service. The
 * dialog gets an OptionsDialogHost, a set of callbacks and pointers that hostFor() and
 * connectLanguages() fill before the form is constructed. After that the form's options become the
 * window's, the style is applied and the menu command is bound. The callbacks keep references to
 * the window, the settings and the language service, so all three must outlive the dialog.
 */
#include "app/optionsdialog.h"

#include "app/office97style.h"
#include "app/renamer.h"
#include "cddb/ui/cddbpage.h"
#include "config/appfolder.h"
#include "config/credentialstore.h"
#include "config/inifile.h"
#include "config/languagepack.h"
#include "config/messagetable.h"
#include "config/options.h"
#include "config/programlayout.h"
#include "config/ui/languageservice.h"
#include "config/ui/options.h"
#include "platform/desktopentries.h"
#include "rename/ui/nametotagpage.h"
#include "undo/ui/renamedlg.h"
#include "undo/ui/undoservices.h"
#include "undo/undolog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>

namespace {

// The user's desktop entries for this program, for the whole run.
platform::DesktopEntries* programDesktopEntries()
{
    // Both statics are set up on the first call and live until the program ends, so the raw
    // pointer handed to the host stays valid.
    static const ProgramLayout layout = runningLayout();
    static const std::unique_ptr<platform::DesktopEntries> entries =
        platform::userDesktopEntries(layout.programFolder, layout.uninstaller);
    return entries.get();
}

// After a change of language the fill boxes show their first (translated) item.
void resetChoiceBoxes(TQuillbeck& w)
{
    for (const char* name : {"wasteileleer", "wasinsertspace", "inwasandern", "wasentfernen", "first_every"})
        if (auto* box = w.findChild<QComboBox*>(QString::fromLatin1(name)))
            box->setCurrentIndex(0);
}

void connectLanguages(OptionsDialogHost& h, TQuillbeck& w, LanguageService& languages)
{
    h.languageFolders = resourceFolders();
    h.languagePath = languages.path();
    // Both sinks are set before apply(), so whatever it reports reaches the window's message table
    // or an error box.
    h.created = [&w, &languages](TForm2* form) {
        languages.setMessageSink(&w, [&w](const QStringList& texts) { w.setMessages(texts); });
        languages.setErrorSink(
            [](const QString& text) { QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text); });
        languages.apply({&w, form});
    };
    h.languageChosen = [&w, &languages](const QString& path, bool) {
        languages.setPath(path);
        // The form is looked up among the top-level widgets instead of being captured. That works
        // because createOptionsDialog() gives it no parent.
        QWidget* form = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<TForm2*>(top))
                form = top;
        languages.apply({form, &w});
        resetChoiceBoxes(w);
    };
    // Cancelling the file dialog returns an empty string.
    h.chooseLanguageFile = [&w] {
        return QFileDialog::getOpenFileName(nullptr, w.message(msg::SpracheWaehlen), appFolder(),
                                            QStringLiteral("Quillbeck Language Pack (*.qlp)"));
    };
    h.noLanguage = [&w] {
        resetChoiceBoxes(w);
        QMessageBox::information(nullptr, QApplication::applicationDisplayName(),
                                 QStringLiteral("You have to restart the program to set the new setting!"));
    };
}

OptionsDialogHost hostFor(TQuillbeck& w, SettingsFile& settings)
{
    OptionsDialogHost h;
    h.settings = &settings;
    h.credentials = &systemCredentialStore();
    h.desktop = programDesktopEntries();
    h.uninstaller = runningLayout().uninstaller;
    h.applyOptions = [&w](const Options& o) { w.setOptions(o); };
    // The page is looked up at the time of the call; without a CddbPage the port is ignored.
    h.applyFirstServerPort = [&w](const QString& port) {
        if (auto* page = w.findChild<CddbPage*>())
            page->setFirstServerPort(port);
    };
    h.applyStyle = [&w](bool on) { applyOffice97Style(w, on); };
    h.presetsChanged = [&w](const Tname2tag& presets) {
        if (auto* page = w.findChild<NameToTagPage*>()) {
            page->setAlbumPresets(presets);
            // An empty preset list leaves the box without a current item (-1); otherwise the first
            // preset is chosen.
            if (auto* box = page->findChild<QComboBox*>(QStringLiteral("tag_album_wahl")))
                box->setCurrentIndex(presets.isEmpty() ? -1 : 0);
        }
    };
    h.clearUndoList = [&w] { w.undo().log().clear(); };
    h.refreshFileList = [&w] { w.aktuClick(); };
    h.askName = [&w](const QString& text) { return w.undo().renameDialog().ask(text); };
    // Cancelling returns an empty string here too.
    h.chooseFolder = [](const QString& start) {
        return QFileDialog::getExistingDirectory(nullptr, QString(), start, QFileDialog::ShowDirsOnly);
    };
    h.showError = [](const QString& text) { QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text); };
    return h;
}

} // namespace

QString startLanguagePath(const IniDocument& settings, const std::optional<QString>& given)
{
    // Stays empty when the key is absent, which keeps "never stored" apart from a key stored with
    // an empty value.
    std::optional<QString> stored;
    const QString key = QStringLiteral("sprachenfile_Caption");
    if (settings.hasKey(optionsstore::kSection, key))
        stored = settings.readString(optionsstore::kSection, key);
    // The neutral C locale of scripts and build machines names no language,
    // so it keeps the built-in texts like a German one.
    const QLocale::Language language = QLocale::system().language();
    return langpack::settleStartPath(language == QLocale::German || language == QLocale::C, resourceFolders(), stored,
                                     given);
}

void storeCddbEmail(TQuillbeck& window, TForm2& form, SettingsFile& settings, const QString& address)
{
    // setOptions() replaces the whole set, so the current options are copied and one field is
    // changed.
    Options o = window.options();
    o.cddbemail = address;
    window.setOptions(o);
    form.setCddbEmail(address);
    // The file is read afresh and one key changed, so its other entries are written back as they
    // were read. If saving fails, the error is shown, but the address stays in effect for this
    // run.
    IniDocument doc = settings.load();
    doc.writeString(optionsstore::kSection, QStringLiteral("cddbemail_Text"), address);
    if (settings.save(doc) == SettingsFile::SaveResult::Failed)
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), settings.errorText());
}

std::unique_ptr<TForm2> createOptionsDialog(TQuillbeck& window, SettingsFile& settings, LanguageService& languages)
{
    OptionsDialogHost host = hostFor(window, settings);
    connectLanguages(host, window, languages);
    // No parent: the dialog's control names must not mix with the window's,
    // whose store finds its controls by name.
    auto form = std::make_unique<TForm2>(host);
    window.setOptions(form->inEffect());
    TForm2* dialog = form.get();
    // installOperationPages() gave the page a store that updates the window's options alone. This
    // one also reaches the dialog and the settings file.
    if (auto* cddb = window.findChild<CddbPage*>())
        cddb->setEmailStore([&window, dialog, &settings](const QString& address) {
            storeCddbEmail(window, *dialog, settings, address);
        });
    applyOffice97Style(window, form->inEffect().office97Style);
    TForm2* f = form.get();
    // The command and the email store both hold a raw pointer to the form, so the caller must keep
    // the returned dialog alive for as long as the window can call them.
    window.bindCommand(QStringLiteral("Optionen1"), [f] { f->OptionenClick(); });
    return form;
}
