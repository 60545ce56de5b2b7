#pragma once
// The two file-system steps of a safe whole-file rewrite.
#include <QFileDevice>
#include <QString>

namespace platform {

// Forces the written data of an open file onto the disk.
bool syncToDisk(QFileDevice& file);
// Moves from onto to, replacing to in one step (the old file stays whole if
// this fails). Returns an empty string, or the system's message.
QString replaceFile(const QString& from, const QString& to);

} // namespace platform
