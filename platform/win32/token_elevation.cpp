#include "platform/win32/token_elevation.h"

#include <utility>

namespace {

ElevationTypeRead& Slot() {
  static ElevationTypeRead read;
  return read;
}

// Where the token cannot be read, nothing is known to be elevated.
TOKEN_ELEVATION_TYPE ElevationTypeOfToken() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return TokenElevationTypeDefault;
  TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
  DWORD size = 0;
  if (!GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size))
    type = TokenElevationTypeDefault;
  CloseHandle(token);
  return type;
}

}  // namespace

bool ProcessIsElevated() {
  return (Slot() ? Slot()() : ElevationTypeOfToken()) == TokenElevationTypeFull;
}

ElevationTypeRead ReplaceElevationTypeRead(ElevationTypeRead read) {
  return std::exchange(Slot(), std::move(read));
}
