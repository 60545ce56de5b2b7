#pragma once
// The user's protected credential store, where the proxy password lives
// instead of the settings file.
#include <QString>

class CredentialStore {
public:
    enum class Status { Ok, NotFound, Unavailable };
    virtual ~CredentialStore() = default;
    virtual Status readPassword(QString* password) = 0;
    virtual Status writePassword(const QString& password) = 0;
    virtual Status deletePassword() = 0;
};

// The platform's store (Secret Service or KWallet through QtKeychain).
CredentialStore& systemCredentialStore();
