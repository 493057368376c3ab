#pragma once

#include <QUrl>

// The maker's web page. The project has no public site, so it is the about page shipped with the
// program.
inline constexpr char kMakerWebPage[] = "about.html";

// The about page as a file URL: next to the executable (build tree), else in the installed share
// folder.
QUrl MakerWebPageUrl();
