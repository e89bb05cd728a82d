#ifndef ZOV_CORE_VERSION_H_
#define ZOV_CORE_VERSION_H_

// The program's version, as the start form and the main window's version
// key show it.
inline constexpr char kVersion[] = "22.08.04";

#endif  // ZOV_CORE_VERSION_H_
