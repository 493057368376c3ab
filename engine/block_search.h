#pragma once

#include <cstddef>
#include <string_view>

// Where `pattern` first occurs in `block`, compared byte by byte, or nullptr. An empty pattern
// occurs nowhere: an empty search text lists no file.
const char* FindPattern(std::string_view block, std::string_view pattern);
