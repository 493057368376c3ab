// The image button on a panel of its own: the face of each state with see-through corners, the
// grey face while disabled, the plain button without faces, which images it keeps, and clicks by
// mouse, keyboard and BM_CLICK, none while disabled.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "ui/win32/gdi_handles.h"
#include "ui/win32/image_button.h"

namespace {

// The panel and the three faces each have a colour of their own, so a single pixel read back tells
// which of them shows.
constexpr COLORREF kPanel = RGB(10, 20, 30);
constexpr COLORREF kNormal = RGB(200, 40, 40);
constexpr COLORREF kHover = RGB(40, 200, 40);
constexpr COLORREF kPressed = RGB(40, 40, 200);
constexpr int kButtonId = 1234;
constexpr POINT kCentre = {50, 16};

// A 100 × 32 face of one colour whose four corner pixels are magenta, as a 24-bit BMP.
std::vector<uint8_t> Face(COLORREF colour) {
  // BMP rows are padded to a multiple of 4 bytes. Here 100 * 3 = 300 is one already, so the stride
  // is 300 and the pixels take 9600 bytes.
  constexpr int kWidth = 100, kHeight = 32, kStride = (kWidth * 3 + 3) / 4 * 4;
  // The pixels follow the two headers directly: 14 + 40 = 54. The HeaderOnly case cuts the file at
  // this size.
  constexpr DWORD kOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  const BITMAPFILEHEADER file = {0x4D42, kOffset + kStride * kHeight, 0, 0, kOffset};
  // A positive height stores the bottom row first. The face is the same upside down, so the loops
  // below need not flip y.
  const BITMAPINFOHEADER header = {sizeof header, kWidth, kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<uint8_t> bytes(kOffset + kStride * kHeight);
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &header, sizeof header);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool corner = (x == 0 || x == kWidth - 1) && (y == 0 || y == kHeight - 1);
      const COLORREF pixel = corner ? RGB(255, 0, 255) : colour;
      uint8_t* at = bytes.data() + kOffset + y * kStride + x * 3;
      // A 24-bit BMP stores blue, green, red, the reverse of the order RGB() takes.
      at[0] = GetBValue(pixel);
      at[1] = GetGValue(pixel);
      at[2] = GetRValue(pixel);
    }
  }
  return bytes;
}

// The key messages' flags: a first press, a press repeated while held, a release.
constexpr LPARAM kKeyPressed = 1;
// Bit 30 says that the key was already down, bit 31 that it is going up, and the low word is the
// repeat count. A release has both bits set.
constexpr LPARAM kKeyRepeated = 0x40000001;
constexpr LPARAM kKeyReleased = static_cast<LPARAM>(0xC0000001u);

// The casts to WORD keep a negative coordinate within its own half: y = -1 becomes 0xFFFF, which
// reads back as -1 when taken as a signed 16-bit value.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// One WM_COMMAND as the panel received it. The defaulted comparison lets a test compare whole
// lists of them.
struct Command {
  WORD id;
  WORD code;
  HWND from;
  bool operator==(const Command&) const = default;
};

// Finds its list through the window's user data, set from the last CreateWindowExW argument.
// WM_NCCREATE must still go on to DefWindowProcW, whose TRUE lets the creation continue.
LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(panel, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  } else if (message == WM_COMMAND) {
    auto* commands =
        reinterpret_cast<std::vector<Command>*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
    commands->push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return 0;
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

// Registers the class on the first call and returns the same name afterwards. The brush is static
// too, because the class goes on using it for every panel of the run.
const wchar_t* PanelClass() {
  static const Brush background(CreateSolidBrush(kPanel));
  static const wchar_t* const name = [] {
    WNDCLASSEXW panelClass = {};
    panelClass.cbSize = sizeof panelClass;
    panelClass.lpfnWndProc = PanelProc;
    panelClass.hInstance = GetModuleHandleW(nullptr);
    panelClass.hbrBackground = background.get();
    panelClass.lpszClassName = L"ImageButtonTestPanel";
    RegisterClassExW(&panelClass);
    return panelClass.lpszClassName;
  }();
  return name;
}

// A panel in a colour no face holds, with one image button at (10, 10), recording the commands
// the panel receives. Nothing here pumps messages, so only what a test sends reaches the button.
class ButtonOnPanel {
 public:
  // The button's class has to be registered before the button is created. The panel gets the
  // address of commands_, so this object must stay where it is while the window lives.
  ButtonOnPanel() {
    RegisterImageButtonClass();
    // Shown without activation: Wine waits up to 2 s for a window manager to withdraw an
    // activated window when it goes, and Xvfb has none.
    panel_ = CreateWindowExW(WS_EX_TOPMOST, PanelClass(), L"panel", WS_POPUP, 0, 0, 140, 60,
                             nullptr, nullptr, GetModuleHandleW(nullptr), &commands_);
    ShowWindow(panel_, SW_SHOWNOACTIVATE);
    // For a child window the menu argument carries its id, which comes back in the low word of
    // WM_COMMAND's wParam.
    button_ = CreateWindowExW(0, kImageButtonClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                              100, 32, panel_, reinterpret_cast<HMENU>(kButtonId),
                              GetModuleHandleW(nullptr), nullptr);
  }
  // Destroying the panel destroys the button with it. The body runs before the members go, so
  // commands_ is still there for messages sent meanwhile.
  ~ButtonOnPanel() { DestroyWindow(panel_); }
  // A copy would destroy the same window twice, and the panel would still write into the first
  // object's list.
  ButtonOnPanel(const ButtonOnPanel&) = delete;
  ButtonOnPanel& operator=(const ButtonOnPanel&) = delete;

  HWND button() const { return button_; }
  const std::vector<Command>& commands() const { return commands_; }

  void SetFaces() {
    SetImageButtonFace(button_, FaceState::Normal, Face(kNormal));
    SetImageButtonFace(button_, FaceState::Hover, Face(kHover));
    SetImageButtonFace(button_, FaceState::Pressed, Face(kPressed));
  }

  // A pixel of the button as it shows on the screen, once it has painted.
  COLORREF Shown(POINT at) const {
    // RDW_UPDATENOW paints before the call returns. Without it the WM_PAINT would wait for a
    // message loop, which the tests do not run.
    RedrawWindow(button_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const WindowDc dc(button_);
    return GetPixel(dc.get(), at.x, at.y);
  }

  // Whether `colour` shows inside the button's frame (4 pixels in from its edges).
  bool ShowsWithin(COLORREF colour) const {
    RedrawWindow(button_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const WindowDc dc(button_);
    for (int y = 4; y < 28; ++y)
      for (int x = 4; x < 96; ++x)
        if (GetPixel(dc.get(), x, y) == colour) return true;
    return false;
  }

  // These are the four magenta pixels of Face(), the last at (99, 31) in a 100 × 32 button. Seeing
  // kPanel there means that they were left out when the face was drawn.
  void ExpectCornersShowThePanel() const {
    for (const POINT corner : {POINT{0, 0}, POINT{99, 0}, POINT{0, 31}, POINT{99, 31}})
      EXPECT_EQ(Shown(corner), kPanel) << "corner " << corner.x << ", " << corner.y;
  }

 private:
  std::vector<Command> commands_;
  HWND panel_;
  HWND button_;
};

struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A message to send, then the face the button should report and the colour it should show.
struct StateStep {
  const char* what;
  Message message;
  FaceState face;
  COLORREF shown;
};

TEST(ImageButton, ShowsTheFaceOfItsStateWithSeeThroughCorners) {
  ButtonOnPanel panel;
  panel.SetFaces();
  // The steps share one button, so each starts from the state the one before left; reordering them
  // changes what is expected. The release at (60, 20) leaves the pointer inside, hence Hover, and
  // WM_MOUSELEAVE must come before the space key for that to end at Normal.
  const StateStep steps[] = {
      {"at rest", {WM_NULL, 0, 0}, FaceState::Normal, kNormal},
      {"pointer over it", {WM_MOUSEMOVE, 0, At(50, 16)}, FaceState::Hover, kHover},
      {"button held", {WM_LBUTTONDOWN, MK_LBUTTON, At(50, 16)}, FaceState::Pressed, kPressed},
      {"held, dragged off", {WM_MOUSEMOVE, MK_LBUTTON, At(150, 16)}, FaceState::Normal, kNormal},
      {"held, dragged back", {WM_MOUSEMOVE, MK_LBUTTON, At(60, 20)}, FaceState::Pressed, kPressed},
      {"released", {WM_LBUTTONUP, 0, At(60, 20)}, FaceState::Hover, kHover},
      {"pointer gone", {WM_MOUSELEAVE, 0, 0}, FaceState::Normal, kNormal},
      {"space held", {WM_KEYDOWN, VK_SPACE, kKeyPressed}, FaceState::Pressed, kPressed},
      {"space let go", {WM_KEYUP, VK_SPACE, kKeyReleased}, FaceState::Normal, kNormal},
  };
  for (const StateStep& step : steps) {
    SCOPED_TRACE(step.what);
    SendMessageW(panel.button(), step.message.message, step.message.wParam, step.message.lParam);
    EXPECT_EQ(ImageButtonCurrentFace(panel.button()), step.face);
    EXPECT_EQ(panel.Shown(kCentre), step.shown);
    // The pixel beside the top left corner belongs to the face, so the see-through part must not
    // reach beyond the corner itself.
    EXPECT_EQ(panel.Shown({1, 0}), step.shown);
    panel.ExpectCornersShowThePanel();
  }
}

TEST(ImageButton, DisabledShowsItsNormalFaceInGrey) {
  ButtonOnPanel panel;
  panel.SetFaces();
  EnableWindow(panel.button(), FALSE);
  // Sent straight to the window, the move arrives although the button is disabled, and must not
  // bring up the hover face.
  SendMessageW(panel.button(), WM_MOUSEMOVE, 0, At(50, 16));
  // The weights add up to 32. For kNormal: (200 * 11 + 40 * 16 + 40 * 5) / 32 = 3040 / 32 = 95.
  const int grey =
      (GetRValue(kNormal) * 11 + GetGValue(kNormal) * 16 + GetBValue(kNormal) * 5) / 32;
  EXPECT_EQ(ImageButtonCurrentFace(panel.button()), FaceState::Normal);
  EXPECT_EQ(panel.Shown(kCentre), RGB(grey, grey, grey));
  panel.ExpectCornersShowThePanel();

  EnableWindow(panel.button(), TRUE);
  EXPECT_EQ(panel.Shown(kCentre), kNormal);
}

TEST(ImageButton, WithoutFacesDrawsAPlainButtonWithItsText) {
  ButtonOnPanel panel;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  EXPECT_EQ(panel.Shown(kCentre), face);
  EXPECT_FALSE(panel.ShowsWithin(text));
  SetWindowTextW(panel.button(), L"Start");
  EXPECT_TRUE(panel.ShowsWithin(text));

  // Faces replace the plain button, and taking the normal one away brings it back.
  panel.SetFaces();
  EXPECT_FALSE(panel.ShowsWithin(text));
  // Empty bytes take a face away.
  SetImageButtonFace(panel.button(), FaceState::Normal, {});
  SetImageButtonFace(panel.button(), FaceState::Hover, {});
  SetImageButtonFace(panel.button(), FaceState::Pressed, {});
  EXPECT_TRUE(panel.ShowsWithin(text));
}

struct ImageCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool kept;
};

// googletest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the case.
void PrintTo(const ImageCase& imageCase, std::ostream* out) { *out << imageCase.name; }

class ImageButtonImageTest : public testing::TestWithParam<ImageCase> {};

// The hover face is valid at first, so a refused image must leave that state with no face, not
// with its earlier one. The normal face must stay untouched either way.
TEST_P(ImageButtonImageTest, KeepsOnlyAnImageItCanShow) {
  ButtonOnPanel panel;
  panel.SetFaces();
  SetImageButtonFace(panel.button(), FaceState::Hover, GetParam().bytes);
  const std::vector<uint8_t> kept = ImageButtonFace(panel.button(), FaceState::Hover);
  EXPECT_EQ(kept, GetParam().kept ? GetParam().bytes : std::vector<uint8_t>());
  EXPECT_EQ(ImageButtonFace(panel.button(), FaceState::Normal), Face(kNormal));
}

std::vector<uint8_t> Changed(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// The low byte of the height, at 14 + 8 = 22. Changing it from 32 to 33 announces one more row,
// 300 bytes beyond the end of the data.
constexpr size_t kHeightByte = sizeof(BITMAPFILEHEADER) + offsetof(BITMAPINFOHEADER, biHeight);

INSTANTIATE_TEST_SUITE_P(
    Images, ImageButtonImageTest,
    testing::Values(ImageCase{"Bmp", Face(kHover), true}, ImageCase{"Empty", {}, false},
                    ImageCase{"NotABmp", Changed(Face(kHover), 0, 'P'), false},
                    ImageCase{"HeaderOnly", Cut(Face(kHover), 54), false},
                    ImageCase{"LastRowCut", Cut(Face(kHover), Face(kHover).size() - 1), false},
                    ImageCase{"HeightBeyondThePixels", Changed(Face(kHover), kHeightByte, 33),
                              false}),
    [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

struct ClickCase {
  const char* name;
  std::vector<Message> messages;
  size_t clicks;
};

void PrintTo(const ClickCase& clickCase, std::ostream* out) { *out << clickCase.name; }

// Defined ahead of kClickCases, which copies it during start-up; within one source file such
// objects are initialised in order.
const Message kPress = {WM_LBUTTONDOWN, MK_LBUTTON, At(50, 16)};

// Releases at (99, 31) and (100, 16) sit on either side of the button's edge. Space clicks when
// let go, so holding it gives none; Enter clicks when pressed, so its repeat must not add a
// second.
const ClickCase kClickCases[] = {
    {"ReleaseInside", {kPress, {WM_LBUTTONUP, 0, At(99, 31)}}, 1},
    {"ReleaseRightOfIt", {kPress, {WM_LBUTTONUP, 0, At(100, 16)}}, 0},
    {"ReleaseAboveIt", {kPress, {WM_LBUTTONUP, 0, At(50, -1)}}, 0},
    {"ReleaseWithoutPress", {{WM_LBUTTONUP, 0, At(50, 16)}}, 0},
    {"PressOnly", {kPress}, 0},
    {"Space", {{WM_KEYDOWN, VK_SPACE, kKeyPressed}, {WM_KEYUP, VK_SPACE, kKeyReleased}}, 1},
    {"SpaceHeldDown",
     {{WM_KEYDOWN, VK_SPACE, kKeyPressed}, {WM_KEYDOWN, VK_SPACE, kKeyRepeated}},
     0},
    {"Enter", {{WM_KEYDOWN, VK_RETURN, kKeyPressed}}, 1},
    {"EnterRepeatedClicksOnce",
     {{WM_KEYDOWN, VK_RETURN, kKeyPressed}, {WM_KEYDOWN, VK_RETURN, kKeyRepeated}},
     1},
    {"BmClick", {{BM_CLICK, 0, 0}}, 1},
};

class ImageButtonClickTest : public testing::TestWithParam<ClickCase> {};

// The notifications have to be sent, not posted, to be recorded by the time the loop ends. The
// comparison covers their number, id, code and sender; a count of 0 expects an empty list.
TEST_P(ImageButtonClickTest, TellsTheParentOfEachClickWithItsId) {
  ButtonOnPanel panel;
  panel.SetFaces();
  for (const Message& message : GetParam().messages)
    SendMessageW(panel.button(), message.message, message.wParam, message.lParam);
  EXPECT_EQ(panel.commands(), std::vector<Command>(GetParam().clicks,
                                                   Command{kButtonId, BN_CLICKED, panel.button()}));
}

// SendMessageW bypasses the system's own blocking of input to a disabled window, so the button
// itself must ignore these messages, BM_CLICK included.
TEST_P(ImageButtonClickTest, DeliversNoClickWhileDisabled) {
  ButtonOnPanel panel;
  panel.SetFaces();
  EnableWindow(panel.button(), FALSE);
  for (const Message& message : GetParam().messages)
    SendMessageW(panel.button(), message.message, message.wParam, message.lParam);
  EXPECT_EQ(panel.commands(), std::vector<Command>());
}

INSTANTIATE_TEST_SUITE_P(Ways, ImageButtonClickTest, testing::ValuesIn(kClickCases),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and made of letters, digits or underscores.
                           return info.param.name;
                         });

}  // namespace
