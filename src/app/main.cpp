// mp3quillbeck: the desktop program.
#include "config/appfolder.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString error;
    if (!takeSettingsDirOption(args, &error)) {
        QMessageBox::critical(nullptr, QStringLiteral("mp3quillbeck"), error);
        return 2;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ovel's Mp3 Quillbeck"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
