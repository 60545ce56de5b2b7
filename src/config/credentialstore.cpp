#include "config/credentialstore.h"

#include "config/programlayout.h"

#include <QLibrary>

namespace {

// Stands in when the keychain module is missing or does not load.
class NoCredentialStore final : public CredentialStore {
public:
    Status readPassword(QString*) override { return Status::Unavailable; }
    Status writePassword(const QString&) override { return Status::Unavailable; }
    Status deletePassword() override { return Status::Unavailable; }
};

CredentialStore* loadKeychainStore()
{
    // Only from the program's own place (beside it, or the install's module
    // folder), never from a search path.
    QLibrary module(runningLayout().keychainModule);
    using Factory = CredentialStore* (*)();
    const auto factory = reinterpret_cast<Factory>(module.resolve("quillbeckKeychainStore"));
    return factory ? factory() : nullptr; // the module stays loaded for the rest of the run
}

} // namespace

CredentialStore& systemCredentialStore()
{
    static CredentialStore* store = loadKeychainStore();
    static NoCredentialStore none;
    return store ? *store : none;
}
