#pragma once
// Whole numbers the user typed are converted strictly: an optional sign and
// decimal digits, nothing else, within the range of a 32-bit integer.
#include <QString>
#include <optional>

namespace renaming {

std::optional<int> strictInteger(const QString& text);
// "'%s' is not a valid integer value" with the field's text.
QString notValidIntegerMessage(const QString& text);

} // namespace renaming
