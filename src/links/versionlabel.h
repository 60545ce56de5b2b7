#pragma once
// The about window's version line: "Version 0.8.2  (Build 141)" for the
// program version 0.8.2.141.
#include <QString>

namespace links {

// The version of this build with four numbers; the build number is 0 when
// the build names only three.
QString programVersion();
// Cuts the version at its last point: what follows is the build number.
// A version without a point is shown whole with an empty build.
QString versionLabel(const QString& version);
// The answer of every program to --version: its name and version on the
// first line (scripts read that one), then the licence by its SPDX name.
QString versionText(const QString& program);

} // namespace links
