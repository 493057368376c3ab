// The painted button faces: the tint's arithmetic, the caption's place, the see-through corners,
// which face a state name sets, the nine faces after start-up, and the button showing them.

#include <QFrame>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "tests/ui/qt/test_main.h"
#include "tests/ui/qt/window_fixture.h"
#include "ui/qt/button_face.h"
#include "ui/qt/image_button.h"

class ButtonFaceTest : public QObject {
  Q_OBJECT
 private slots:
  void tintBlendsFillOverBaseAndEmptyCaptionDrawsNothing_data();
  void tintBlendsFillOverBaseAndEmptyCaptionDrawsNothing();
  void cornersStayTransparentUnderGlyphs_data();
  void cornersStayTransparentUnderGlyphs();
  void paintedFaceIsCutFromTheButtonsBlockOfTheBackground();
  void otherStateNamesSetNothing_data();
  void otherStateNamesSetNothing();
  void startUpPaintsAllNineFaces_data();
  void startUpPaintsAllNineFaces();
  void hoverCaptionMovesUpLeftAndPressedRight_data();
  void hoverCaptionMovesUpLeftAndPressedRight();
  void buttonShowsItsStatesFaceWithSeeThroughCorners();
  void captionsStayFourPixelsInsideTheirFaces_data();
  void captionsStayFourPixelsInsideTheirFaces();
};

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);

QImage Plain(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

QImage Decoded(const ImageButton& button, ImageButton::Face face) {
  return QImage::fromData(button.FaceImage(face), "BMP");
}

QList<QPoint> Corners(QSize size) {
  const int right = size.width() - 1;
  const int bottom = size.height() - 1;
  return {{0, 0}, {0, bottom}, {right, 0}, {right, bottom}};
}

int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// Where a face's caption starts: the top-left of the pixels nearer the caption's colour (the one
// farthest from the tint) than the tint (taken away from the caption, at (1, 1)).
QPoint CaptionStart(const QImage& face) {
  const QRgb tint = face.pixel(1, 1);
  QRgb caption = tint;
  for (int y = 1; y < face.height() - 1; ++y)
    for (int x = 1; x < face.width() - 1; ++x)
      if (Distance(face.pixel(x, y), tint) > Distance(caption, tint)) caption = face.pixel(x, y);
  QPoint start(face.width(), face.height());
  for (int y = 1; y < face.height() - 1; ++y) {
    for (int x = 1; x < face.width() - 1; ++x) {
      if (Distance(face.pixel(x, y), caption) >= Distance(face.pixel(x, y), tint)) continue;
      start.setX(std::min(start.x(), x));
      start.setY(std::min(start.y(), y));
    }
  }
  return start;
}

ImageButton* ButtonNamed(MainWindow& window, const QString& name) {
  return window.findChild<ImageButton*>(name);
}

}  // namespace

void ButtonFaceTest::tintBlendsFillOverBaseAndEmptyCaptionDrawsNothing_data() {
  QTest::addColumn<QRgb>("base");
  QTest::addColumn<int>("alpha");
  QTest::addColumn<QRgb>("expected");
  const QRgb black = qRgb(0, 0, 0);
  const QRgb blue = qRgb(10, 120, 200);
  QTest::newRow("orange at 100 over black") << black << 100 << qRgb(100, 50, 0);
  QTest::newRow("orange at 200 over black") << black << 200 << qRgb(200, 100, 0);
  QTest::newRow("orange at 230 over black") << black << 230 << qRgb(230, 115, 0);
  QTest::newRow("alpha 0 leaves the base") << blue << 0 << blue;
  QTest::newRow("alpha 255 is the plain fill") << blue << 255 << ToQRgb(kOrange);
}

void ButtonFaceTest::tintBlendsFillOverBaseAndEmptyCaptionDrawsNothing() {
  QFETCH(QRgb, base);
  QFETCH(int, alpha);
  QFETCH(QRgb, expected);
  const QImage face = ComposeButtonFace(Plain({100, 32}, base), kOrange, alpha, QString(),
                                        Rgb(0, 255, 255), 37, 11, kMagenta);
  QCOMPARE(face.size(), QSize(100, 32));
  const QList<QPoint> corners = Corners(face.size());
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      if (corners.contains(QPoint(x, y))) continue;
      QVERIFY2(Distance(face.pixel(x, y), expected) <= 3,
               qPrintable(QStringLiteral("pixel (%1, %2) is %3, not about %4")
                              .arg(x)
                              .arg(y)
                              .arg(face.pixel(x, y) & 0xFFFFFF, 6, 16)
                              .arg(expected & 0xFFFFFF, 6, 16)));
    }
  }
}

void ButtonFaceTest::cornersStayTransparentUnderGlyphs_data() {
  QTest::addColumn<int>("corner");
  QTest::newRow("top left") << 0;
  QTest::newRow("bottom left") << 1;
  QTest::newRow("top right") << 2;
  QTest::newRow("bottom right") << 3;
}

void ButtonFaceTest::cornersStayTransparentUnderGlyphs() {
  QFETCH(int, corner);
  const QImage black = Plain({100, 32}, qRgb(0, 0, 0));
  const ColourRef white = Rgb(255, 255, 255);
  const QString caption = QStringLiteral("选择文件夹");
  const QPoint at(20, 8);
  // Finds a pixel that a glyph covers fully, then moves the caption so that it lands on the corner.
  const QImage reference =
      ComposeButtonFace(black, kOrange, 0, caption, white, at.x(), at.y(), kMagenta);
  QPoint glyph(-1, -1);
  for (int y = 1; y < 31 && glyph.x() < 0; ++y)
    for (int x = 1; x < 99 && glyph.x() < 0; ++x)
      if ((reference.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) glyph = QPoint(x, y);
  QVERIFY(glyph.x() >= 0);

  const QPoint target = Corners(black.size())[corner];
  const QPoint moved = at + target - glyph;
  const QImage face =
      ComposeButtonFace(black, kOrange, 0, caption, white, moved.x(), moved.y(), kMagenta);
  for (QPoint point : Corners(face.size()))
    QCOMPARE(face.pixel(point) & 0xFFFFFF, kMagenta & 0xFFFFFF);
  // The same caption over a wider face shows the glyph where the corner was.
  const QImage wider = ComposeButtonFace(Plain({102, 34}, qRgb(0, 0, 0)), kOrange, 0, caption,
                                         white, moved.x() + 1, moved.y() + 1, kMagenta);
  QCOMPARE(wider.pixel(target + QPoint(1, 1)) & 0xFFFFFF, QRgb(0xFFFFFF));
}

void ButtonFaceTest::paintedFaceIsCutFromTheButtonsBlockOfTheBackground() {
  QWidget container;
  ImageButton button(&container);
  button.setGeometry(30, 7, 100, 32);
  // A white picture with a black block where the button stands in its container.
  faceBackground.picture = Plain({200, 60}, qRgb(255, 255, 255));
  for (int y = 7; y < 39; ++y)
    for (int x = 30; x < 130; ++x) faceBackground.picture.setPixel(x, y, qRgb(0, 0, 0));

  PaintButtonFace(button, kOrange, 100, "", Rgb(0, 255, 255), 37, 11, "按下");
  ReleaseFaceBackground();

  QVERIFY(button.FaceImage(ImageButton::Face::Normal).isEmpty());
  QVERIFY(button.FaceImage(ImageButton::Face::Hover).isEmpty());
  const QImage face = Decoded(button, ImageButton::Face::Pressed);
  QCOMPARE(face.size(), QSize(100, 32));
  const QList<QPoint> corners = Corners(face.size());
  for (QPoint point : corners) QCOMPARE(face.pixel(point) & 0xFFFFFF, kMagenta & 0xFFFFFF);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 100; ++x)
      if (!corners.contains(QPoint(x, y)))
        QVERIFY(Distance(face.pixel(x, y), qRgb(100, 50, 0)) <= 3);
}

void ButtonFaceTest::otherStateNamesSetNothing_data() {
  QTest::addColumn<QByteArray>("stateName");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("english") << QByteArray("normal");
  QTest::newRow("trailing space") << QByteArray("正常 ");
  QTest::newRow("first character only") << QByteArray("点");
  QTest::newRow("trailing NUL") << QByteArray("按下\0", 7);
  QTest::newRow("GBK bytes of the name") << QByteArray("\xD5\xFD\xB3\xA3");
}

void ButtonFaceTest::otherStateNamesSetNothing() {
  QFETCH(QByteArray, stateName);
  ImageButton button;
  button.resize(100, 32);
  const QByteArray before[] = {"normal face", "hover face", "pressed face"};
  const ImageButton::Face faces[] = {ImageButton::Face::Normal, ImageButton::Face::Hover,
                                     ImageButton::Face::Pressed};
  for (int i = 0; i < 3; ++i) button.SetFaceImage(faces[i], before[i]);
  faceBackground.picture = Plain({100, 32}, qRgb(0, 0, 0));

  PaintButtonFace(button, kOrange, 200, "开始", Rgb(0, 255, 255), 36, 10, stateName.toStdString());
  ReleaseFaceBackground();

  for (int i = 0; i < 3; ++i) QCOMPARE(button.FaceImage(faces[i]), before[i]);
}

void ButtonFaceTest::startUpPaintsAllNineFaces_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<ImageButton::Face>("face");
  for (const char* button : {"图形按钮选择", "图形按钮开始", "图形按钮停止"}) {
    for (const auto& [state, face] : {std::pair{"normal", ImageButton::Face::Normal},
                                      std::pair{"hover", ImageButton::Face::Hover},
                                      std::pair{"pressed", ImageButton::Face::Pressed}}) {
      QTest::addRow("%s %s", button, state) << QString::fromUtf8(button) << face;
    }
  }
}

void ButtonFaceTest::startUpPaintsAllNineFaces() {
  QFETCH(QString, button);
  QFETCH(ImageButton::Face, face);
  OpenWindow window;
  const QByteArray bytes = ButtonNamed(*window, button)->FaceImage(face);
  QVERIFY(bytes.startsWith("BM"));
  const QImage image = QImage::fromData(bytes, "BMP");
  QCOMPARE(image.size(), QSize(100, 32));
  for (QPoint point : Corners(image.size()))
    QCOMPARE(image.pixel(point) & 0xFFFFFF, kMagenta & 0xFFFFFF);
}

void ButtonFaceTest::hoverCaptionMovesUpLeftAndPressedRight_data() {
  QTest::addColumn<QString>("button");
  QTest::newRow("select") << QStringLiteral("图形按钮选择");
  QTest::newRow("start") << QStringLiteral("图形按钮开始");
  QTest::newRow("stop") << QStringLiteral("图形按钮停止");
}

void ButtonFaceTest::hoverCaptionMovesUpLeftAndPressedRight() {
  QFETCH(QString, button);
  OpenWindow window;
  const ImageButton& faces = *ButtonNamed(*window, button);
  const QPoint normal = CaptionStart(Decoded(faces, ImageButton::Face::Normal));
  QVERIFY(normal.x() < 100);
  QCOMPARE(CaptionStart(Decoded(faces, ImageButton::Face::Hover)), normal + QPoint(-1, -1));
  QCOMPARE(CaptionStart(Decoded(faces, ImageButton::Face::Pressed)), normal + QPoint(1, 0));
}

void ButtonFaceTest::buttonShowsItsStatesFaceWithSeeThroughCorners() {
  OpenWindow window;
  // A container colour that no face holds, to tell the corners apart.
  const QRgb containerColour = qRgb(10, 20, 30);
  QPalette palette = window->外形框1->palette();
  palette.setColor(QPalette::Window, containerColour);
  window->外形框1->setPalette(palette);
  window->外形框1->setAutoFillBackground(true);
  ImageButton* button = window->图形按钮停止;

  const auto checkShows = [&](ImageButton::Face face) {
    const QImage expected = Decoded(*button, face);
    const QImage shown =
        window->grab(QRect(button->mapTo(&*window, QPoint(0, 0)), button->size())).toImage();
    const QList<QPoint> corners = Corners(expected.size());
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) {
        const QRgb want = corners.contains(QPoint(x, y)) ? containerColour : expected.pixel(x, y);
        if ((shown.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF)) return false;
      }
    }
    return true;
  };
  const QPoint centre = button->rect().center();
  QVERIFY(checkShows(ImageButton::Face::Normal));
  QTest::mouseMove(button, centre);
  QVERIFY(button->underMouse());
  QVERIFY(checkShows(ImageButton::Face::Hover));
  QTest::mousePress(button, Qt::LeftButton, {}, centre);
  QVERIFY(checkShows(ImageButton::Face::Pressed));
  QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
  QVERIFY(checkShows(ImageButton::Face::Hover));
}

void ButtonFaceTest::captionsStayFourPixelsInsideTheirFaces_data() {
  QTest::addColumn<int>("faceRow");
  QTest::addColumn<qreal>("ratio");
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    for (size_t row = 0; row < kButtonFaces.size(); ++row) {
      const ButtonFaceRow& face = kButtonFaces[row];
      QTest::addRow("%s %s at %d %%", face.caption, face.stateName, qRound(ratio * 100))
          << int(row) << ratio;
    }
  }
}

// Every pixel the caption changes, its glyphs' soft edges included, lies at least 4 face pixels
// inside the face's edges, on a screen of each common scaling.
void ButtonFaceTest::captionsStayFourPixelsInsideTheirFaces() {
  QFETCH(int, faceRow);
  QFETCH(qreal, ratio);
  const ButtonFaceRow& row = kButtonFaces[faceRow];
  QImage base(QSize(100, 32) * ratio, QImage::Format_RGB32);
  base.setDevicePixelRatio(ratio);
  base.fill(Qt::black);
  const QImage face =
      ComposeButtonFace(base, row.fillColour, row.alpha, QString::fromUtf8(row.caption),
                        row.captionColour, row.captionX, row.captionY, kMagenta);
  const QImage tintOnly =
      ComposeButtonFace(base, row.fillColour, row.alpha, QString(), row.captionColour, row.captionX,
                        row.captionY, kMagenta);

  QRect caption;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width(); ++x)
      if (face.pixel(x, y) != tintOnly.pixel(x, y)) caption |= QRect(x, y, 1, 1);
  QVERIFY(!caption.isEmpty());
  const int margin = qCeil(4 * ratio);
  QVERIFY2(caption.left() >= margin && caption.top() >= margin &&
               face.width() - 1 - caption.right() >= margin &&
               face.height() - 1 - caption.bottom() >= margin,
           qPrintable(QStringLiteral("caption spans device pixels (%1, %2) to (%3, %4) of %5 × %6")
                          .arg(caption.left())
                          .arg(caption.top())
                          .arg(caption.right())
                          .arg(caption.bottom())
                          .arg(face.width())
                          .arg(face.height())));
}

VELQUIST_QT_TEST_MAIN(ButtonFaceTest)

#include "button_face_test.moc"
