#pragma once

// The painted faces of the three image buttons: which faces, in which order, and the arithmetic
// of their tint. Each window paints them with its own toolkit (PaintButtonFace below).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class ImageButtonId { 图形按钮选择, 图形按钮开始, 图形按钮停止 };
enum class FaceState { Normal, Hover, Pressed };

// A colour as the window layer passes it around: 0x00BBGGRR.
using ColourRef = uint32_t;

constexpr ColourRef Rgb(uint32_t red, uint32_t green, uint32_t blue) {
  return red | green << 8 | blue << 16;
}
constexpr uint32_t RedOf(ColourRef colour) { return colour & 0xFF; }
constexpr uint32_t GreenOf(ColourRef colour) { return colour >> 8 & 0xFF; }
constexpr uint32_t BlueOf(ColourRef colour) { return colour >> 16 & 0xFF; }

// Every image button's see-through colour: magenta.
inline constexpr ColourRef kTransparentColour = Rgb(255, 0, 255);

// One face request: the arguments of PaintButtonFace. Texts are UTF-8.
struct ButtonFaceRow {
  ImageButtonId button;
  const char* stateName;
  ColourRef fillColour;
  int32_t alpha;
  const char* caption;
  ColourRef captionColour;
  int32_t captionX;
  int32_t captionY;
};

inline constexpr ColourRef kPink = Rgb(255, 168, 255);
inline constexpr ColourRef kOrange = Rgb(255, 128, 0);
inline constexpr ColourRef kYellow = Rgb(255, 255, 0);
inline constexpr ColourRef kCyan = Rgb(0, 255, 255);

// The tint grows more opaque from normal to hover to pressed; the hover caption moves one pixel
// up and left, the pressed caption one pixel right. Each caption stands about in the middle of
// its face, so that even the long one keeps clear of the edges. Painted in this order at start-up.
// clang-format off
inline constexpr std::array<ButtonFaceRow, 9> kButtonFaces = {{
    {ImageButtonId::图形按钮选择, "正常", kPink, 100, "选择文件夹", kYellow, 20, 11},
    {ImageButtonId::图形按钮选择, "点燃", kPink, 200, "选择文件夹", kYellow, 19, 10},
    {ImageButtonId::图形按钮选择, "按下", kPink, 230, "选择文件夹", kYellow, 21, 11},
    {ImageButtonId::图形按钮开始, "正常", kOrange, 100, "开始", kCyan, 37, 11},
    {ImageButtonId::图形按钮开始, "点燃", kOrange, 200, "开始", kCyan, 36, 10},
    {ImageButtonId::图形按钮开始, "按下", kOrange, 230, "开始", kCyan, 38, 11},
    {ImageButtonId::图形按钮停止, "正常", kOrange, 100, "停止", kCyan, 37, 11},
    {ImageButtonId::图形按钮停止, "点燃", kOrange, 200, "停止", kCyan, 36, 10},
    {ImageButtonId::图形按钮停止, "按下", kOrange, 230, "停止", kCyan, 38, 11},
}};
// clang-format on

// The face a state name sets: "正常" normal, "点燃" hover, "按下" pressed, compared byte by
// byte; none for any other text.
std::optional<FaceState> FaceStateNamed(std::string_view stateName);

// One colour channel of the tint over the base: fill × alpha / 255 + base × (255 − alpha) / 255,
// rounded to the nearest whole number.
constexpr uint32_t BlendChannel(uint32_t fill, uint32_t base, uint32_t alpha) {
  return (fill * alpha + base * (255 - alpha) + 127) / 255;
}

// Each window defines these three. LoadFaceBackground takes the window's background picture (the
// one MainWindow); PaintButtonFace composes one face from the button's block of it, the tint, the
// caption in the default GUI font with its top-left corner at (captionX, captionY), and magenta
// corners, and sets it as the face `stateName` names (nothing for another name).
void LoadFaceBackground();
void PaintButtonFace(ImageButtonId button, ColourRef fillColour, int32_t alpha,
                     const std::string& caption, ColourRef captionColour, int32_t captionX,
                     int32_t captionY, const std::string& stateName);
void ReleaseFaceBackground();
