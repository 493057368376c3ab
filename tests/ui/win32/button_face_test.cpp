// The nine button faces that start-up paints: their size, tint and see-through corners, where the
// caption stands, which face a state name sets, the caption in the ANSI code page, and the
// buttons showing them over their panel.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text_encoding.h"
#include "tests/support/win32_files.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/button_faces.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/image_button.h"

namespace {

constexpr FaceState kFaces[] = {FaceState::Normal, FaceState::Hover, FaceState::Pressed};

// A face's pixels as COLORREFs, top row first, read straight from its 24- or 32-bit BMP.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Picture Decoded(const std::vector<uint8_t>& bmp) {
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER header;
  if (bmp.size() < sizeof file + sizeof header) return Picture();
  std::memcpy(&file, bmp.data(), sizeof file);
  std::memcpy(&header, bmp.data() + sizeof file, sizeof header);
  const int bytesPerPixel = header.biBitCount / 8;
  if (file.bfType != 0x4D42 || header.biCompression != BI_RGB ||
      (bytesPerPixel != 3 && bytesPerPixel != 4))
    return Picture();
  Picture picture;
  picture.width = header.biWidth;
  picture.height = std::abs(header.biHeight);
  const size_t stride = (static_cast<size_t>(picture.width) * bytesPerPixel + 3) / 4 * 4;
  if (bmp.size() < file.bfOffBits + stride * static_cast<size_t>(picture.height)) return Picture();
  for (int y = 0; y < picture.height; ++y) {
    const int row = header.biHeight > 0 ? picture.height - 1 - y : y;
    const uint8_t* line = bmp.data() + file.bfOffBits + stride * static_cast<size_t>(row);
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* pixel = line + x * bytesPerPixel;
      picture.pixels.push_back(RGB(pixel[2], pixel[1], pixel[0]));
    }
  }
  return picture;
}

Picture FaceOf(ImageButtonId button, FaceState face) {
  return Decoded(ImageButtonFace(ImageButtonOf(button), face));
}

int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

// The tint over the window's black base, as the Qt faces are checked against it.
COLORREF TintOverBlack(const ButtonFaceRow& row) {
  const auto alpha = static_cast<uint32_t>(row.alpha);
  return RGB(BlendChannel(RedOf(row.fillColour), 0, alpha),
             BlendChannel(GreenOf(row.fillColour), 0, alpha),
             BlendChannel(BlueOf(row.fillColour), 0, alpha));
}

bool IsCorner(const Picture& picture, int x, int y) {
  return (x == 0 || x == picture.width - 1) && (y == 0 || y == picture.height - 1);
}

// The box around the caption's pixels: those far from the tint, which (1, 1) shows.
RECT CaptionBox(const Picture& face) {
  const COLORREF tint = face.At(1, 1);
  RECT box = {face.width, face.height, -1, -1};
  for (int y = 0; y < face.height; ++y) {
    for (int x = 0; x < face.width; ++x) {
      if (IsCorner(face, x, y) || Distance(face.At(x, y), tint) <= 48) continue;
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
             std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    }
  }
  return box;
}

// The box the caption's glyphs take when drawn as its row says, over the face's tint: its ANSI
// code page bytes in the default GUI font with their top-left corner at (captionX, captionY).
RECT ExpectedCaptionBox(const ButtonFaceRow& row, COLORREF tint) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 100, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const Bitmap canvas(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const MemoryDc dc(CreateCompatibleDC(nullptr));
  {
    const Selection selected(dc.get(), canvas.get());
    const Brush background(CreateSolidBrush(tint));
    const RECT whole = {0, 0, 100, 32};
    FillRect(dc.get(), &whole, background.get());
    const Selection font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc.get(), row.captionColour);
    SetBkMode(dc.get(), TRANSPARENT);
    const std::string text = ToSystemCodePage(row.caption).value_or(std::string());
    TextOutA(dc.get(), row.captionX, row.captionY, text.data(), static_cast<int>(text.size()));
  }
  GdiFlush();
  Picture picture{100, 32, {}};
  for (int i = 0; i < 100 * 32; ++i) {
    const uint32_t pixel = static_cast<const uint32_t*>(bits)[i];
    picture.pixels.push_back(RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
  }
  return CaptionBox(picture);
}

const ButtonFaceRow& RowOf(ImageButtonId button, FaceState face) {
  return *std::find_if(kButtonFaces.begin(), kButtonFaces.end(), [&](const ButtonFaceRow& row) {
    return row.button == button && FaceStateNamed(row.stateName) == face;
  });
}

const char* NameOf(ImageButtonId button) {
  return button == ImageButtonId::图形按钮选择   ? "图形按钮选择"
         : button == ImageButtonId::图形按钮开始 ? "图形按钮开始"
                                                 : "图形按钮停止";
}

constexpr ImageButtonId kButtons[] = {ImageButtonId::图形按钮选择, ImageButtonId::图形按钮开始,
                                      ImageButtonId::图形按钮停止};

// Paints one face again, as start-up does, over the window's base.
void Repaint(const ButtonFaceRow& row, const std::string& caption, const std::string& stateName) {
  LoadFaceBackground();
  PaintButtonFace(row.button, row.fillColour, row.alpha, caption, row.captionColour, row.captionX,
                  row.captionY, stateName);
  ReleaseFaceBackground();
}

TEST(ButtonFace, StartUpGivesEachButtonItsTintedFacesWithMagentaCorners) {
  OpenWindow window;
  for (const ButtonFaceRow& row : kButtonFaces) {
    SCOPED_TRACE(std::string(NameOf(row.button)) + " " + row.stateName);
    const std::vector<uint8_t> bytes =
        ImageButtonFace(ImageButtonOf(row.button), *FaceStateNamed(row.stateName));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "BM");
    const Picture face = Decoded(bytes);
    ASSERT_EQ(face.width, 100);
    ASSERT_EQ(face.height, 32);
    for (const POINT corner : {POINT{0, 0}, POINT{99, 0}, POINT{0, 31}, POINT{99, 31}})
      EXPECT_EQ(face.At(corner.x, corner.y), kTransparentColour);
    // Above and left of the caption the face is the tint alone; AlphaBlend may round either way.
    const COLORREF tint = TintOverBlack(row);
    int checked = 0;
    for (int y = 0; y < face.height; ++y) {
      for (int x = 0; x < face.width; ++x) {
        if (IsCorner(face, x, y) || (y >= row.captionY - 1 && x >= row.captionX - 1)) continue;
        const COLORREF pixel = face.At(x, y);
        ASSERT_LE(std::abs(GetRValue(pixel) - GetRValue(tint)), 1) << x << ", " << y;
        ASSERT_LE(std::abs(GetGValue(pixel) - GetGValue(tint)), 1) << x << ", " << y;
        ASSERT_LE(std::abs(GetBValue(pixel) - GetBValue(tint)), 1) << x << ", " << y;
        ++checked;
      }
    }
    EXPECT_GT(checked, 1000);
  }
}

TEST(ButtonFace, CaptionStandsAtItsPointMovingUpLeftOnHoverAndRightWhenPressed) {
  OpenWindow window;
  for (const ImageButtonId button : kButtons) {
    SCOPED_TRACE(NameOf(button));
    const RECT normal = CaptionBox(FaceOf(button, FaceState::Normal));
    const RECT hover = CaptionBox(FaceOf(button, FaceState::Hover));
    const RECT pressed = CaptionBox(FaceOf(button, FaceState::Pressed));
    ASSERT_LT(normal.left, normal.right) << "no caption drawn";
    const RECT expected = ExpectedCaptionBox(RowOf(button, FaceState::Normal),
                                             FaceOf(button, FaceState::Normal).At(1, 1));
    EXPECT_TRUE(EqualRect(&normal, &expected))
        << normal.left << ", " << normal.top << " - " << normal.right << ", " << normal.bottom;
    EXPECT_EQ(hover.left, normal.left - 1);
    EXPECT_EQ(hover.top, normal.top - 1);
    EXPECT_EQ(hover.right, normal.right - 1);
    EXPECT_EQ(hover.bottom, normal.bottom - 1);
    EXPECT_EQ(pressed.left, normal.left + 1);
    EXPECT_EQ(pressed.top, normal.top);
    EXPECT_EQ(pressed.right, normal.right + 1);
    EXPECT_EQ(pressed.bottom, normal.bottom);
  }
}

// TextOutA draws the caption's bytes in the ANSI code page. Where the code page holds the
// characters (936) they are drawn; where it lacks them (1252) each shows as '?', as the
// conversion gives it, rather than as mojibake from UTF-8 bytes.
TEST(ButtonFace, CaptionIsDrawnInTheAnsiCodePage) {
  OpenWindow window;
  std::printf("note: ANSI code page %u\n", GetACP());
  for (const ImageButtonId button : kButtons) {
    const ButtonFaceRow& row = RowOf(button, FaceState::Normal);
    SCOPED_TRACE(row.caption);
    const std::vector<uint8_t> startUp = ImageButtonFace(ImageButtonOf(button), FaceState::Normal);
    const RECT box = CaptionBox(Decoded(startUp));
    ASSERT_LT(box.left, box.right) << "no caption drawn";

    const std::wstring characters = ToUtf16(row.caption);
    Repaint(row, std::string(characters.size(), '?'), row.stateName);
    const std::vector<uint8_t> questionMarks =
        ImageButtonFace(ImageButtonOf(button), FaceState::Normal);
    if (FitsAnsiCodePage(row.caption))
      EXPECT_NE(startUp, questionMarks);
    else
      EXPECT_EQ(startUp, questionMarks);
  }
}

TEST(ButtonFace, OnlyTheThreeStateNamesSetAFace) {
  OpenWindow window;
  const HWND button = ImageButtonOf(ImageButtonId::图形按钮开始);
  const ButtonFaceRow& hoverRow = RowOf(ImageButtonId::图形按钮开始, FaceState::Hover);
  std::vector<std::vector<uint8_t>> before;
  for (const FaceState face : kFaces) before.push_back(ImageButtonFace(button, face));

  const std::string otherNames[] = {
      "", "normal", "正常 ", "点", std::string("按下\0", 7), "\xD5\xFD\xB3\xA3" /* 正常 in GBK */};
  for (const std::string& name : otherNames) {
    SCOPED_TRACE(name);
    Repaint(hoverRow, "开始", name);
    for (size_t i = 0; i < std::size(kFaces); ++i)
      EXPECT_EQ(ImageButtonFace(button, kFaces[i]), before[i]);
  }

  // The hover name with another caption replaces the hover face alone.
  Repaint(hoverRow, "X", hoverRow.stateName);
  EXPECT_EQ(ImageButtonFace(button, FaceState::Normal), before[0]);
  EXPECT_NE(ImageButtonFace(button, FaceState::Hover), before[1]);
  EXPECT_EQ(ImageButtonFace(button, FaceState::Pressed), before[2]);
}

TEST(ButtonFace, ButtonsShowTheirNormalFaceWithThePanelInTheCorners) {
  OpenWindow window;
  const COLORREF panel = GetSysColor(COLOR_BTNFACE);
  for (const ImageButtonId id : kButtons) {
    SCOPED_TRACE(NameOf(id));
    const HWND button = ImageButtonOf(id);
    const Picture face = FaceOf(id, FaceState::Normal);
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const WindowDc dc(button);
    int different = 0;
    for (int y = 0; y < face.height; ++y) {
      for (int x = 0; x < face.width; ++x) {
        const COLORREF want = IsCorner(face, x, y) ? panel : face.At(x, y);
        if (GetPixel(dc.get(), x, y) != want) ++different;
      }
    }
    EXPECT_EQ(different, 0);
  }
}

}  // namespace
