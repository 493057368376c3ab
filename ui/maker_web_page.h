#pragma once

#include <string>

// The maker's web page. The project has no public site, so it is the about page shipped with the
// program.
inline constexpr char kMakerWebPage[] = "about.html";

// The about page's native path: next to the executable (a build tree, or the Windows program's
// folder), else in the installed share folder.
std::string MakerWebPagePath();
// The same as a file URL, the address the window's close opens and the hidden HTML view holds.
std::string MakerWebPageAddress();
