#pragma once
// Cleaning a computed file name before it is joined to its folder.
#include <QString>

// Replaces each of * / : < > ? \ | by "_", then each double quote by an
// apostrophe; every other character, control characters included, stays.
// name is a name without a folder part.
QString sanitizeFileName(const QString& name);
