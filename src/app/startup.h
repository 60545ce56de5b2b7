#pragma once
// The start-up sequence of the desktop program.
class QApplication;

int runProgram(QApplication& app);
