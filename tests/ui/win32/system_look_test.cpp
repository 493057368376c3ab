// Colours, contrast and fonts that the user changes while the window runs: the common controls
// hear of new colours through the window, and in high contrast the three image buttons show no
// picture but the system's colour pairs, with a frame, and their painted faces again once it is
// off. The contrast flag comes through a seam (Wine has no high-contrast setting); the colours are
// the system's, set for real in one case.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/win32/window_test_fixture.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/high_contrast.h"
#include "ui/win32/image_button.h"
#include "ui/win32/main_window.h"

namespace {

constexpr std::array<ImageButtonId, 3> kButtons = {
    ImageButtonId::图形按钮选择, ImageButtonId::图形按钮开始, ImageButtonId::图形按钮停止};

// High contrast as the test says, for a scope; the window learns of it as from Windows.
class HighContrast {
 public:
  HighContrast() {
    ReplaceHighContrastQuery([this] { return on_; });
  }
  ~HighContrast() { ReplaceHighContrastQuery(nullptr); }
  HighContrast(const HighContrast&) = delete;
  HighContrast& operator=(const HighContrast&) = delete;
  void Turn(bool on) {
    on_ = on;
    SendMessageW(MainWindowHandle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  }

 private:
  bool on_ = false;
};

// The pixels a button shows on the screen once it has painted.
Picture Shown(HWND button) {
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT client;
  GetClientRect(button, &client);
  const WindowDc dc(button);
  Picture picture{client.right, client.bottom, {}};
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) picture.pixels.push_back(GetPixel(dc.get(), x, y));
  return picture;
}

struct SystemColourFace {
  const char* state;
  // Puts the button into the state, and out of it again.
  std::function<void(HWND)> enter;
  std::function<void(HWND)> leave;
  int background;
  int text;
};

void Nothing(HWND) {}

const std::vector<SystemColourFace>& SystemColourFaces() {
  static const std::vector<SystemColourFace> faces = {
      {"normal", Nothing, Nothing, COLOR_BTNFACE, COLOR_BTNTEXT},
      {"hovered", [](HWND b) { SendMessageW(b, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); },
       [](HWND b) { SendMessageW(b, WM_MOUSELEAVE, 0, 0); }, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
      {"pressed", [](HWND b) { SendMessageW(b, WM_KEYDOWN, VK_SPACE, 1); },
       [](HWND b) { SendMessageW(b, WM_KILLFOCUS, 0, 0); }, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
      {"disabled", [](HWND b) { EnableWindow(b, FALSE); }, [](HWND b) { EnableWindow(b, TRUE); },
       COLOR_BTNFACE, COLOR_GRAYTEXT},
  };
  return faces;
}

// The button's face in the system's colours: its background, its frame and caption in the text
// colour, no other colour but the caption's smoothing.
void ExpectSystemColours(HWND button, int background, int text) {
  const Picture shown = Shown(button);
  const COLORREF backgroundColour = GetSysColor(background);
  const COLORREF textColour = GetSysColor(text);
  EXPECT_EQ(shown.At(2, 2), backgroundColour);
  EXPECT_EQ(shown.At(shown.width - 3, shown.height / 2), backgroundColour);
  for (const POINT frame : {POINT{0, 0}, POINT{shown.width - 1, shown.height / 2},
                            POINT{shown.width / 2, shown.height - 1}, POINT{0, shown.height / 2}})
    EXPECT_EQ(shown.At(frame.x, frame.y), textColour) << "frame at " << frame.x << ", " << frame.y;
  // The caption's strokes, inside the frame, and nothing else there.
  int strokes = 0;
  for (int y = 1; y < shown.height - 1; ++y)
    for (int x = 1; x < shown.width - 1; ++x) strokes += shown.At(x, y) != backgroundColour ? 1 : 0;
  EXPECT_GT(strokes, 20);
  EXPECT_LT(strokes, shown.width * shown.height / 4);
}

void ExpectPaintedFace(HWND button) {
  const Picture face = Decoded(ImageButtonFace(button, FaceState::Normal));
  const Picture shown = Shown(button);
  ASSERT_EQ(shown.width, face.width);
  int different = 0;
  for (int y = 1; y < face.height - 1; ++y)
    for (int x = 1; x < face.width - 1; ++x) different += shown.At(x, y) != face.At(x, y) ? 1 : 0;
  EXPECT_EQ(different, 0);
}

TEST(SystemLook, HighContrastShowsEachButtonInTheSystemsColoursAndTheFacesAgainWhenOff) {
  OpenWindow window;
  HighContrast contrast;
  for (const ImageButtonId id : kButtons) EnableWindow(ImageButtonOf(id), TRUE);
  contrast.Turn(true);
  for (const ImageButtonId id : kButtons) {
    const HWND button = ImageButtonOf(id);
    SCOPED_TRACE(WindowTextOf(button));
    for (const SystemColourFace& face : SystemColourFaces()) {
      SCOPED_TRACE(face.state);
      face.enter(button);
      ExpectSystemColours(button, face.background, face.text);
      face.leave(button);
    }
  }

  contrast.Turn(false);
  for (const ImageButtonId id : kButtons) {
    SCOPED_TRACE(WindowTextOf(ImageButtonOf(id)));
    ExpectPaintedFace(ImageButtonOf(id));
  }
}

// The keyboard's focus shows on a face in the system's colours too.
TEST(SystemLook, HighContrastFaceShowsTheKeyboardFocus) {
  OpenWindow window;
  HighContrast contrast;
  contrast.Turn(true);
  const HWND button = ImageButtonOf(ImageButtonId::图形按钮选择);
  const Picture unfocused = Shown(button);
  SetFocus(button);
  ASSERT_EQ(GetFocus(), button);
  SendMessageW(button, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  const Picture focused = Shown(button);
  // A dotted frame three pixels inside the edge.
  int dotted = 0;
  for (int x = 3; x < focused.width - 3; ++x) dotted += focused.At(x, 3) != unfocused.At(x, 3);
  EXPECT_GT(dotted, (focused.width - 6) / 3);
}

LRESULT CALLBACK CountColourChanges(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR count) {
  if (message == WM_SYSCOLORCHANGE) ++*reinterpret_cast<int*>(count);
  return DefSubclassProc(control, message, wParam, lParam);
}

struct ColourChangeSpies {
  ColourChangeSpies() {
    for (size_t i = 0; i < controls.size(); ++i)
      SetWindowSubclass(controls[i], CountColourChanges, 1,
                        reinterpret_cast<DWORD_PTR>(&counts[i]));
  }
  ~ColourChangeSpies() {
    for (const HWND control : controls) RemoveWindowSubclass(control, CountColourChanges, 1);
  }
  ColourChangeSpies(const ColourChangeSpies&) = delete;
  ColourChangeSpies& operator=(const ColourChangeSpies&) = delete;
  const std::array<HWND, 4> controls = {
      Control(ControlId::超级列表框_结果列表), Control(ControlId::状态条1),
      Control(ControlId::组合框_最大线程组), mainWindow->toolTips};
  std::array<int, 4> counts{};
};

TEST(SystemLook, ColourChangeReachesTheListStatusBarDropDownAndTips) {
  OpenWindow window;
  const ColourChangeSpies spies;
  SendMessageW(window.Handle(), WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(spies.counts, (std::array<int, 4>{1, 1, 1, 1}));
}

// The colours Windows' "High Contrast Black" scheme gives, for a scope.
class HighContrastBlackColours {
 public:
  HighContrastBlackColours() {
    for (size_t i = 0; i < kElements.size(); ++i) before_[i] = GetSysColor(kElements[i]);
    SetSysColors(static_cast<int>(kElements.size()), kElements.data(), kColours.data());
  }
  ~HighContrastBlackColours() {
    SetSysColors(static_cast<int>(kElements.size()), kElements.data(), before_.data());
  }
  HighContrastBlackColours(const HighContrastBlackColours&) = delete;
  HighContrastBlackColours& operator=(const HighContrastBlackColours&) = delete;

  static constexpr std::array<INT, 7> kElements = {
      COLOR_BTNFACE,  COLOR_BTNTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
      COLOR_GRAYTEXT, COLOR_WINDOW,  COLOR_WINDOWTEXT};
  static constexpr std::array<COLORREF, 7> kColours = {
      RGB(0, 0, 0),     RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0),
      RGB(63, 242, 63), RGB(0, 0, 0),       RGB(255, 255, 255)};

 private:
  std::array<COLORREF, 7> before_{};
};

// The system's own change of colours: Windows tells the top-level window, which tells its
// controls; the faces take the new colours.
TEST(SystemLook, SystemColoursSetForRealReachTheListAndTheFaces) {
  OpenWindow window;
  HighContrast contrast;
  const ColourChangeSpies spies;
  const HighContrastBlackColours colours;
  PumpUntil([&] { return spies.counts[0] > 0; });
  EXPECT_GE(spies.counts[0], 1);
  contrast.Turn(true);
  const HWND start = ImageButtonOf(ImageButtonId::图形按钮开始);
  ExpectSystemColours(start, COLOR_BTNFACE, COLOR_BTNTEXT);
  EXPECT_EQ(Shown(start).At(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(Shown(start).At(0, 0), RGB(255, 255, 255));
  SendMessageW(start, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  ExpectSystemColours(start, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT);
  EXPECT_EQ(Shown(start).At(2, 2), RGB(26, 235, 255));
  EXPECT_EQ(Shown(start).At(0, 0), RGB(0, 0, 0));
  SendMessageW(start, WM_MOUSELEAVE, 0, 0);
}

// The system's message font twice as tall, for a scope, announced as Windows announces it to every
// top-level window (Wine 8 changes the setting but tells no window).
class LargerMessageFont {
 public:
  LargerMessageFont() {
    before_.cbSize = sizeof before_;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof before_, &before_, 0);
    NONCLIENTMETRICSW larger = before_;
    larger.lfMessageFont.lfHeight *= 2;
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof larger, &larger, SPIF_SENDCHANGE);
    SendMessageW(MainWindowHandle(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  }
  ~LargerMessageFont() {
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof before_, &before_, SPIF_SENDCHANGE);
    SendMessageW(MainWindowHandle(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
  }
  LargerMessageFont(const LargerMessageFont&) = delete;
  LargerMessageFont& operator=(const LargerMessageFont&) = delete;

 private:
  NONCLIENTMETRICSW before_{};
};

LONG FontHeightOf(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

TEST(SystemLook, ALargerTextSizeReachesTheControlsAndTips) {
  OpenWindow window;
  const std::array<HWND, 4> shown = {Control(ControlId::文本查找框), Control(ControlId::标签5),
                                     Control(ControlId::超级列表框_结果列表), mainWindow->toolTips};
  const LONG before = FontHeightOf(shown[0]);
  {
    const LargerMessageFont larger;
    for (const HWND control : shown) EXPECT_EQ(FontHeightOf(control), 2 * before);
  }
  for (const HWND control : shown) EXPECT_EQ(FontHeightOf(control), before);
}

}  // namespace
