// uninstall: removes mp3quillbeck after asking, through four message boxes.
// "--yes [--keep-settings]" answers them beforehand, for scripts.
#include "install/uninstallworker.h"
#include "platform/desktopentries.h"
#include "uninstall/uninstallboxes.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

enum class Mode { Ask, Yes, YesKeepSettings, Help, Usage };

// Reads the raw arguments before an application object exists, because the mode decides which kind
// of application main creates. Qt's own options are therefore not filtered out and end in Usage.
Mode modeOf(int argc, char** argv)
{
    if (argc == 1)
        return Mode::Ask;
    if (argc == 2 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0))
        return Mode::Help;
    if (argc >= 2 && qstrcmp(argv[1], "--yes") == 0) {
        if (argc == 2)
            return Mode::Yes;
        if (argc == 3 && qstrcmp(argv[2], "--keep-settings") == 0)
            return Mode::YesKeepSettings;
    }
    // Reached as well by --keep-settings without --yes in front or by an extra argument, so a
    // mistyped command removes nothing.
    return Mode::Usage;
}

} // namespace

int main(int argc, char** argv)
{
    const Mode mode = modeOf(argc, argv);
    if (mode == Mode::Usage || mode == Mode::Help) {
        // Asked for, the usage is the answer; after wrong arguments, the complaint.
        std::fputs("Usage: uninstall [--yes [--keep-settings]]\n"
                   "Without arguments the uninstaller asks; --yes removes the program and its settings,\n"
                   "--keep-settings keeps mp3quillbeck.ini and the pattern files.\n",
                   mode == Mode::Help ? stdout : stderr);
        // 2 tells wrong arguments apart from 1, which stands for a removal with failures.
        return mode == Mode::Help ? 0 : 2;
    }
    // The boxes need a display; the answered run does not.
    std::unique_ptr<QCoreApplication> app = mode == Mode::Ask ? std::make_unique<QApplication>(argc, argv)
                                                              : std::make_unique<QCoreApplication>(argc, argv);
    // applicationFilePath() needs the application object, so this has to follow its creation.
    const install::UninstallPlace place = install::placeOf(QCoreApplication::applicationFilePath());
    const auto entries = platform::userDesktopEntries(place.programFolder, place.self);
    UninstallBoxes boxes;
    // Only plain --yes answers the settings question with yes; with --keep-settings it is false.
    // In Ask mode this object is built but not consulted.
    UninstallAnswers answers(mode == Mode::Yes);
    // The cast gives both branches the common base type, which two sibling classes would not find
    // by themselves; the reference then binds to the chosen object itself.
    install::UninstallQuestions& questions = mode == Mode::Ask ? static_cast<install::UninstallQuestions&>(boxes)
                                                               : answers;
    const install::UninstallReport report = install::runUninstall(place, questions, *entries);
    if (mode != Mode::Ask)
        for (const QString& failure : report.failed)
            std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
    return report.failed.isEmpty() ? 0 : 1;
}
