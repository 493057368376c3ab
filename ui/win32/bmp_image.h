#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

// `picture` (not selected into any device context) as a bottom-up 24-bit BMP file, the form every
// reader takes; empty when its pixels cannot be read. `dc` is a device context it is compatible
// with.
std::vector<uint8_t> EncodeBmp(HDC dc, HBITMAP picture, int width, int height);
