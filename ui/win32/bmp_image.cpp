/*
 * Builds a whole BMP file in memory: two headers, then 24-bit rows that GetDIBits writes straight
 * behind them. The result is empty unless all `height` rows were copied.
 */
#include "ui/win32/bmp_image.h"

#include <cstring>

std::vector<uint8_t> EncodeBmp(HDC dc, HBITMAP picture, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  // BMP rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16.
  const DWORD pixelBytes = (static_cast<DWORD>(width) * 3 + 3) / 4 * 4 * static_cast<DWORD>(height);
  info.bmiHeader.biSizeImage = pixelBytes;
  const BITMAPFILEHEADER file = {0x4D42, offset + pixelBytes, 0, 0, offset};
  std::vector<uint8_t> bytes(offset + pixelBytes);
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &info.bmiHeader, sizeof info.bmiHeader);
  if (GetDIBits(dc, picture, 0, static_cast<UINT>(height), bytes.data() + offset, &info,
                DIB_RGB_COLORS) != height)
    return std::vector<uint8_t>();
  return bytes;
}
