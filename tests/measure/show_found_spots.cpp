// Shows heliopos-measure as the README's picture of Find spots has it: a synthetic
// white-light photograph for 2026-12-16 09:30 UT with five spots, the disc found on it,
// the spots found with their areas in the table and the mask over the image. The window
// stays open for the given number of seconds, for a screenshot of the display.
//
//   show_found_spots FOLDER SECONDS

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "SyntheticDrawing.h"
#include "computation/ArithmeticMode.h"
#include "measure/qt/MainWindow.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"

using namespace heliopos;
using namespace heliopos::measure;
using namespace heliopos::measure::testing;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetArithmeticMode();
  if (argc != 3) return 2;
  const char* time = "2026-12-16 09:30";
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(time));
  TSyntheticSun photograph;
  photograph.width = 1000;
  photograph.height = 1000;
  photograph.disc = {500, 500, 440, 0, false};
  photograph.P = sun.P;
  photograph.B0 = sun.B0;
  photograph.photograph = true;
  photograph.spots = {{"", 14, -30, 0.03}, {"", 10, -22, 0.012}, {"", -18, 25, 0.025},
                      {"", -8, 55, 0.015}, {"", 22, 10, 0.01}};
  const QString image = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("photograph.png"));
  if (!DrawSyntheticSun(photograph).save(image)) return 1;

  TMainWindow window;
  window.resize(1280, 860);
  window.show();
  if (!window.OpenImage(image)) return 1;
  window.Session().SetTime(time);
  window.Session().SetConditions({2, "good", "LUMA", std::nullopt});
  window.findChild<QPushButton*>("findDisc")->click();
  if (!window.FindSpotsWith(TSpotThresholds{})) return 1;
  QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QApplication::quit);
  return app.exec();
}
