/*
 * Builds both host lists from one: the second moves the first host to the end.
 */
#include "config/cddbservers.h"

namespace cddbservers {

QStringList firstServerList()
{
    return {QStringLiteral("gnudb.gnudb.org"), QStringLiteral("gnudb.org")};
}

QStringList secondServerList()
{
    QStringList list = firstServerList();
    list.append(list.takeFirst());
    return list;
}

} // namespace cddbservers
