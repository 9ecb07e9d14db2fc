// Writes the committed example of heliopos-measure: a synthetic pencil drawing of the Sun
// for 2026-12-16 09:30 UT (a 150 mm disc scanned at 240 dpi, the paper turned by 6 degrees),
// with three spots drawn where their heliographic positions project, and the measurement
// of it: limb points on the drawn outline, north from the drawn north-south line, the
// three spots at the centres of their umbrae.
//
//   make_example_drawing OUTPUT_FOLDER   -> example-drawing.png, example-drawing.tsv,
//                                           example-drawing.measure.json

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cmath>
#include <cstdio>

#include "SyntheticDrawing.h"
#include "computation/ArithmeticMode.h"
#include "measure/core/file/SessionFile.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"

using namespace heliopos;
using namespace heliopos::measure;

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  SetArithmeticMode();
  if (argc != 2) {
    std::fputs("usage: make_example_drawing OUTPUT_FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const char* time = "2026-12-16 09:30";
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(time));

  testing::TSyntheticSun drawing;
  drawing.width = 1600;
  drawing.height = 1800;
  drawing.disc = {800.5, 900.5, 708.66, 6.0, false};  // 150 mm at 240 dpi: 1417.3 px across
  drawing.P = sun.P;
  drawing.B0 = sun.B0;
  drawing.spots = {{"A", 14.0, -40.0, 0.025}, {"B", -9.0, 12.0, 0.035}, {"C", 22.0, 55.0, 0.02}};
  drawing.caption = QStringLiteral("2026-12-16  09:30 UT");
  const QString image = folder.filePath(QStringLiteral("example-drawing.png"));
  if (!DrawSyntheticSun(drawing).save(image)) {
    std::fprintf(stderr, "make_example_drawing: cannot write %s\n", qPrintable(image));
    return 1;
  }

  TSessionState session;
  TMeasurement& m = session.measurement;
  m.imageFile = QFile::encodeName(image).toStdString();
  for (double a = 10; a < 360; a += 45) {
    m.limbPoints.push_back({drawing.disc.centreX + drawing.disc.radius * std::cos(a * M_PI / 180),
                            drawing.disc.centreY + drawing.disc.radius * std::sin(a * M_PI / 180)});
  }
  m.orientationSource = TOrientationSource::NorthSouthLine;
  m.lineStart = testing::NorthSouthLinePoint(drawing, -1.0);
  m.lineEnd = testing::NorthSouthLinePoint(drawing, 1.0);
  m.timeText = time;
  m.drawingDiameterMm = 150;
  const std::vector<TImagePoint> pixels = testing::SpotPixels(drawing);
  for (std::size_t i = 0; i < pixels.size(); ++i) m.spots.push_back({drawing.spots[i].name, pixels[i]});
  session.grid.stepDegrees = 10;
  session.grid.carringtonLabels = true;
  try {
    SaveSession(QFile::encodeName(folder.filePath(QStringLiteral("example-drawing.tsv"))).toStdString(), session);
  } catch (const Exception& error) {
    std::fprintf(stderr, "make_example_drawing: %s\n", error.what());
    return 1;
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::printf("%s: b %.2f  CMD %.2f  at x %.2f y %.2f\n", drawing.spots[i].name.c_str(), drawing.spots[i].b,
                drawing.spots[i].cmd, pixels[i].x, pixels[i].y);
  }
  return 0;
}
