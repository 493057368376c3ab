#pragma once

#include <string>
#include <string_view>

// `utf8Text` as bytes in the named code page ("UTF-8", "CP936", "CP1252", ...); a character the
// code page cannot hold becomes '?'. A code page the system does not know leaves the text as it is.
std::string ToCodePage(std::string_view utf8Text, const std::string& codePage);

// `utf8Text` as bytes in the system's narrow code page: the ANSI code page on Windows, the
// locale's character set on POSIX (UTF-8 when the locale is plain "C", whose ASCII would turn
// every non-ASCII character into '?').
std::string ToSystemCodePage(std::string_view utf8Text);
