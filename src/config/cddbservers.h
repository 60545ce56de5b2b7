#pragma once
// The CD-database servers offered in the options. Only servers that still
// answer are listed; both use the CDDBP port of gnudb.
#include <QStringList>

namespace cddbservers {

inline constexpr int kDefaultPort = 8880;

// Hosts of the first server's list, the default first.
QStringList firstServerList();
// The same hosts with the first ones moved to the end, so that the second
// server defaults to another host than the first.
QStringList secondServerList();
inline QString defaultFirstServer() { return firstServerList().front(); }
inline QString defaultSecondServer() { return secondServerList().front(); }

} // namespace cddbservers
