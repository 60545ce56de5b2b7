#pragma once
// Parts that a distribution's build leaves out (the CMake options of the
// same names): the commands stay, and say so when used. Only the files
// that ask are compiled with the setting.
namespace links {

inline constexpr bool kVersionCheckBuilt = QUILLBECK_VERSION_CHECK;

} // namespace links
