// mp3quillbeck: the desktop program.
#include "app/startup.h"

#include <QApplication>

// Answers information options without creating a QApplication; otherwise builds one and runs the
// program.
int main(int argc, char** argv)
{
    if (const std::optional<int> answered = answerInfoOptions(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    return runProgram(app);
}
