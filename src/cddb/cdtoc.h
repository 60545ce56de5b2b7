#pragma once
// The table of contents of an audio CD, read through libcdio from a drive or
// from a cue sheet with its image (which lets tests run without a drive).
#include "cddb/discinfo.h"

#include <QString>
#include <QStringList>
#include <optional>

// source: a drive's device path, or a ".cue" file. Empty with the reason in
// error when the source cannot be opened or holds no track.
std::optional<CdToc> readCdToc(const QString& source, QString* error);
// The CDDB description of the disc in source; id empty (and error set) on
// failure.
DiscInfo discInfoFromCd(const QString& source, QString* error);
// The CD drives libcdio finds, as device paths.
QStringList cdDrives();
