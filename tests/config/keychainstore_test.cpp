// The proxy password in a real Secret Service: gnome-keyring on a private
// session bus, unlocked with a test password, and the command-line program
// with its keychain module storing into it. secret-tool, another client of
// the same service, judges what was stored.
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each step leaves its output in <name>.out and its exit status in <name>.rc.
const char kSession[] = R"(
printf '%s' test-keyring-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 90
step() { name=$1; shift; "$@" > "$name.out" 2>&1; echo $? > "$name.rc"; }
cli() { "$QUILLBECK_CLI" --settings-dir "$PWD/settings" "$@"; }
lookup() { secret-tool lookup user cddb-proxy-password server mp3quillbeck; }
step set cli options set Edit4_Text 'pr0xy s3cret'
cp settings/mp3quillbeck.ini settings-after-set.ini
step list cli options
step stored lookup
step unset cli options set Edit4_Text ''
step gone lookup
step listgone cli options
)";

class SecretServiceSession {
public:
    // Runs the steps on a bus and keyring of their own, in a home of their own.
    bool run()
    {
        const QString root = dir_.path();
        for (const char* sub : {"/home", "/settings", "/run"})
            QDir().mkpath(root + QLatin1String(sub));
        QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        testutil::writeAll(root + QStringLiteral("/session.sh"), kSession);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/home/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/.config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
        env.insert(QStringLiteral("QUILLBECK_CLI"), QStringLiteral(QUILLBECK_CLI_PATH));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(root);
        p.start(QStringLiteral("dbus-run-session"), {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("session.sh")});
        const bool ended = p.waitForFinished(120000);
        log_ = p.readAll();
        return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QByteArray out(const char* step) const { return testutil::readAll(path(step, ".out")); }
    int rc(const char* step) const
    {
        bool ok = false;
        const int value = testutil::readAll(path(step, ".rc")).trimmed().toInt(&ok);
        return ok ? value : -1;
    }
    // The settings file as the password was stored.
    QByteArray settingsFile() const { return testutil::readAll(dir_.filePath(QStringLiteral("settings-after-set.ini"))); }
    std::string log() const { return log_.toStdString(); }

private:
    QString path(const char* step, const char* ending) const
    {
        return dir_.path() + QLatin1Char('/') + QLatin1String(step) + QLatin1String(ending);
    }
    QTemporaryDir dir_;
    QByteArray log_;
};

} // namespace

TEST(KeychainStore, TheProxyPasswordLivesInTheSecretServiceOnly)
{
    SecretServiceSession session;
    ASSERT_TRUE(session.run()) << session.log();

    EXPECT_EQ(session.rc("set"), 0) << session.out("set").constData();
    EXPECT_EQ(session.out("set"), QByteArray()) << "no notice of a missing store";
    EXPECT_EQ(session.rc("stored"), 0) << session.out("stored").constData();
    EXPECT_EQ(session.out("stored"), "pr0xy s3cret");
    // A second run reads it back from the service.
    EXPECT_TRUE(session.out("list").contains("\nEdit4_Text=<set>\n")) << session.out("list").constData();
    const QByteArray settings = session.settingsFile();
    EXPECT_TRUE(settings.contains("\r\nEdit3_Text=")) << "the settings file was written";
    EXPECT_FALSE(settings.contains("s3cret"));
    EXPECT_FALSE(settings.contains("Edit4_Text"));

    // An empty password is taken out of the service.
    EXPECT_EQ(session.rc("unset"), 0) << session.out("unset").constData();
    EXPECT_NE(session.rc("gone"), 0) << session.out("gone").constData();
    EXPECT_TRUE(session.out("listgone").contains("\nEdit4_Text=<not set>\n")) << session.out("listgone").constData();
}
