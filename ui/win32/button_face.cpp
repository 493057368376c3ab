#include <windows.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/utf16.h"
#include "ui/button_faces.h"
#include "ui/win32/bmp_image.h"
#include "ui/win32/dpi.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/image_button.h"
#include "ui/win32/main_window.h"
#include "ui/win32/window_fonts.h"

namespace {

// The window's background picture in a memory DC, from LoadFaceBackground to
// ReleaseFaceBackground. On release the DC gets its own bitmap back before both go.
struct FaceBackground {
  FaceBackground(Bitmap picture, MemoryDc dc)
      : bitmap(std::move(picture)),
        memoryDc(std::move(dc)),
        previousBitmap(memoryDc.get(), bitmap.get()) {}
  Bitmap bitmap;
  MemoryDc memoryDc;
  Selection previousBitmap;
};

std::optional<FaceBackground> faceBackground;

// The button's rectangle within its container.
RECT PlaceInParent(HWND button) {
  RECT place = {};
  if (!GetWindowRect(button, &place)) return RECT{};
  MapWindowPoints(nullptr, GetParent(button), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

void BlendTint(HDC screen, HDC face, int width, int height, ColourRef fillColour, int32_t alpha) {
  const Bitmap tint(CreateCompatibleBitmap(screen, width, height));
  const MemoryDc tintDc(CreateCompatibleDC(screen));
  const Selection selected(tintDc.get(), tint.get());
  const Brush fill(CreateSolidBrush(fillColour));
  const RECT whole = {0, 0, width, height};
  FillRect(tintDc.get(), &whole, fill.get());
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), 0};
  GdiAlphaBlend(face, 0, 0, width, height, tintDc.get(), 0, 0, width, height, blend);
}

// From the caption's own characters, so that every code page shows them; through the ANSI code
// page a Western or Japanese system would draw "?" for each character it lacks.
void DrawCaption(HDC face, UINT dpi, const std::string& caption, ColourRef captionColour,
                 int32_t captionX, int32_t captionY) {
  const Font captionFont = FaceCaptionFont(dpi);
  const Selection font(face, captionFont.get());
  SetTextColor(face, captionColour);
  SetBkMode(face, TRANSPARENT);
  const std::wstring text = ToUtf16(caption);
  TextOutW(face, DpiScale(dpi, captionX), DpiScale(dpi, captionY), text.data(),
           static_cast<int>(text.size()));
}

}  // namespace

void LoadFaceBackground() {
  // The window has no background picture, so the base is black, as an empty picture reads: the
  // yellow and cyan captions need the dark tints it gives, and wash out over the light window.
  RECT client = {};
  GetClientRect(MainWindowHandle(), &client);
  const WindowDc screen(nullptr);
  faceBackground.emplace(Bitmap(CreateCompatibleBitmap(screen.get(), client.right, client.bottom)),
                         MemoryDc(CreateCompatibleDC(screen.get())));
  PatBlt(faceBackground->memoryDc.get(), 0, 0, client.right, client.bottom, BLACKNESS);
}

void PaintButtonFace(ImageButtonId button, ColourRef fillColour, int32_t alpha,
                     const std::string& caption, ColourRef captionColour, int32_t captionX,
                     int32_t captionY, const std::string& stateName) {
  const HWND window = ImageButtonOf(button);
  const RECT place = PlaceInParent(window);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  if (width <= 0 || height <= 0) return;

  const WindowDc screen(nullptr);
  const Bitmap face(CreateCompatibleBitmap(screen.get(), width, height));
  {
    const MemoryDc faceDc(CreateCompatibleDC(screen.get()));
    const Selection selected(faceDc.get(), face.get());
    // The block at the button's left and top within its container, not the block behind it in
    // the window; over a uniform base the two are alike.
    if (faceBackground)
      BitBlt(faceDc.get(), 0, 0, width, height, faceBackground->memoryDc.get(), place.left,
             place.top, SRCCOPY);
    BlendTint(screen.get(), faceDc.get(), width, height, fillColour, alpha);
    DrawCaption(faceDc.get(), mainWindow->dpi, caption, captionColour, captionX, captionY);
    // Last, so that no glyph covers the see-through corners.
    const ColourRef transparent = ImageButtonTransparentColour(window);
    for (const POINT corner :
         {POINT{0, 0}, POINT{0, height - 1}, POINT{width - 1, 0}, POINT{width - 1, height - 1}})
      SetPixel(faceDc.get(), corner.x, corner.y, transparent);
  }
  // GetDIBits wants the bitmap out of every DC, hence after the scope above.
  std::vector<uint8_t> bmpBytes = EncodeBmp(screen.get(), face.get(), width, height);
  if (const std::optional<FaceState> state = FaceStateNamed(stateName))
    SetImageButtonFace(window, *state, std::move(bmpBytes));
}

void ReleaseFaceBackground() { faceBackground.reset(); }
