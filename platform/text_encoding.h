#pragma once

#include <optional>
#include <string>
#include <string_view>

// `utf8Text` as bytes in the named code page ("UTF-8", "CP936", "CP1252", ...), or nothing when
// the conversion would not be exact: the code page lacks one of its characters, or the text is
// not valid UTF-8. A code page the system does not know leaves the text as it is.
std::optional<std::string> ToCodePage(std::string_view utf8Text, const std::string& codePage);

// `utf8Text` as bytes in the system's narrow code page, or nothing when the conversion would not
// be exact: the ANSI code page on Windows, the locale's character set on POSIX (UTF-8 when the
// locale is plain "C", whose ASCII would refuse every non-ASCII character).
std::optional<std::string> ToSystemCodePage(std::string_view utf8Text);

// `bytes` in the named code page as UTF-8, every byte that does not decode (a byte the code page
// leaves undefined, a malformed or cut sequence) as U+FFFD. A code page the system does not know
// is taken as UTF-8.
std::string FromCodePage(std::string_view bytes, const std::string& codePage);

// `bytes` in the system's narrow code page, the one ToSystemCodePage gives, as UTF-8, as
// FromCodePage decodes them.
std::string FromSystemCodePage(std::string_view bytes);
