#pragma once

// The painted faces of the image buttons: a block of the window's background, a translucent
// tint, a caption and see-through corners, composed once at start-up.

#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <string>

class ImageButton;
class MainWindow;

// A colour as the window layer passes it around: 0x00BBGGRR.
using ColourRef = uint32_t;

constexpr ColourRef Rgb(uint32_t red, uint32_t green, uint32_t blue) {
  return red | green << 8 | blue << 16;
}

inline QRgb ToQRgb(ColourRef colour) {
  return qRgb(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

// The picture every face's base is cut from; held only while the faces are painted.
struct FaceBackground {
  QImage picture;
};
extern FaceBackground faceBackground;

void LoadFaceBackground(MainWindow& window);
// Composes one face from the button's block of the background and sets it as the button's
// normal ("正常"), hover ("点燃") or pressed ("按下") image; any other `stateName` sets nothing.
// `caption` and `stateName` are UTF-8.
void PaintButtonFace(ImageButton& button, ColourRef fillColour, int32_t alpha,
                     const std::string& caption, ColourRef captionColour, int32_t captionX,
                     int32_t captionY, const std::string& stateName);
void ReleaseFaceBackground();

// The layers of a face over `base` (its size is the face's): `fillColour` at opacity
// `alpha` / 255, the caption's glyphs in the default GUI font with the text's top-left corner
// at (captionX, captionY), and the four corner pixels in `transparentColour`.
QImage ComposeButtonFace(const QImage& base, ColourRef fillColour, int32_t alpha,
                         const QString& caption, ColourRef captionColour, int32_t captionX,
                         int32_t captionY, QRgb transparentColour);
