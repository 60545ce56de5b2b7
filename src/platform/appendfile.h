#pragma once
// Appending to a log with as few system calls as possible: open for
// appending (created when missing), write, close. A batch appends once per
// rename, so every extra call shows.
#include <QByteArray>
#include <QString>

namespace platform {

// Appends data to the file at path; returns "" or the system's message.
QString appendToFile(const QString& path, const QByteArray& data);

} // namespace platform
