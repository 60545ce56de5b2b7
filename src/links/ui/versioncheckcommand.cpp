/*
 * Starts the version check from a menu command or at the first show of the main window, and turns
 * its outcome into a status text or a message box. Both ways meet in VersionsCheck1Click, which
 * reads the settings, keeps the homepage in homepage_ and starts check_. The result comes later
 * through the finished signal to showResult, which offers that stored homepage.
 */
#include "links/ui/versioncheckcommand.h"

#include "config/appfolder.h"
#include "config/inifile.h"
#include "config/options.h"
#include "filelist/ui/pagehost.h"
#include "links/buildfeatures.h"
#include "links/updatesettings.h"
#include "platform/onlinetest.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMessageBox>
#include <QUrl>
#include <QWidget>
#include <memory>

namespace {

bool askInBox(QWidget* parent, const QString& text, bool offerHomepage)
{
    // The unique_ptr deletes the box once it is answered; otherwise it would stay with its parent
    // until that is destroyed. A box with only an OK button never returns Yes, so the result is
    // then false.
    std::unique_ptr<QMessageBox> box(makeNewVersionBox(parent, text, offerHomepage));
    return box->exec() == QMessageBox::Yes;
}

} // namespace

QMessageBox* makeNewVersionBox(QWidget* parent, const QString& text, bool offerHomepage)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Information"), text,
                                offerHomepage ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("newVersionBox"));
    // The server's words are shown as they are: no markup, no links.
    box->setTextFormat(Qt::PlainText);
    return box;
}

VersionCheckCommand::VersionCheckCommand(PageHost& host)
    : QObject(&host.pageSignals()), host_(host), check_(links::ownBuildNumber())
{
    online = [] { return platform::isOnline(); };
    askNewVersion = [this](const QString& text, bool offer) { return askInBox(host_.dialogParent(), text, offer); };
    connect(&check_, &links::VersionCheck::finished, this, &VersionCheckCommand::showResult);
    host_.bindCommand(QStringLiteral("VersionsCheck1"), [this] { VersionsCheck1Click(); });
    host_.dialogParent()->installEventFilter(this);
}

bool VersionCheckCommand::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == host_.dialogParent()) {
        // Taken out at the first show, so hiding the window and showing it again starts no second
        // check.
        watched->removeEventFilter(this);
        startupCheck();
    }
    // The window still handles its own show event.
    return false;
}

void VersionCheckCommand::VersionsCheck1Click()
{
    if (!links::kVersionCheckBuilt) {
        host_.showStatusText(QStringLiteral("Die Versionsprüfung ist in diesem Build abgeschaltet"));
        return;
    }
    // Read at each check, so a changed setting counts without a restart.
    const links::UpdateSettings settings = links::readUpdateSettings(SettingsFile(settingsPath()).load());
    homepage_ = settings.homepage;
    const auto server = links::parseUpdateServer(settings.server);
    if (!server) {
        // A missing server and an unreadable one get different texts. The setting goes through
        // displayText because it is repeated to the user as typed.
        host_.showStatusText(settings.server.isEmpty()
                                 ? QStringLiteral("Kein Update-Server eingestellt")
                                 : QStringLiteral("Update-Server ungültig: ") + links::displayText(settings.server));
        return;
    }
    check_.start(*server);
}

void VersionCheckCommand::startupCheck()
{
    if (!links::kVersionCheckBuilt)
        return;
    if (!host_.options().checkversion)
        return;
    // Tested here as well, because VersionsCheck1Click would report the missing server in the
    // status bar, and at start-up that case stays silent.
    if (links::readUpdateSettings(SettingsFile(settingsPath()).load()).server.isEmpty())
        return;
    if (online())
        VersionsCheck1Click();
}

void VersionCheckCommand::showResult(const links::VersionResult& result)
{
    switch (result.outcome) {
    case links::VersionResult::NoConnection:
        host_.showStatusText(QStringLiteral("No Connection"));
        return;
    case links::VersionResult::UpToDate:
        host_.showStatusText(QStringLiteral("Your Version is uptodate!"));
        return;
    case links::VersionResult::Newer: {
        const bool offer = !homepage_.isEmpty();
        const QString text = offer ? links::newVersionMessage(result.answer) : links::newVersionNotice(result.answer);
        // Only a web address goes to the browser; anything else in the
        // setting would open some other program.
        const QUrl page = QUrl::fromUserInput(homepage_);
        // A homepage given without a scheme passes too, as fromUserInput puts http in front of a
        // plain host name.
        if (askNewVersion(text, offer) && offer
            && (page.scheme() == QLatin1String("http") || page.scheme() == QLatin1String("https")))
            QDesktopServices::openUrl(page);
        return;
    }
    }
}
