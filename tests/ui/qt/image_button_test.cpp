// The image button: faces from BMP byte images, magenta see-through, the face that fits the
// button's state.

#include <QBuffer>
#include <QImage>
#include <QTest>

#include "tests/ui/qt/test_main.h"
#include "ui/qt/image_button.h"

// Gives an ImageButton faces built in memory and reads back the pixels of its grabbed parent, so
// that a see-through pixel shows up as the parent's background. One test takes a button through
// its normal, pressed and disabled states; the other clicks a button that has no faces.
class ImageButtonTest : public QObject {
  Q_OBJECT
 private slots:
  void showsTheFaceOfItsStateWithMagentaSeeThrough();
  void withoutFacesItStillDeliversClicks();
};

namespace {

// A 100 × 32 face of one colour whose four corner pixels are magenta, as BMP bytes.
QByteArray Face(QRgb colour) {
  // This format carries no alpha, so the corners can become see-through only by their magenta
  // colour.
  QImage image(100, 32, QImage::Format_RGB32);
  image.fill(colour);
  for (QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 31), QPoint(99, 31)})
    image.setPixel(corner, qRgb(255, 0, 255));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

// Four clearly different colours, so that a single pixel tells which face, or the background, was
// painted.
const QRgb kNormal = qRgb(200, 40, 40);
const QRgb kHover = qRgb(40, 200, 40);
const QRgb kPressed = qRgb(40, 40, 200);
const QRgb kBackground = qRgb(10, 20, 30);

}  // namespace

void ImageButtonTest::showsTheFaceOfItsStateWithMagentaSeeThrough() {
  QWidget parent;
  parent.setAutoFillBackground(true);
  QPalette palette = parent.palette();
  palette.setColor(QPalette::Window, QColor(kBackground));
  parent.setPalette(palette);
  parent.resize(120, 50);
  ImageButton button(&parent);
  button.setGeometry(10, 10, 100, 32);
  button.SetFaceImage(ImageButton::Face::Normal, Face(kNormal));
  button.SetFaceImage(ImageButton::Face::Hover, Face(kHover));
  button.SetFaceImage(ImageButton::Face::Pressed, Face(kPressed));
  parent.show();
  QVERIFY(QTest::qWaitForWindowExposed(&parent));

  // Grabbing the parent paints the button over it. mapTo shifts the point by the button's
  // position, (0, 0) becoming (10, 10), and the mask drops the alpha byte so that only the colour
  // is compared.
  const auto pixelAt = [&](QPoint point) {
    return parent.grab().toImage().pixel(button.mapTo(&parent, point)) & 0xFFFFFF;
  };
  QCOMPARE(button.CurrentFace(), ImageButton::Face::Normal);
  QCOMPARE(pixelAt({50, 16}), kNormal & 0xFFFFFF);
  QCOMPARE(pixelAt({0, 0}), kBackground & 0xFFFFFF);
  QCOMPARE(pixelAt({99, 31}), kBackground & 0xFFFFFF);

  // Sets the pressed look directly, without a mouse event, so no click is involved.
  button.setDown(true);
  QCOMPARE(button.CurrentFace(), ImageButton::Face::Pressed);
  QCOMPARE(pixelAt({50, 16}), kPressed & 0xFFFFFF);
  button.setDown(false);

  // Disabled, it shows its normal face in grey, corners still see-through.
  button.setEnabled(false);
  // qGray weighs the channels as (11r + 16g + 5b) / 32; for (200, 40, 40) that is 3040 / 32 = 95,
  // so the centre must be (95, 95, 95).
  const int grey = qGray(kNormal);
  QCOMPARE(pixelAt({50, 16}), qRgb(grey, grey, grey) & 0xFFFFFF);
  QCOMPARE(pixelAt({0, 0}), kBackground & 0xFFFFFF);
}

void ImageButtonTest::withoutFacesItStillDeliversClicks() {
  ImageButton button;
  button.resize(100, 32);
  button.show();
  QVERIFY(QTest::qWaitForWindowExposed(&button));
  int clicks = 0;
  QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(clicks, 1);
  // The count must stay at 1: a disabled button ignores the second click.
  button.setEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(clicks, 1);
}

VELQUIST_QT_TEST_MAIN(ImageButtonTest)

#include "image_button_test.moc"
