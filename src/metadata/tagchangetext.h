#pragma once
// What a tag change does, in words, for a preview: each field that changes
// ("title: 'Old' -> 'New'") and each tag added or removed.
#include "metadata/tagchange.h"
#include "metadata/tagformat.h"

#include <QStringList>

// One line per difference; empty when the values stay (bytes may still
// change, for example the padding of an ID3v2 tag).
QStringList describeTagChange(const TagChange& change, const TagFormat& format);
