#pragma once
// "Versions-Check" (VersionsCheck1, menu Hilfe) and the check when the main
// window is first shown while "Beim Start auf neue Version testen" is on.
// Results go to the status bar; a newer version gets a box that offers the
// homepage when one is set.
#include "links/versioncheck.h"

#include <QObject>
#include <functional>

class PageHost;
class QMessageBox;
class QWidget;

// The box that tells of a newer version; with offerHomepage it asks Yes/No.
QMessageBox* makeNewVersionBox(QWidget* parent, const QString& text, bool offerHomepage);

class VersionCheckCommand : public QObject {
    Q_OBJECT
public:
    explicit VersionCheckCommand(PageHost& host);

    void VersionsCheck1Click();
    // The start-up check: only with checkversion on, a server set and the
    // machine online.
    void startupCheck();

    links::VersionCheck& check() { return check_; }
    // Stand-ins for tests: the online test, and the new-version box (true
    // when the user wants the homepage).
    std::function<bool()> online;
    std::function<bool(const QString& text, bool offerHomepage)> askNewVersion;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showResult(const links::VersionResult& result);

    PageHost& host_;
    links::VersionCheck check_;
    QString homepage_;
};
