#pragma once
// The start-up sequence of the desktop program.
class QApplication;
class TQuillbeck;
struct Options;
namespace platform {
class SingleInstance;
}

int runProgram(QApplication& app);
// The running copy reacts to a later start only when "Programm nur einmal
// starten" is on: to the front, showing the folder handed over.
void connectHandOver(platform::SingleInstance& instance, TQuillbeck& window, const Options& options);
