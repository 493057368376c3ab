#pragma once

// A button drawn from three BMP face images (normal, hover, pressed), whose pixels of the
// transparent colour show the panel behind. Hover is tracked with TrackMouseEvent, the pressed
// face shows from button-down, and a release inside the button clicks it: the parent receives
// WM_COMMAND with BN_CLICKED and the button's control ID. Disabled, it shows its normal face in
// grey and delivers no click. In high contrast it shows no face but the system's colours. Without
// faces it draws a plain button with its window text. It takes
// the focus, shows it with a dotted frame once the keyboard was used, and clicks on Space and
// Enter.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/button_faces.h"

// The window class of the image buttons; create them as WS_CHILD | WS_VISIBLE | WS_TABSTOP.
inline constexpr wchar_t kImageButtonClass[] = L"VelquistImageButton";

// Registers the window class once per process; later calls do nothing.
void RegisterImageButtonClass();

// Sets one face from a BMP byte image; an empty or undecodable image leaves that face empty.
void SetImageButtonFace(HWND button, FaceState face, std::vector<uint8_t> bmpBytes);
// The BMP byte image of one face, empty when it has none.
std::vector<uint8_t> ImageButtonFace(HWND button, FaceState face);
// The face the button shows in its current state (hover, pressed or normal).
FaceState ImageButtonCurrentFace(HWND button);
// In the system's colours (high contrast): no face, the caption in the button-text colour on the
// button-face colour, the highlight pair while hovered or pressed, grey text while disabled, and a
// frame; `on` false shows the faces again.
void SetImageButtonSystemColours(HWND button, bool on);
// The colour whose pixels are see-through: kTransparentColour, as for every image button.
ColourRef ImageButtonTransparentColour(HWND button);
