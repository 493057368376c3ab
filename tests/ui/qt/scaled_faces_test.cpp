// The button faces on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, set by CTest): painted
// at twice the pixels for the same 100 × 32 button, composed as at ratio 1, shown without being
// scaled, and painted anew when the window reaches a screen of another ratio.

#include <QApplication>
#include <QBuffer>
#include <QTest>
#include <cstdlib>
#include <utility>

#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/qt/button_face.h"
#include "ui/qt/image_button.h"

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr ColourRef kWhite = Rgb(255, 255, 255);

const std::pair<const char*, ImageButton::Face> kFaces[] = {
    {"normal", ImageButton::Face::Normal},
    {"hover", ImageButton::Face::Hover},
    {"pressed", ImageButton::Face::Pressed},
};

QImage Black(qreal ratio) {
  QImage image(QSize(100, 32) * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::black);
  return image;
}

// The bounding box of the caption's white glyphs over the dark tint, in device pixels; the edges
// of a glyph are only partly white.
QRect GlyphBox(const QImage& face) {
  QRect box;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x)
      if (qGray(face.pixel(x, y)) > 160) box |= QRect(x, y, 1, 1);
  return box;
}

bool Near(int a, int b, int slack) { return std::abs(a - b) <= slack; }

}  // namespace

class ScaledFacesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Without the ratio this program tests nothing.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
  }

  void startUpPaintsFacesAtTwiceThePixels_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<ImageButton::Face>("face");
    for (const char* button : {"图形按钮选择", "图形按钮开始", "图形按钮停止"})
      for (const auto& [state, face] : kFaces)
        QTest::addRow("%s %s", button, state) << QString::fromUtf8(button) << face;
  }

  void startUpPaintsFacesAtTwiceThePixels() {
    QFETCH(QString, button);
    QFETCH(ImageButton::Face, face);
    OpenWindow window;
    const ImageButton* shown = window->findChild<ImageButton*>(button);
    QVERIFY(shown != nullptr);
    QCOMPARE(shown->size(), QSize(100, 32));
    const QPixmap pixmap = shown->FacePixmap(face);
    QCOMPARE(pixmap.size(), QSize(200, 64));
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(100, 32));
    QCOMPARE(QImage::fromData(shown->FaceImage(face), "BMP").size(), QSize(200, 64));
  }

  // The same tint, corners and caption as at ratio 1, each face pixel now 2 × 2 device pixels.
  void composesAsAtRatioOne() {
    const QString caption = QStringLiteral("选择文件夹");
    const QImage single =
        ComposeButtonFace(Black(1), kOrange, 100, caption, kWhite, 37, 11, kMagenta);
    const QImage twice =
        ComposeButtonFace(Black(2), kOrange, 100, caption, kWhite, 37, 11, kMagenta);
    QCOMPARE(twice.size(), QSize(200, 64));
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    QCOMPARE(twice.pixel(4, 4), single.pixel(2, 2));

    for (const QPoint corner : {QPoint(0, 0), QPoint(198, 0), QPoint(0, 62), QPoint(198, 62)}) {
      for (const QPoint device : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        QCOMPARE(twice.pixel(corner + device) & 0xFFFFFF, kMagenta & 0xFFFFFF);
    }
    QCOMPARE(twice.pixel(2, 0), twice.pixel(4, 4));
    QCOMPARE(twice.pixel(0, 2), twice.pixel(4, 4));

    // The caption starts at twice its point and is about twice as large: drawn at the screen's
    // resolution, not enlarged afterwards.
    const QRect small = GlyphBox(single);
    const QRect large = GlyphBox(twice);
    QVERIFY(!small.isEmpty());
    QVERIFY2(Near(large.left(), 2 * small.left(), 2) && Near(large.top(), 2 * small.top(), 2),
             qPrintable(QStringLiteral("caption at (%1, %2), at ratio 1 at (%3, %4)")
                            .arg(large.left())
                            .arg(large.top())
                            .arg(small.left())
                            .arg(small.top())));
    QVERIFY(Near(large.width(), 2 * small.width(), 4));
    QVERIFY(Near(large.height(), 2 * small.height(), 4));
  }

  // Every device pixel of a face shows as it is, corners aside (the panel shows there).
  void buttonsShowTheirFacesUnscaled() {
    OpenWindow window;
    for (ImageButton* button : {window->图形按钮选择, window->图形按钮开始, window->图形按钮停止}) {
      const QImage face = button->FacePixmap(ImageButton::Face::Normal).toImage();
      const QImage grabbed =
          window->grab(QRect(button->mapTo(&*window, QPoint(0, 0)), button->size()))
              .toImage()
              .convertToFormat(QImage::Format_ARGB32);
      QCOMPARE(grabbed.size(), QSize(200, 64));
      int differing = 0;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 200; ++x)
          if (qAlpha(face.pixel(x, y)) != 0 && face.pixel(x, y) != grabbed.pixel(x, y)) ++differing;
      QCOMPARE(differing, 0);
    }
  }

  // A screen change with faces of another ratio paints the nine faces anew at the window's.
  void screenChangePaintsFacesAtTheNewRatio() {
    OpenWindow window;
    const QByteArray painted = window->图形按钮开始->FaceImage(ImageButton::Face::Hover);
    QImage small(100, 32, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "BMP");
    for (ImageButton* button : {window->图形按钮选择, window->图形按钮开始, window->图形按钮停止}) {
      for (const auto& [state, face] : kFaces) button->SetFaceImage(face, bytes, 1);
    }

    QEvent screenChange(QEvent::ScreenChangeInternal);
    QApplication::sendEvent(&*window, &screenChange);
    for (ImageButton* button : {window->图形按钮选择, window->图形按钮开始, window->图形按钮停止}) {
      for (const auto& [state, face] : kFaces) {
        QCOMPARE(button->FacePixmap(face).size(), QSize(200, 64));
        QCOMPARE(button->FacePixmap(face).devicePixelRatio(), 2.0);
      }
    }
    QCOMPARE(window->图形按钮开始->FaceImage(ImageButton::Face::Hover), painted);
  }
};

VELQUIST_QT_TEST_MAIN(ScaledFacesTest)

#include "scaled_faces_test.moc"
