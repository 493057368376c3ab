#include "ui/win32/window_fonts.h"

#include "ui/win32/dpi.h"

Font ControlFont(UINT dpi) {
  const LOGFONTW font = MessageFontForDpi(dpi);
  return Font(CreateFontIndirectW(&font));
}

Font FaceCaptionFont(UINT dpi) {
  LOGFONTW font = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  // The stock font was made for the system's DPI when the session began.
  font.lfHeight = FromSystemDpi(dpi, font.lfHeight);
  return Font(CreateFontIndirectW(&font));
}
