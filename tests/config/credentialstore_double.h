/*
 * Implements the CredentialStore operations over public fields, so a test can set the state before
 * a call and inspect it afterwards. Each operation looks at available first, and has, not value,
 * decides whether a password exists.
 */
#pragma once
// A credential store in memory, for tests; can play a store that is not running.
#include "config/credentialstore.h"

class MemoryCredentialStore final : public CredentialStore {
public:
    bool available = true;
    bool has = false;
    QString value;
    // Counts successful writes only; a refused write and a deletion leave it alone.
    int writes = 0;

    Status readPassword(QString* password) override
    {
        if (!available)
            return Status::Unavailable;
        if (!has)
            return Status::NotFound;
        *password = value;
        return Status::Ok;
    }
    Status writePassword(const QString& password) override
    {
        if (!available)
            return Status::Unavailable;
        has = true;
        value = password;
        ++writes;
        return Status::Ok;
    }
    Status deletePassword() override
    {
        if (!available)
            return Status::Unavailable;
        // A second deletion in a row finds has already false and reports NotFound.
        const bool had = std::exchange(has, false);
        value.clear();
        return had ? Status::Ok : Status::NotFound;
    }
};
