#pragma once
// Whether the machine looks connected: its own host name resolves, and the
// last address of the list is not the loopback address.
#include <QHostAddress>
#include <QList>

namespace platform {

// The rule on a given address list (testable without a network).
bool looksOnline(const QList<QHostAddress>& ownAddresses);
// Resolves the machine's own name (blocks for the look-up).
bool isOnline();

} // namespace platform
