#pragma once
// A private home for a test: HOME and the XDG folders point into a
// temporary folder (system folders included, so nothing of the machine's
// own desktop leaks in), and are put back when the test ends.
#include <QDir>
#include <QHash>
#include <QProcessEnvironment>
#include <QTemporaryDir>

class XdgHome {
public:
    XdgHome()
    {
        const QString root = dir_.path();
        set("HOME", root + QStringLiteral("/home"));
        set("XDG_DATA_HOME", root + QStringLiteral("/home/.local/share"));
        set("XDG_CONFIG_HOME", root + QStringLiteral("/home/.config"));
        set("XDG_STATE_HOME", root + QStringLiteral("/home/.local/state"));
        set("XDG_DATA_DIRS", root + QStringLiteral("/usr/share"));
        set("XDG_CONFIG_DIRS", root + QStringLiteral("/etc/xdg"));
        for (const char* sub : {"/home/.local/share/applications", "/home/.config", "/usr/share", "/etc/xdg"})
            QDir().mkpath(root + QLatin1String(sub));
    }
    ~XdgHome()
    {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key().constData());
            else
                qputenv(it.key().constData(), it.value());
        }
    }
    QString root() const { return dir_.path(); }
    QString dataHome() const { return root() + QStringLiteral("/home/.local/share"); }
    QString configHome() const { return root() + QStringLiteral("/home/.config"); }
    QString stateHome() const { return root() + QStringLiteral("/home/.local/state"); }
    QString applications() const { return dataHome() + QStringLiteral("/applications"); }
    // The environment for a child process.
    QProcessEnvironment environment() const { return QProcessEnvironment::systemEnvironment(); }
    void set(const char* name, const QString& value)
    {
        if (!saved_.contains(name))
            saved_.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, value.toUtf8());
    }

private:
    QTemporaryDir dir_;
    QHash<QByteArray, QByteArray> saved_;
};
