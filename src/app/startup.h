#pragma once
// The start-up sequence of the desktop program.
#include <optional>

class QApplication;
class TQuillbeck;
struct Options;
namespace platform {
class SingleInstance;
}

int runProgram(QApplication& app);

// --help and --version are answered on stdout before any window (or display)
// is needed: the exit status, or none for every other command line.
std::optional<int> answerInfoOptions(int argc, char** argv);
// The running copy reacts to a later start only when "Programm nur einmal
// starten" is on: to the front, showing the folder handed over.
void connectHandOver(platform::SingleInstance& instance, TQuillbeck& window, const Options& options);
