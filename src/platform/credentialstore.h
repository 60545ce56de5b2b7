#pragma once
// A protected store for one secret, the proxy password: the interface that
// the platform's keychain module implements and the options use.
#include <QString>

class CredentialStore {
public:
    enum class Status { Ok, NotFound, Unavailable };
    virtual ~CredentialStore() = default;
    virtual Status readPassword(QString* password) = 0;
    virtual Status writePassword(const QString& password) = 0;
    virtual Status deletePassword() = 0;
};
