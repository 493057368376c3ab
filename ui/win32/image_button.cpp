#include "ui/win32/image_button.h"

#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "ui/win32/button_accessible.h"
#include "ui/win32/gdi_handles.h"

namespace {

// A face ready to draw: a 32-bit top-down DIB section, whose pixels the greying reads directly.
struct DecodedFace {
  Bitmap bitmap;
  SIZE size = {};
  uint32_t* pixels = nullptr;
};

struct ButtonState {
  std::array<std::vector<uint8_t>, 3> bytes;
  std::array<DecodedFace, 3> faces;
  DecodedFace greyFace;
  ColourRef transparentColour = kTransparentColour;
  HFONT font = nullptr;
  bool pointerInside = false;
  bool leaveTracked = false;
  bool mouseDown = false;
  bool spaceDown = false;
  bool systemColours = false;
};

constexpr int kLargestFaceSide = 4096;

size_t IndexOf(FaceState face) { return static_cast<size_t>(face); }

// A DIB pixel is 0x00RRGGBB, a ColourRef 0x00BBGGRR.
uint32_t PixelOf(ColourRef colour) {
  return RedOf(colour) << 16 | GreenOf(colour) << 8 | BlueOf(colour);
}

DecodedFace NewFace(LONG width, LONG height) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  DecodedFace face;
  face.bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  if (face.bitmap == nullptr) return DecodedFace();
  face.size = {width, height};
  face.pixels = static_cast<uint32_t*>(pixels);
  return face;
}

// The bytes are checked before GDI reads them: a header that promises more pixels or colours
// than the image holds would make SetDIBits read past its end.
DecodedFace Decode(const std::vector<uint8_t>& bytes) {
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER header;
  if (bytes.size() < sizeof file + sizeof header) return DecodedFace();
  std::memcpy(&file, bytes.data(), sizeof file);
  std::memcpy(&header, bytes.data() + sizeof file, sizeof header);
  const LONG height = std::abs(header.biHeight);
  const WORD depth = header.biBitCount;
  if (file.bfType != 0x4D42 || header.biSize < sizeof header || header.biPlanes != 1 ||
      header.biWidth <= 0 || header.biWidth > kLargestFaceSide || height == 0 ||
      height > kLargestFaceSide ||
      (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) ||
      (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32))
    return DecodedFace();
  const size_t masks =
      header.biCompression == BI_BITFIELDS && header.biSize == sizeof header ? 3 : 0;
  const size_t colours = header.biClrUsed != 0 ? header.biClrUsed : depth <= 8 ? 1u << depth : 0;
  // Bounded first, so that the sizes below cannot overflow.
  if (colours > 256 || header.biSize > bytes.size() || file.bfOffBits > bytes.size())
    return DecodedFace();
  const size_t infoSize = header.biSize + (masks + colours) * sizeof(RGBQUAD);
  const size_t stride = (static_cast<size_t>(header.biWidth) * depth + 31) / 32 * 4;
  if (file.bfOffBits < sizeof file + infoSize ||
      bytes.size() - file.bfOffBits < stride * static_cast<size_t>(height))
    return DecodedFace();

  // Copied out so that GDI reads the header and its colour table properly aligned.
  std::vector<DWORD> info((infoSize + sizeof(DWORD) - 1) / sizeof(DWORD));
  std::memcpy(info.data(), bytes.data() + sizeof file, infoSize);
  DecodedFace face = NewFace(header.biWidth, height);
  if (face.bitmap == nullptr) return DecodedFace();
  const WindowDc screen(nullptr);
  const int copied = SetDIBits(screen.get(), face.bitmap.get(), 0, static_cast<UINT>(height),
                               bytes.data() + file.bfOffBits,
                               reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  if (copied != height) return DecodedFace();
  GdiFlush();
  return face;
}

// Grey keeps the caption's contrast against the tint, where fading the face would lose it. The
// see-through pixels stay as they are.
DecodedFace Greyed(const DecodedFace& face, ColourRef transparentColour) {
  if (face.bitmap == nullptr) return DecodedFace();
  DecodedFace grey = NewFace(face.size.cx, face.size.cy);
  if (grey.bitmap == nullptr) return DecodedFace();
  const uint32_t key = PixelOf(transparentColour);
  const size_t count = static_cast<size_t>(face.size.cx) * static_cast<size_t>(face.size.cy);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t pixel = face.pixels[i] & 0xFFFFFF;
    if (pixel == key) {
      grey.pixels[i] = pixel;
      continue;
    }
    const uint32_t level =
        ((pixel >> 16 & 0xFF) * 11 + (pixel >> 8 & 0xFF) * 16 + (pixel & 0xFF) * 5) / 32;
    grey.pixels[i] = level * 0x010101;
  }
  return grey;
}

ATOM ImageButtonAtom();

ButtonState* StateOf(HWND button) {
  if (button == nullptr || GetClassWord(button, GCW_ATOM) != ImageButtonAtom()) return nullptr;
  return reinterpret_cast<ButtonState*>(GetWindowLongPtrW(button, 0));
}

bool Inside(HWND button, POINT point) {
  RECT client;
  GetClientRect(button, &client);
  return PtInRect(&client, point) != FALSE;
}

FaceState CurrentFace(HWND button, const ButtonState& state) {
  if (!IsWindowEnabled(button)) return FaceState::Normal;
  if ((state.mouseDown && state.pointerInside) || state.spaceDown) return FaceState::Pressed;
  if (state.pointerInside) return FaceState::Hover;
  return FaceState::Normal;
}

// The face to draw; a state without a face of its own shows the normal one.
const DecodedFace* ShownFace(HWND button, const ButtonState& state) {
  const DecodedFace* face =
      IsWindowEnabled(button) ? &state.faces[IndexOf(CurrentFace(button, state))] : &state.greyFace;
  if (face->bitmap == nullptr && IsWindowEnabled(button))
    face = &state.faces[IndexOf(FaceState::Normal)];
  return face->bitmap != nullptr ? face : nullptr;
}

// What the parent shows where the button stands: the brush it gives buttons, then whatever it
// paints there itself, as a themed button asks for its parent's background.
void DrawPanelBehind(HWND button, HDC dc, const RECT& client) {
  const HWND parent = GetParent(button);
  if (parent == nullptr) {
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
  FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
  POINT origin = {0, 0};
  MapWindowPoints(button, parent, &origin, 1);
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
  IntersectClipRect(dc, origin.x, origin.y, origin.x + client.right, origin.y + client.bottom);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
}

void DrawFace(HDC dc, const DecodedFace& face, ColourRef transparentColour) {
  const MemoryDc source(CreateCompatibleDC(dc));
  const Selection selected(source.get(), face.bitmap.get());
  GdiTransparentBlt(dc, 0, 0, face.size.cx, face.size.cy, source.get(), 0, 0, face.size.cx,
                    face.size.cy, transparentColour);
}

void DrawCaption(HWND button, HDC dc, const ButtonState& state, RECT area, COLORREF colour) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(button)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(button, text.data(), static_cast<int>(text.size()))));
  const Selection font(dc, state.font != nullptr ? state.font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  if (CurrentFace(button, state) == FaceState::Pressed) OffsetRect(&area, 1, 1);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void DrawPlainButton(HWND button, HDC dc, const ButtonState& state, const RECT& client) {
  const bool enabled = IsWindowEnabled(button) != FALSE;
  const bool pressed = CurrentFace(button, state) == FaceState::Pressed;
  RECT frame = client;
  DrawFrameControl(dc, &frame, DFC_BUTTON,
                   DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
  DrawCaption(button, dc, state, client, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

// High contrast asks for the system's colour pairs and nothing behind the text; the frame shows
// where the button ends, as its face no longer does.
void DrawInSystemColours(HWND button, HDC dc, const ButtonState& state, const RECT& client) {
  const bool enabled = IsWindowEnabled(button) != FALSE;
  const bool lit = enabled && CurrentFace(button, state) != FaceState::Normal;
  const int text = !enabled ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
  FillRect(dc, &client, GetSysColorBrush(lit ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  FrameRect(dc, &client, GetSysColorBrush(text));
  DrawCaption(button, dc, state, client, GetSysColor(text));
}

// Over either kind of face, once the keyboard was used in the window, as standard buttons do.
void DrawFocus(HWND button, HDC dc, const RECT& client) {
  if (GetFocus() != button || (SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0)
    return;
  RECT focus = client;
  InflateRect(&focus, -3, -3);
  DrawFocusRect(dc, &focus);
}

// Drawn into a memory bitmap first and copied in one go, so the panel behind never flashes.
void PaintButton(HWND button, HDC target) {
  const ButtonState* state = StateOf(button);
  RECT client;
  GetClientRect(button, &client);
  if (state == nullptr || client.right <= 0 || client.bottom <= 0) return;
  const Bitmap canvas(CreateCompatibleBitmap(target, client.right, client.bottom));
  const MemoryDc buffer(CreateCompatibleDC(target));
  {
    const Selection selected(buffer.get(), canvas.get());
    if (state->systemColours) {
      DrawInSystemColours(button, buffer.get(), *state, client);
    } else if (const DecodedFace* face = ShownFace(button, *state)) {
      DrawPanelBehind(button, buffer.get(), client);
      DrawFace(buffer.get(), *face, state->transparentColour);
    } else {
      DrawPlainButton(button, buffer.get(), *state, client);
    }
    DrawFocus(button, buffer.get(), client);
    BitBlt(target, 0, 0, client.right, client.bottom, buffer.get(), 0, 0, SRCCOPY);
  }
}

void Redraw(HWND button) { InvalidateRect(button, nullptr, FALSE); }

// The click goes out last: the parent's routine may run for long, pump messages, and even
// destroy the button.
void Click(HWND button) {
  if (!IsWindowEnabled(button)) return;
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
}

void OnMouseMove(HWND button, ButtonState& state, POINT at) {
  if (!state.leaveTracked) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, button, 0};
    state.leaveTracked = TrackMouseEvent(&track) != FALSE;
  }
  // While the button holds the mouse, moves outside arrive too; pressed shows only inside.
  const bool inside = Inside(button, at);
  if (inside == state.pointerInside) return;
  state.pointerInside = inside;
  Redraw(button);
}

void OnMouseLeave(HWND button, ButtonState& state) {
  state.leaveTracked = false;
  state.pointerInside = false;
  Redraw(button);
}

void OnLeftButtonDown(HWND button, ButtonState& state) {
  SetFocus(button);
  SetCapture(button);
  state.mouseDown = true;
  state.pointerInside = true;
  Redraw(button);
}

void OnLeftButtonUp(HWND button, ButtonState& state, POINT at) {
  if (!state.mouseDown) return;
  state.mouseDown = false;
  ReleaseCapture();
  state.pointerInside = Inside(button, at);
  Redraw(button);
  if (state.pointerInside) Click(button);
}

void OnKeyDown(HWND button, ButtonState& state, WPARAM key, LPARAM flags) {
  const bool repeated = (flags & 0x40000000) != 0;
  if (repeated) return;
  if (key == VK_RETURN) {
    Click(button);
  } else if (key == VK_SPACE) {
    state.spaceDown = true;
    Redraw(button);
  }
}

void OnKeyUp(HWND button, ButtonState& state, WPARAM key) {
  if (key != VK_SPACE || !state.spaceDown) return;
  state.spaceDown = false;
  Redraw(button);
  Click(button);
}

// A press in progress ends with the capture, the focus or the button's being disabled.
void CancelPress(HWND button, ButtonState& state) {
  state.spaceDown = false;
  if (state.mouseDown) {
    state.mouseDown = false;
    if (GetCapture() == button) ReleaseCapture();
  }
  Redraw(button);
}

// The dialog manager would otherwise keep Enter for the default button.
LRESULT DialogCode(LPARAM message) {
  const auto* pending = reinterpret_cast<const MSG*>(message);
  const bool enter =
      pending != nullptr && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN;
  return DLGC_BUTTON | (enter ? DLGC_WANTMESSAGE : 0);
}

LRESULT CALLBACK ImageButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // The window owns its state from here to WM_NCDESTROY.
    SetWindowLongPtrW(button, 0,
                      reinterpret_cast<LONG_PTR>(std::make_unique<ButtonState>().release()));
    return DefWindowProcW(button, message, wParam, lParam);
  }
  ButtonState* state = reinterpret_cast<ButtonState*>(GetWindowLongPtrW(button, 0));
  if (state == nullptr) return DefWindowProcW(button, message, wParam, lParam);
  // The system sends a disabled window no input; input sent to it anyway changes nothing.
  const bool input = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
                     (message >= WM_KEYFIRST && message <= WM_KEYLAST);
  if (input && !IsWindowEnabled(button)) return 0;
  const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_NCDESTROY: {
      const std::unique_ptr<ButtonState> owned(state);
      SetWindowLongPtrW(button, 0, 0);
      break;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(button, &paint);
      PaintButton(button, dc);
      EndPaint(button, &paint);
      return 0;
    }
    case WM_PRINTCLIENT: PaintButton(button, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(button, *state, at); return 0;
    case WM_MOUSELEAVE: OnMouseLeave(button, *state); return 0;
    case WM_LBUTTONDOWN: OnLeftButtonDown(button, *state); return 0;
    case WM_LBUTTONUP: OnLeftButtonUp(button, *state, at); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != button && state->mouseDown) CancelPress(button, *state);
      return 0;
    case WM_KEYDOWN: OnKeyDown(button, *state, wParam, lParam); return 0;
    case WM_KEYUP: OnKeyUp(button, *state, wParam); return 0;
    case WM_KILLFOCUS: CancelPress(button, *state); return 0;
    case WM_SETFOCUS: Redraw(button); return 0;
    case WM_UPDATEUISTATE: {
      const LRESULT result = DefWindowProcW(button, message, wParam, lParam);
      Redraw(button);
      return result;
    }
    case WM_ENABLE:
      if (!wParam) state->pointerInside = false;
      CancelPress(button, *state);
      return 0;
    case WM_GETDLGCODE: return DialogCode(lParam);
    case BM_CLICK: Click(button); return 0;
    case WM_SETFONT:
      state->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) Redraw(button);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->font);
    case WM_GETOBJECT: return AnswerButtonObjectRequest(button, wParam, lParam);
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(button, message, wParam, lParam);
      Redraw(button);
      return result;
    }
  }
  return DefWindowProcW(button, message, wParam, lParam);
}

ATOM ImageButtonAtom() {
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = ImageButtonProc;
    windowClass.cbWndExtra = sizeof(ButtonState*);
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kImageButtonClass;
    return RegisterClassExW(&windowClass);
  }();
  return atom;
}

}  // namespace

void RegisterImageButtonClass() { ImageButtonAtom(); }

void SetImageButtonFace(HWND button, FaceState face, std::vector<uint8_t> bmpBytes) {
  ButtonState* state = StateOf(button);
  if (state == nullptr) return;
  DecodedFace decoded = Decode(bmpBytes);
  const size_t index = IndexOf(face);
  state->bytes[index] = decoded.bitmap != nullptr ? std::move(bmpBytes) : std::vector<uint8_t>();
  state->faces[index] = std::move(decoded);
  if (face == FaceState::Normal)
    state->greyFace = Greyed(state->faces[index], state->transparentColour);
  Redraw(button);
}

std::vector<uint8_t> ImageButtonFace(HWND button, FaceState face) {
  const ButtonState* state = StateOf(button);
  return state != nullptr ? state->bytes[IndexOf(face)] : std::vector<uint8_t>();
}

FaceState ImageButtonCurrentFace(HWND button) {
  const ButtonState* state = StateOf(button);
  return state != nullptr ? CurrentFace(button, *state) : FaceState::Normal;
}

void SetImageButtonSystemColours(HWND button, bool on) {
  ButtonState* state = StateOf(button);
  if (state == nullptr) return;
  state->systemColours = on;
  Redraw(button);
}

ColourRef ImageButtonTransparentColour(HWND button) {
  const ButtonState* state = StateOf(button);
  return state != nullptr ? state->transparentColour : kTransparentColour;
}
