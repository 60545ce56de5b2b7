#pragma once
// The genre table: numbers -1 to 148, where -1 (none) and 148 (undefined)
// both read "-".
#include <QString>
#include <QStringList>
#include <optional>

constexpr int kGenreNone = -1;
constexpr int kGenreUndefined = 148;

// Whether n is an entry of the table (0..147), not none or undefined.
constexpr bool isTableGenre(int n)
{
    return n >= 0 && n < kGenreUndefined;
}

// The entry for n; "-" outside 0..147.
QString genreName(int n);
// The first n from 0 to 148 whose name equals text without regard to case.
std::optional<int> genreByName(const QString& text);
// The names of entries 0 to 148 in number order (the choice box sorts them).
QStringList genreNames();
