/*
 * Looks up the machine's host name and judges its addresses; a failed look-up gives an empty list,
 * which counts as offline.
 */
#include "platform/onlinetest.h"

#include <QHostInfo>

namespace platform {

bool looksOnline(const QList<QHostAddress>& ownAddresses)
{
    return !ownAddresses.isEmpty() && ownAddresses.constLast() != QHostAddress(QHostAddress::LocalHost);
}

bool isOnline()
{
    return looksOnline(QHostInfo::fromName(QHostInfo::localHostName()).addresses());
}

} // namespace platform
