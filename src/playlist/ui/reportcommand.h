#pragma once
// The command "Report erzeugen" (Reporterzeugen1, tool button ToolButton6):
// the report of the folder the file list shows and every folder below it,
// saved where the user says.
#include <QObject>

class PageHost;

class ReportCommand : public QObject {
    Q_OBJECT
public:
    // Binds the command; lives as long as the window's page signals.
    explicit ReportCommand(PageHost& host);

    void ToolButton6Click();
    // Writes the report to path; a failure shows the system's message.
    void writeTo(const QString& path);

private:
    PageHost& host_;
};
