#pragma once
// Deleting by moving to the desktop's trash.
#include <QString>

namespace platform {

// Moves path (file or folder) to the trash; false with the system's message.
bool moveToTrash(const QString& path, QString* error);

} // namespace platform
