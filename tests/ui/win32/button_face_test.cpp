// The nine button faces that start-up paints: their size at the window's DPI, tint and see-through
// corners, the caption drawn from its own characters in every code page and where it stands, which
// face a state name sets, and the buttons showing them over their panel.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/utf16.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/button_faces.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/image_button.h"

namespace {

constexpr FaceState kFaces[] = {FaceState::Normal, FaceState::Hover, FaceState::Pressed};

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

// The default GUI font at the window's DPI: its size scaled from the DPI it was made for.
Font ReferenceCaptionFont(UINT dpi) {
  LOGFONTW font = {};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
  return Font(CreateFontIndirectW(&font));
}

// The face a row should give, drawn here from the caption's UTF-16 text: the tint, the caption
// in the default GUI font with its top-left corner at (captionX, captionY), both scaled to `dpi`,
// and the magenta corners.
Picture ReferenceFace(const ButtonFaceRow& row, COLORREF tint, UINT dpi) {
  const int width = Scaled(100, dpi);
  const int height = Scaled(32, dpi);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const Bitmap canvas(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const MemoryDc dc(CreateCompatibleDC(nullptr));
  {
    const Selection selected(dc.get(), canvas.get());
    const Brush background(CreateSolidBrush(tint));
    const RECT whole = {0, 0, width, height};
    FillRect(dc.get(), &whole, background.get());
    const Font captionFont = ReferenceCaptionFont(dpi);
    const Selection font(dc.get(), captionFont.get());
    SetTextColor(dc.get(), row.captionColour);
    SetBkMode(dc.get(), TRANSPARENT);
    const std::wstring text = ToUtf16(row.caption);
    TextOutW(dc.get(), Scaled(row.captionX, dpi), Scaled(row.captionY, dpi), text.data(),
             static_cast<int>(text.size()));
  }
  GdiFlush();
  Picture picture{width, height, {}};
  for (int i = 0; i < width * height; ++i) {
    const uint32_t pixel = static_cast<const uint32_t*>(bits)[i];
    picture.pixels.push_back(RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
  }
  for (const POINT corner :
       {POINT{0, 0}, POINT{0, height - 1}, POINT{width - 1, 0}, POINT{width - 1, height - 1}})
    picture.pixels[static_cast<size_t>(corner.y * width + corner.x)] = kTransparentColour;
  return picture;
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
  const UINT dpi = ScreenDpi();
  const int width = Scaled(100, dpi);
  const int height = Scaled(32, dpi);
  for (const ButtonFaceRow& row : kButtonFaces) {
    SCOPED_TRACE(std::string(NameOf(row.button)) + " " + row.stateName);
    const std::vector<uint8_t> bytes =
        ImageButtonFace(ImageButtonOf(row.button), *FaceStateNamed(row.stateName));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "BM");
    const Picture face = Decoded(bytes);
    ASSERT_EQ(face.width, width);
    ASSERT_EQ(face.height, height);
    for (const POINT corner :
         {POINT{0, 0}, POINT{width - 1, 0}, POINT{0, height - 1}, POINT{width - 1, height - 1}})
      EXPECT_EQ(face.At(corner.x, corner.y), kTransparentColour);
    // Above and left of the caption the face is the tint alone; AlphaBlend may round either way.
    const COLORREF tint = TintOverBlack(row);
    int checked = 0;
    for (int y = 0; y < face.height; ++y) {
      for (int x = 0; x < face.width; ++x) {
        if (IsCorner(face, x, y) ||
            (y >= Scaled(row.captionY, dpi) - 1 && x >= Scaled(row.captionX, dpi) - 1))
          continue;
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

// The caption's own characters in every code page: a Western (1252) or Japanese (932) system lacks
// some of them in its ANSI code page, where a narrow drawing would show "?" for each.
TEST(ButtonFace, EachFaceIsItsTintAndCaptionTextAtItsPoint) {
  OpenWindow window;
  std::printf("note: ANSI code page %u, %u DPI\n", GetACP(), ScreenDpi());
  for (const ButtonFaceRow& row : kButtonFaces) {
    SCOPED_TRACE(std::string(NameOf(row.button)) + " " + row.stateName);
    const Picture face = FaceOf(row.button, *FaceStateNamed(row.stateName));
    const RECT box = CaptionBox(face);
    ASSERT_LT(box.left, box.right) << "no caption drawn";
    const Picture expected = ReferenceFace(row, face.At(1, 1), ScreenDpi());
    ASSERT_EQ(face.width, expected.width);
    ASSERT_EQ(face.height, expected.height);
    int different = 0;
    for (size_t i = 0; i < face.pixels.size(); ++i)
      if (face.pixels[i] != expected.pixels[i]) ++different;
    EXPECT_EQ(different, 0);
  }
}

TEST(ButtonFace, CaptionMovesUpLeftOnHoverAndRightWhenPressed) {
  OpenWindow window;
  const UINT dpi = ScreenDpi();
  for (const ImageButtonId button : kButtons) {
    SCOPED_TRACE(NameOf(button));
    const RECT normal = CaptionBox(FaceOf(button, FaceState::Normal));
    const RECT hover = CaptionBox(FaceOf(button, FaceState::Hover));
    const RECT pressed = CaptionBox(FaceOf(button, FaceState::Pressed));
    ASSERT_LT(normal.left, normal.right) << "no caption drawn";
    // One design pixel each way, at this DPI.
    const ButtonFaceRow& normalRow = RowOf(button, FaceState::Normal);
    const ButtonFaceRow& hoverRow = RowOf(button, FaceState::Hover);
    const ButtonFaceRow& pressedRow = RowOf(button, FaceState::Pressed);
    const int left = Scaled(hoverRow.captionX, dpi) - Scaled(normalRow.captionX, dpi);
    const int up = Scaled(hoverRow.captionY, dpi) - Scaled(normalRow.captionY, dpi);
    const int right = Scaled(pressedRow.captionX, dpi) - Scaled(normalRow.captionX, dpi);
    ASSERT_LT(left, 0);
    EXPECT_EQ(hover.left, normal.left + left);
    EXPECT_EQ(hover.top, normal.top + up);
    EXPECT_EQ(hover.right, normal.right + left);
    EXPECT_EQ(hover.bottom, normal.bottom + up);
    EXPECT_EQ(pressed.left, normal.left + right);
    EXPECT_EQ(pressed.top, normal.top);
    EXPECT_EQ(pressed.right, normal.right + right);
    EXPECT_EQ(pressed.bottom, normal.bottom);
  }
}

// Every pixel the caption changes, its glyphs' soft edges included, lies at least 4 design pixels
// inside the face's edges, in the code page's fonts and at the display's scaling.
TEST(ButtonFace, CaptionsStayFourPixelsInsideTheirFaces) {
  OpenWindow window;
  const int margin = Scaled(4, ScreenDpi());
  for (const ButtonFaceRow& row : kButtonFaces) {
    SCOPED_TRACE(std::string(NameOf(row.button)) + " " + row.stateName);
    const Picture face = FaceOf(row.button, *FaceStateNamed(row.stateName));
    const COLORREF tint = face.At(1, 1);
    RECT box = {face.width, face.height, -1, -1};
    for (int y = 0; y < face.height; ++y) {
      for (int x = 0; x < face.width; ++x) {
        // AlphaBlend may round the tint either way by one.
        if (IsCorner(face, x, y) || Distance(face.At(x, y), tint) <= 3) continue;
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
               std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
      }
    }
    ASSERT_LT(box.left, box.right) << "no caption drawn";
    EXPECT_TRUE(box.left >= margin && box.top >= margin && face.width - box.right >= margin &&
                face.height - box.bottom >= margin)
        << "caption spans pixels " << box.left << ", " << box.top << " to " << box.right - 1 << ", "
        << box.bottom - 1 << " of " << face.width << " x " << face.height << " (code page "
        << GetACP() << ", " << ScreenDpi() << " DPI)";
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
