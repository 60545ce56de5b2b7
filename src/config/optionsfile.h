#pragma once
// Loads and saves the options: the section "options" of the settings file
// plus the proxy password in the credential store.
#include "config/credentialstore.h"
#include "config/inifile.h"
#include "config/options.h"

class OptionsFile {
public:
    OptionsFile(SettingsFile& file, CredentialStore& store);

    // A missing file gives the defaults. A password still found in the file
    // (from before it moved to the credential store) is taken when the store
    // holds none; the next save moves it.
    Options load();
    // Writes the section (never the password) and puts the password into the
    // credential store. A read-only file changes nothing, silently.
    SettingsFile::SaveResult save(const Options& options);
    // Whether a password is stored (for listings that must not show it).
    bool hasStoredPassword();
    // A text to show the user, once per run, when the credential store is
    // not available and the password therefore is not kept; else empty.
    QString takeNotice();

private:
    void noteUnavailable();

    SettingsFile& file_;
    CredentialStore& store_;
    QString notice_;
};
