#pragma once
// The user's protected credential store, where the proxy password lives
// instead of the settings file.
#include "platform/credentialstore.h"

// The platform's store (Secret Service or KWallet through QtKeychain).
CredentialStore& systemCredentialStore();
