#pragma once

// The top of the file system as its users name it: the first hard disk's root on Windows.
#ifdef _WIN32
inline constexpr char kRootFolder[] = "C:\\";
#else
inline constexpr char kRootFolder[] = "/";
#endif
