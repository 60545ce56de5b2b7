#pragma once
// Writing one of the program's own files whole: the new contents go into a
// fresh file beside it, every write checked and flushed to the disk, and
// only then take the old file's place in one rename. A full disk or any
// other failure leaves the old file byte for byte.
#include <QByteArray>
#include <QString>

namespace platform {

// Replaces (or creates) path with data. The new file keeps the owner, group
// and mode of the one it replaces. Returns "" or the system's message.
QString saveFileWhole(const QString& path, const QByteArray& data);

} // namespace platform
