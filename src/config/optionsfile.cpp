/*
 * Combines the settings file and the credential store into one Options value, and splits it again
 * on saving. The file is written first, and the store is touched only if that succeeded.
 */
#include "config/optionsfile.h"

namespace {
// Shared by all OptionsFile objects, so a second object does not repeat the notice.
bool& toldThisRun()
{
    static bool told = false;
    return told;
}
} // namespace

OptionsFile::OptionsFile(SettingsFile& file, CredentialStore& store) : file_(file), store_(store) {}

Options OptionsFile::load()
{
    Options o;
    const IniDocument doc = file_.load();
    QString password;
    // Must come before restore(), which takes the file's password only while this field is empty.
    if (store_.readPassword(&password) == CredentialStore::Status::Ok)
        o.proxyPassword = password;
    optionsstore::restore(doc, o);
    return o;
}

SettingsFile::SaveResult OptionsFile::save(const Options& options)
{
    // Starts from the file's present content, so that sections other than the options' are kept.
    IniDocument doc = file_.load();
    optionsstore::save(doc, options);
    const SettingsFile::SaveResult result = file_.save(doc);
    if (result != SettingsFile::SaveResult::Written)
        return result;
    // An empty password deletes the stored one.
    const CredentialStore::Status s = options.proxyPassword.isEmpty() ? store_.deletePassword()
                                                                      : store_.writePassword(options.proxyPassword);
    if (s == CredentialStore::Status::Unavailable && !options.proxyPassword.isEmpty())
        noteUnavailable();
    return result;
}

bool OptionsFile::hasStoredPassword()
{
    QString password;
    return store_.readPassword(&password) == CredentialStore::Status::Ok && !password.isEmpty();
}

void OptionsFile::noteUnavailable()
{
    if (toldThisRun())
        return;
    toldThisRun() = true;
    notice_ = QStringLiteral("Kein geschützter Passwortspeicher verfügbar: das Proxy-Passwort wird nicht gespeichert.");
}

QString OptionsFile::takeNotice()
{
    return std::exchange(notice_, QString());
}
