/*
 * Carries the program from its command line to its exit code. answerInfoOptions reads the raw
 * arguments and needs no QApplication. runProgram then works in a fixed order: take the options
 * out of the arguments, hand over to a running instance or become the first, show the splash, load
 * the options, build the window and its dialogs, run the event loop and save. The main objects are
 * locals of runProgram and later ones refer to earlier ones, so their declaration order also
 * decides the teardown.
 */
#include "app/startup.h"

#include "app/favouritesmenu.h"
#include "app/helpwindows.h"
#include "app/optionsdialog.h"
#include "app/qttranslations.h"
#include "app/renamer.h"
#include "app/screenshots.h"
#include "app/splash.h"
#include "config/appfolder.h"
#include "config/historymove.h"
#include "config/inifile.h"
#include "config/options.h"
#include "config/optionsfile.h"
#include "config/languagepack.h"
#include "config/ui/languageservice.h"
#include "config/ui/options.h"
#include "links/versionlabel.h"
#include "platform/singleinstance.h"
#include "platform/trash.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <string_view>
#include <memory>

namespace {

// The options in effect are written once more at program end, so a first run
// leaves a complete section; a read-only settings file is left alone.
void saveOptionsAtEnd(OptionsFile& optionsFile, SettingsFile& settingsFile, const Options& options)
{
    if (optionsFile.save(options) == SettingsFile::SaveResult::Failed)
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), settingsFile.errorText());
    if (const QString notice = optionsFile.takeNotice(); !notice.isEmpty())
        QMessageBox::information(nullptr, QApplication::applicationDisplayName(), notice);
}

// Cuts an option and its value out of args, so that only the folder or file is left for later.
// From "--only main D:/Music" it returns "main" and leaves "D:/Music". Without the name, or with
// nothing after it, the result is empty and args stays as it was. Only the first occurrence is
// taken.
QString takeValueOption(QStringList& args, const QString& name)
{
    const qsizetype i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return {};
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

void offerPerlreCleanup(TSplash* splash)
{
    const QString file = appFolder() + QStringLiteral("perlre.dll");
    if (!QFileInfo::exists(file))
        return;
    // A splash that stays on top could cover the question, so it steps down while the boxes are
    // open and goes back up whatever the answer. The pointer is null when no splash is shown.
    if (splash)
        splash->setAlwaysOnTop(false);
    const auto answer = QMessageBox::question(
        nullptr, QStringLiteral("Remove"),
        QStringLiteral("Found perlre.dll, this file is no longer needed in this version. Delete it?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        QString error;
        if (!platform::moveToTrash(file, &error))
            QMessageBox::critical(nullptr, QStringLiteral("Remove"), QStringLiteral("%1\n\n%2").arg(file, error));
    }
    if (splash)
        splash->setAlwaysOnTop(true);
}

} // namespace

// The setting is looked at once, here; changing it later neither makes nor breaks the connection.
// Passing window as the context object ends the connection when the window is destroyed, so the
// captured reference is not used after that.
void connectHandOver(platform::SingleInstance& instance, TQuillbeck& window, const Options& options)
{
    if (options.programOnce)
        QObject::connect(&instance, &platform::SingleInstance::handedOver, &window,
                         [&window](const QString& text) { window.handOver(text); });
}

// Returns the exit code when an option was answered, or no value when the program should go on
// starting. The first match wins: "-V -h" prints only the version.
std::optional<int> answerInfoOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a(argv[i]);
        if (a == "--") // what follows is a folder or file, whatever its name
            break;
        if (a == "--version" || a == "-V") {
            std::fputs(links::versionText(QStringLiteral("mp3quillbeck")).toUtf8().constData(), stdout);
            return 0;
        }
        if (a == "--help" || a == "-h") {
            std::printf("Usage: mp3quillbeck [--settings-dir DIR] [-L PACK] [FOLDER | FILE]\n\n"
                        "Renames and tags MP3 files in bulk, with a preview first and an undo after.\n"
                        "  FOLDER | FILE        open this folder (or the folder of this file)\n"
                        "  -L PACK              start in this language: a pack's name (as\n"
                        "                       'mp3quillbeck-cli language list' shows) or a .qlp file\n"
                        "  --settings-dir DIR   keep the settings and the undo log in DIR\n"
                        "  -h, --help           print this help and exit\n"
                        "  -V, --version        print the version and exit\n\n"
                        "A second start hands FOLDER or FILE to the running program and ends.\n"
                        "The command-line front end is mp3quillbeck-cli.\n");
            return 0;
        }
    }
    return std::nullopt;
}

int runProgram(QApplication& app)
{
    QStringList args = app.arguments().mid(1);
    QString error;
    if (!takeSettingsDirOption(args, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    for (const QString& line : moveHistoryToStateFolder())
        std::fprintf(stderr, "mp3quillbeck: %s\n", qPrintable(line));
    // The options with values have to leave args before argument is read below, since
    // args.value(0) simply takes what is then first, or an empty string when nothing remains.
    const QString screenshotFolder = takeValueOption(args, QStringLiteral("--screenshots"));
    const QString screenshotOnly = takeValueOption(args, QStringLiteral("--only"));
    const QString screenshotSize = takeValueOption(args, QStringLiteral("--size"));
    const std::optional<QString> languageArgument = langpack::takeLanguageOption(args);
    const QString argument = args.value(0);

    // Every message box is titled with the program's caption, also these first ones.
    QApplication::setApplicationDisplayName(QStringLiteral("Ovel's Mp3 Quillbeck"));
    QGuiApplication::setDesktopFileName(QStringLiteral("mp3quillbeck"));
    // This comes before the splash and the main window, so a second start passes on its argument
    // and ends with 0 without showing either.
    platform::SingleInstance instance(appFolder());
    switch (instance.start(argument)) {
    case platform::SingleInstance::Outcome::HandedOver:
        return 0;
    case platform::SingleInstance::Outcome::Failed: {
        const QString text = QStringLiteral("mp3quillbeck läuft bereits, ist aber nicht erreichbar: %1")
                                 .arg(instance.errorText());
        std::fprintf(stderr, "%s\n", qPrintable(text));
        QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
        return 1;
    }
    case platform::SingleInstance::Outcome::First:
        break;
    }


    // The settings are read here on their own because the splash decision comes before the full
    // options are loaded; the same document later helps to choose the language. A picture run
    // shows no splash.
    const IniDocument settings = SettingsFile(settingsPath()).load();
    std::unique_ptr<TSplash> splash;
    if (splashWanted(settings.readString(optionsstore::kSection, QStringLiteral("showsplash_Checked"),
                                         QStringLiteral("True")))
        && screenshotFolder.isEmpty()) {
        splash = std::make_unique<TSplash>(appFolder());
        splash->show();
        // app.exec() is still far off, so the splash is painted and pending events are handled by
        // hand.
        splash->repaint();
        QApplication::processEvents();
    }
    offerPerlreCleanup(splash.get());

    SettingsFile settingsFile(settingsPath());
    OptionsFile optionsFile(settingsFile, systemCredentialStore());
    const Options options = optionsFile.load();
    StartupHooks hooks;
    TSplash* s = splash.get();
    hooks.splashText = [s](const QString& text) {
        if (s)
            s->setText(text);
    };
    // Captures the owning pointer by reference, so calling the hook destroys the splash itself.
    hooks.closeSplash = [&splash] { splash.reset(); };
    TQuillbeck window(options, hooks);
    connectHandOver(instance, window, options);
    hooks.splashText(QStringLiteral("Load Options..."));
    LanguageService languages;
    languages.setPath(startLanguagePath(settings, languageArgument));
    // Kept in a local until the function returns, because a QTranslator removes itself from the
    // application when it is destroyed.
    const std::unique_ptr<QTranslator> qtTexts = installQtTranslations(languages.path());
    // Declared after window, languages and settingsFile, which it is built from, so it is
    // destroyed before them.
    const std::unique_ptr<TForm2> form2 = createOptionsDialog(window, settingsFile, languages);
    installFavourites(window, settingsFile);
    installHelpWindows(window);
    hooks.splashText(QStringLiteral("Load Language..."));
    hooks.splashText(QStringLiteral("Reset Form..."));
    window.restoreForm();
    hooks.splashText(QStringLiteral("Load files..."));
    window.setStartArgument(argument);
    window.show();

    if (!screenshotFolder.isEmpty()) {
        const QSize size = screenshotWindowSize(screenshotSize);
        window.resize(size);
        // The timer fires only once app.exec() runs, leaving the shown window 800 ms to settle. By
        // then this block has ended, so size is captured by value; the other captures live until
        // runProgram returns.
        QTimer::singleShot(800, &window, [&, size] {
            const bool ok = takeScreenshots(window, screenshotFolder, screenshotOnly, size);
            // Unchecked before close(), so that anything the closing window does already finds it
            // off.
            window.command(QStringLiteral("saveonexit1"))->setChecked(false);
            window.close();
            // This becomes the result of app.exec() and so the exit code: 1 tells a calling script
            // that a picture could not be written.
            app.exit(ok ? 0 : 1);
        });
    }
    const int status = app.exec();
    // Takes the options from the window, not the ones loaded at the start, so changes made during
    // the run are kept.
    saveOptionsAtEnd(optionsFile, settingsFile, window.options());
    return status;
}
