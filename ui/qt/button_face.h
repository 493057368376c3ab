#pragma once

// The painted faces of the image buttons: a block of the window's background, a translucent
// tint, a caption and see-through corners, composed once at start-up.

#include <QImage>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <string>

#include "ui/button_faces.h"

class ImageButton;

inline QRgb ToQRgb(ColourRef colour) {
  return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

// The picture every face's base is cut from; held only while the faces are painted.
struct FaceBackground {
  QImage picture;
};
extern FaceBackground faceBackground;

// PaintButtonFace on one ImageButton, which need not belong to the window.
void PaintButtonFace(ImageButton& button, ColourRef fillColour, int32_t alpha,
                     const std::string& caption, ColourRef captionColour, int32_t captionX,
                     int32_t captionY, const std::string& stateName);
// The layers of a face over `base` (its size and device pixel ratio are the face's): `fillColour`
// at opacity `alpha` / 255, the caption's glyphs in the default GUI font with the text's top-left
// corner at (captionX, captionY), and the four corner pixels in `transparentColour`. Positions are
// in face pixels, which hold ratio × ratio device pixels each.
QImage ComposeButtonFace(const QImage& base, ColourRef fillColour, int32_t alpha,
                         const QString& caption, ColourRef captionColour, int32_t captionX,
                         int32_t captionY, QRgb transparentColour);
