#include "ui/win32/high_contrast.h"

#include <windows.h>

#include <utility>

namespace {

bool SystemHighContrastOn() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

std::function<bool()>& Query() {
  static std::function<bool()> query = SystemHighContrastOn;
  return query;
}

}  // namespace

bool HighContrastOn() { return Query()(); }

std::function<bool()> ReplaceHighContrastQuery(std::function<bool()> query) {
  if (query == nullptr) query = SystemHighContrastOn;
  return std::exchange(Query(), std::move(query));
}
