// heliopos-measure's window offscreen: a synthetic drawing opened, the limb, the north-south
// line and the spots clicked through QTest on the view, the results checked against the
// positions the spots were drawn at, then saved and opened again in a new window.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTableWidget>
#include <QTranslator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/mount.h>
#include <unistd.h>

#include <cmath>
#include <memory>

#include "SyntheticDrawing.h"
#include "computation/ArithmeticMode.h"
#include "measure/core/present/Commands.h"
#include "measure/core/present/StatusLine.h"
#include "measure/core/session/Solution.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/present/GroupRows.h"
#include "measure/qt/CommandLine.h"
#include "measure/core/present/PanelFields.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/MeasureView.h"
#include "measure/qt/MonthReportDialog.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/qt/SpotTableWidget.h"
#include "measure/qt/Translated.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"

using namespace heliopos;
using namespace heliopos::measure;
using heliopos::measure::testing::TSyntheticSun;

namespace {
constexpr const char* kTime = "2026-12-16 10:00";
constexpr double kPi = 3.14159265358979323846;
}  // namespace

class TestMeasureWindow : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void clickSaveReopen_data();
  void clickSaveReopen();
  void dragAndDeleteSpots();
  void czechFollowsTheLocale();
  void czechPanelHasOneSeparatorAndCzechLetters();
  void findDiscOnAPhotograph();
  void findSpotsOnAPhotograph();
  void theHeaderPlacesTheDiscAndNorth();
  void findSpotsRefusesAnEuvImageByName();
  void undoAndRedoEveryEdit();
  void unsavedWorkIsAskedAbout();
  void aMeasurementMovesWithItsFolder();
  void theTimeFieldTakesWhatObserversType();
  void theTemplateDialogOffersOnlyWhatTheTemplateTakes();
  void aFullDiskNeverLosesTheSavedMeasurement();
  void theObserversDayInTheWindow();
  void aMonthOfSavedDaysBecomesTheAavsoFile();
  void theMenusAndToolBarAreTheCoresCommands();
  void theViewMenuZooms_data();
  void theViewMenuZooms();
  void theListsShowTheAreasAndTheTracks();

private:
  // Every modal box is closed and its text kept, so an unexpected one fails the test
  // instead of hanging it.
  void WatchModalBoxes();
  QStringList boxes_;
  QTimer watchdog_;
  QTemporaryDir folder_;
};

void TestMeasureWindow::initTestCase() {
  SetArithmeticMode();
  QVERIFY(folder_.isValid());
  connect(&watchdog_, &QTimer::timeout, this, &TestMeasureWindow::WatchModalBoxes);
  watchdog_.start(50);
}

void TestMeasureWindow::WatchModalBoxes() {
  if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    boxes_ << box->text();
    box->reject();
  }
}

void TestMeasureWindow::init() { boxes_.clear(); }
void TestMeasureWindow::cleanup() { QCOMPARE(boxes_, QStringList()); }

// Clicks the view at the image point, to the nearest screen pixel; returns the image
// point that pixel stands for.
static TImagePoint ClickAt(TMeasureView* view, TImagePoint point) {
  const QPoint screen = view->ImageToWidget(point).toPoint();
  QTest::mouseClick(view, Qt::LeftButton, {}, screen);
  return view->WidgetToImage(screen);
}

// The core's read-out parts as one English line, as the status bar shows them.
static QString Joined(const TSentence& parts) { return QString::fromStdString(EnglishText(parts)); }

static TSyntheticSun DrawingFor(double northAngle, bool mirrored) {
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(kTime));
  TSyntheticSun drawing;
  drawing.width = 1200;
  drawing.height = 1100;
  drawing.disc = {610.5, 540.25, 480, northAngle, mirrored};
  drawing.P = sun.P;
  drawing.B0 = sun.B0;
  drawing.spots = {{"1", 12, -35, 0.02}, {"2", -18, 20, 0.03}, {"3", 25, 50, 0.015}};
  drawing.caption = QString::fromLatin1(kTime);
  return drawing;
}

void TestMeasureWindow::clickSaveReopen_data() {
  QTest::addColumn<double>("northAngle");
  QTest::addColumn<bool>("mirrored");
  QTest::addColumn<bool>("northFromLine");
  QTest::newRow("north up, angle typed") << 0.0 << false << false;
  QTest::newRow("turned 30 degrees, mirrored, angle typed") << 30.0 << true << false;
  QTest::newRow("turned 200 degrees, north-south line clicked") << 200.0 << false << true;
}

void TestMeasureWindow::clickSaveReopen() {
  QFETCH(double, northAngle);
  QFETCH(bool, mirrored);
  QFETCH(bool, northFromLine);
  const TSyntheticSun drawing = DrawingFor(northAngle, mirrored);
  const QString imageName = folder_.filePath(QStringLiteral("drawing-%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
  QVERIFY(DrawSyntheticSun(drawing).save(imageName));

  TMainWindow window;
  window.resize(1400, 1000);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.OpenImage(imageName));
  TMeasureView* view = window.View();

  // The time and the orientation typed into the panel.
  auto* time = window.findChild<QLineEdit*>("time");
  QVERIFY(time);
  QTest::keyClicks(time, QString::fromLatin1(kTime));
  window.findChild<QCheckBox*>("mirrored")->setChecked(mirrored);
  if (northFromLine) {
    view->SetTool(TViewTool::NorthSouthLine);
    ClickAt(view, testing::NorthSouthLinePoint(drawing, -0.95));
    ClickAt(view, testing::NorthSouthLinePoint(drawing, 0.95));
    QCOMPARE(window.Measurement().orientationSource, TOrientationSource::NorthSouthLine);
    // A later change in the panel keeps the clicked line as the source.
    window.findChild<QCheckBox*>("mirrored")->setChecked(!mirrored);
    window.findChild<QCheckBox*>("mirrored")->setChecked(mirrored);
    QCOMPARE(window.Measurement().orientationSource, TOrientationSource::NorthSouthLine);
    // The read-only angle field shows the angle the line gives, as the Windows panel does,
    // and the typed angle stays what it was.
    const std::optional<double> lineNorth = window.Session().Solution().northAngle;
    QVERIFY(lineNorth.has_value());
    QVERIFY(std::abs(window.findChild<QDoubleSpinBox*>("northAngle")->value() - *lineNorth) < 0.006);
    QCOMPARE(window.Measurement().typedNorthAngle, 0.0);
  } else {
    auto* source = window.findChild<QComboBox*>("orientationSource");
    source->setCurrentIndex(2);
    window.findChild<QDoubleSpinBox*>("northAngle")->setValue(northAngle);
  }

  view->SetTool(TViewTool::Limb);
  for (double a = 5; a < 360; a += 60) {
    ClickAt(view, {drawing.disc.centreX + drawing.disc.radius * std::cos(a * kPi / 180),
                   drawing.disc.centreY + drawing.disc.radius * std::sin(a * kPi / 180)});
  }
  const auto fit = SolveMeasurement(window.Measurement()).fit;
  QVERIFY(fit.has_value());
  // A screen pixel is 1/zoom image pixels: the fit is as good as the clicks.
  const double pixel = 1.0 / view->Zoom();
  QVERIFY2(std::abs(fit->radius - drawing.disc.radius) < pixel, qPrintable(QString::number(fit->radius)));
  const auto north = SolveMeasurement(window.Measurement()).northAngle;
  QVERIFY(north.has_value());
  QVERIFY(std::abs(std::remainder(*north - northAngle, 360.0)) < 0.5);

  view->SetTool(TViewTool::Spot);
  const std::vector<TImagePoint> truth = testing::SpotPixels(drawing);
  std::vector<TImagePoint> clicked;
  for (TImagePoint point : truth) clicked.push_back(ClickAt(view, point));
  QCOMPARE(window.Measurement().spots.size(), truth.size());
  QCOMPARE(window.Table()->rowCount(), 3);
  const std::vector<TSpotResult> results = SolveMeasurement(window.Measurement()).results;
  for (std::size_t i = 0; i < truth.size(); ++i) {
    QCOMPARE(window.Measurement().spots[i].position.x, clicked[i].x);
    QCOMPARE(window.Measurement().spots[i].name, drawing.spots[i].name);
    QVERIFY2(results[i].ok, results[i].error.c_str());
    // Clicks to the nearest screen pixel, about 2 image pixels here: a few tenths of a degree.
    QVERIFY2(std::abs(results[i].b - drawing.spots[i].b) < 0.4, qPrintable(QString::number(results[i].b)));
    QVERIFY2(std::abs(results[i].CMD - drawing.spots[i].cmd) < 0.4, qPrintable(QString::number(results[i].CMD)));
    QCOMPARE(window.Table()->item(static_cast<int>(i), TSpotTableWidget::kB)->text(),
             QString::fromStdString(FixedNumberText(results[i].b, 2)));
  }

  // The status bar reads out the position under the cursor: the core's read-out, the
  // Windows window's too, with the drawing's grey there.
  const QPoint under = view->ImageToWidget(truth[0]).toPoint();
  QTest::mouseMove(view, under);
  const QString readOut = window.findChild<QLabel*>("cursorPosition")->text();
  const TImagePoint at = view->WidgetToImage(under);
  const double grey = qGray(view->Picture().pixel(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))));
  QCOMPARE(readOut, Joined(PointerReadout(window.Session().Solution(), window.Measurement(), at, grey)));
  QVERIFY2(readOut.contains(QStringLiteral("b %1°").arg(QString::fromStdString(FixedNumberText(results[0].b, 2)))),
           qPrintable(readOut));

  // The exports: the results as CSV, the image with the grid, the spots and the legend.
  const QString csv = folder_.filePath(QStringLiteral("results.csv"));
  QVERIFY(window.ExportCsvTo(csv));
  QFile csvFile(csv);
  QVERIFY(csvFile.open(QIODevice::ReadOnly));
  QCOMPARE(csvFile.readAll().toStdString(), ResultsCsvText(window.Measurement()));
  const QString png = folder_.filePath(QStringLiteral("annotated.png"));
  QVERIFY(window.ExportAnnotatedImageTo(png));
  const QImage annotated(png);
  QCOMPARE(annotated.size(), QSize(drawing.width, drawing.height));
  QVERIFY(annotated != view->Picture().convertToFormat(annotated.format()));
  // The legend's dark box lies in the top-left corner of the white paper.
  QVERIFY2(qGray(annotated.pixel(14, 14)) < 100, qPrintable(QString::number(qGray(annotated.pixel(14, 14)))));

  const QString table = folder_.filePath(QStringLiteral("measured.tsv"));
  QVERIFY(window.SaveMeasurementTo(table));
  QFile saved(table);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const std::string savedText = saved.readAll().toStdString();

  TMainWindow reopened;
  reopened.show();
  QVERIFY(reopened.OpenFile(table));
  QCOMPARE(SpotTableText(reopened.Measurement()), savedText);
  QCOMPARE(reopened.View()->Picture().size(), QSize(drawing.width, drawing.height));
  QCOMPARE(reopened.Table()->rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < TSpotTableWidget::kColumnCount; ++column) {
      QCOMPARE(reopened.Table()->item(row, column)->text(), window.Table()->item(row, column)->text());
    }
  }
  QCOMPARE(reopened.findChild<QLineEdit*>("time")->text(), QString::fromLatin1(kTime));
}

void TestMeasureWindow::dragAndDeleteSpots() {
  const TSyntheticSun drawing = DrawingFor(0, false);
  const QString imageName = folder_.filePath(QStringLiteral("drag.png"));
  QVERIFY(DrawSyntheticSun(drawing).save(imageName));
  TMainWindow window;
  window.resize(1200, 900);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.OpenImage(imageName));
  TMeasureView* view = window.View();
  view->SetTool(TViewTool::Spot);
  ClickAt(view, {500, 500});
  ClickAt(view, {700, 600});
  QCOMPARE(window.Measurement().spots.size(), std::size_t(2));
  QCOMPARE(window.Measurement().spots[1].name, std::string("2"));

  // Dragging the first spot moves it and adds none.
  const QPoint from = view->ImageToWidget({500, 500}).toPoint();
  const QPoint to = from + QPoint(30, 20);
  QTest::mousePress(view, Qt::LeftButton, {}, from);
  QTest::mouseMove(view, from + QPoint(10, 5));
  QTest::mouseMove(view, to);
  QTest::mouseRelease(view, Qt::LeftButton, {}, to);
  QCOMPARE(window.Measurement().spots.size(), std::size_t(2));
  const TImagePoint moved = view->WidgetToImage(to);
  QCOMPARE(window.Measurement().spots[0].position.x, moved.x);
  QCOMPARE(window.Measurement().spots[0].position.y, moved.y);
  QCOMPARE(view->SelectedSpot(), 0);

  // Delete removes the selected spot.
  QTest::keyClick(view, Qt::Key_Delete);
  QCOMPARE(window.Measurement().spots.size(), std::size_t(1));
  QCOMPARE(window.Measurement().spots[0].name, std::string("2"));
  QCOMPARE(window.Table()->rowCount(), 1);

  // Renaming in the table renames the spot.
  window.Table()->item(0, TSpotTableWidget::kName)->setText(QStringLiteral("AR 14001"));
  QCOMPARE(window.Measurement().spots[0].name, std::string("AR 14001"));

  // Scrolling zooms about the cursor: the image point under it stays put.
  const QPointF cursor(300, 200);
  const TImagePoint before = view->WidgetToImage(cursor);
  const double zoom = view->Zoom();
  QWheelEvent wheel(cursor, view->mapToGlobal(cursor), QPoint(), QPoint(0, 480), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  QVERIFY(std::abs(view->Zoom() - 2 * zoom) < 1e-12);
  const TImagePoint after = view->WidgetToImage(cursor);
  QVERIFY(std::abs(after.x - before.x) < 1e-9 && std::abs(after.y - before.y) < 1e-9);
}

void TestMeasureWindow::czechFollowsTheLocale() {
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  InstallTranslations(*QCoreApplication::instance());
  QLocale::setDefault(QLocale::c());
  TMainWindow window;
  const auto actions = window.findChildren<QAction*>();
  QStringList texts;
  for (const QAction* action : actions) texts << action->text();
  QVERIFY2(texts.contains(QStringLiteral("Skvrny")), qPrintable(texts.join(", ")));
  // The core's commands in Czech: the View menu, and the zoom on the status bar.
  QVERIFY2(texts.contains(QStringLiteral("&Přiblížit")) && texts.contains(QStringLiteral("&Skutečná velikost (1:1)")),
           qPrintable(texts.join(", ")));
  QVERIFY2(window.findChild<QLabel*>("zoomLevel")->text().startsWith(QStringLiteral("Zvětšení ")),
           qPrintable(window.findChild<QLabel*>("zoomLevel")->text()));
  QCOMPARE(window.Table()->horizontalHeaderItem(TSpotTableWidget::kName)->text(), QStringLiteral("Název"));
  // The day's texts, and the pointer tool's hint that comes from the core.
  QCOMPARE(window.findChild<QTabWidget*>("spotsAndGroups")->tabText(1), QStringLiteral("Skupiny"));
  QCOMPARE(window.findChild<QLabel*>("toolHint")->text(), QStringLiteral("Skvrny: klikněte na každou skvrnu"));
  QCOMPARE(TMainWindow::RefusalText(TMeasureError::ClassInvalid).left(21), QStringLiteral("Není to McIntoshova t"));
  // What the measurement says against a group's class, from observing/, in Czech too.
  window.Session().Edit([](TSessionState& state) {
    for (double a = 10; a < 360; a += 45) {
      state.measurement.limbPoints.push_back({500 + 400 * std::cos(a * kPi / 180), 500 + 400 * std::sin(a * kPi / 180)});
    }
    state.measurement.timeText = "2015-01-01 00:00";
    TSpot spot("1", {520, 480});
    spot.group = "1";
    spot.mcIntoshClass = "Bxo";
    state.measurement.spots = {spot};
  });
  QCOMPARE(window.GroupList()->rowCount(), 1);
  const QString classTip = window.GroupList()->item(0, 0)->toolTip();
  QVERIFY2(classTip.contains(QStringLiteral("B je bipolární třída, skupina má jedinou skvrnu")), qPrintable(classTip));
  window.Session().MarkSaved();
  // The other tests read the English texts.
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

void TestMeasureWindow::czechPanelHasOneSeparatorAndCzechLetters() {
  // The Czech window, its locale Czech while it lives: every number of the panel with a
  // decimal comma, the directions with the Czech letters (S sever, J jih, V východ, Z západ).
  QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
  InstallTranslations(*QCoreApplication::instance());
  {
    TMainWindow window;
    window.Session().Edit([](TSessionState& state) {
      for (double a = 10; a < 360; a += 45) {
        state.measurement.limbPoints.push_back(
            {500.25 + 400 * std::cos(a * kPi / 180), 500.5 + 400 * std::sin(a * kPi / 180)});
      }
      state.measurement.timeText = "2015-01-01 00:00";
      state.measurement.orientationSource = TOrientationSource::TypedAngle;
      state.measurement.typedNorthAngle = 12.5;
      TSpot north("1", {520, 300}), south("2", {480, 700});
      north.group = "1";
      south.group = "2";
      state.measurement.spots = {north, south};
    });
    const QRegularExpression point(QStringLiteral("\\d\\.\\d")), comma(QStringLiteral("\\d,\\d"));
    for (const char* name : {"fitLabel", "northLabel", "sunLabel"}) {
      const QString text = window.findChild<QLabel*>(name)->text();
      QVERIFY2(!point.match(text).hasMatch() && comma.match(text).hasMatch(), qPrintable(QString(name) + ": " + text));
    }
    QVERIFY(window.findChild<QLabel*>("fitLabel")->text().startsWith(QStringLiteral("Střed 500,")));
    const QString angle = window.findChild<QDoubleSpinBox*>("northAngle")->text();
    QVERIFY2(angle.startsWith(QStringLiteral("12,50")), qPrintable(angle));
    // The arrowed fields read what is typed through the core's reader, as the Windows
    // panel does: a point or a comma, and no rounding to the two decimals shown.
    auto* northAngle = window.findChild<QDoubleSpinBox*>("northAngle");
    for (const char* typed : {"12,345", "-7.125"}) {
      northAngle->selectAll();
      QTest::keyClicks(northAngle, QString::fromLatin1(typed));
      QTest::keyClick(northAngle, Qt::Key_Enter);
      QCOMPARE(window.Measurement().typedNorthAngle, *ReadField(TPanelField::NorthAngle, typed).value);
    }
    // P typed with a comma or a point is read alike; beyond its range it is not used.
    auto* P = window.findChild<QLineEdit*>("overrideP");
    P->setText(QStringLiteral("1,5"));
    QCOMPARE(window.Measurement().overrideP, std::optional<double>(1.5));
    P->setText(QStringLiteral("2.25"));
    QCOMPARE(window.Measurement().overrideP, std::optional<double>(2.25));
    P->setText(QStringLiteral("400"));
    QCOMPARE(window.Measurement().overrideP, std::optional<double>());
    QCOMPARE(P->text(), QStringLiteral("400"));  // left for the observer to correct
    // A value that comes from elsewhere (an opened file, an undo) is written with the
    // window's comma.
    window.Session().Edit([](TSessionState& state) { state.measurement.overrideP = 2.25; });
    QCOMPARE(P->text(), QStringLiteral("2,25"));
    // The day box's hemispheres and the compass round the disc: one set of letters.
    const QString day = window.findChild<QLabel*>("dayNumbers")->text();
    QVERIFY2(day.contains(QStringLiteral("S: g 1")) && day.contains(QStringLiteral("J: g 1")), qPrintable(day));
    QCOMPARE(CompassLetters(), (std::array<std::string, 4>{"S", "V", "J", "Z"}));
    window.Session().MarkSaved();
  }
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  QLocale::setDefault(QLocale::c());
  // The English window keeps N, E, S, W.
  QCOMPARE(CompassLetters(), (std::array<std::string, 4>{"N", "E", "S", "W"}));
}

void TestMeasureWindow::findDiscOnAPhotograph() {
  TSyntheticSun photograph = DrawingFor(0, false);
  photograph.photograph = true;
  const QString imageName = folder_.filePath(QStringLiteral("photograph.png"));
  QVERIFY(DrawSyntheticSun(photograph).save(imageName));
  TMainWindow window;
  window.show();
  QVERIFY(window.OpenImage(imageName));
  auto* findDisc = window.findChild<QPushButton*>("findDisc");
  QVERIFY(findDisc);
  QTest::mouseClick(findDisc, Qt::LeftButton);
  const auto fit = SolveMeasurement(window.Measurement()).fit;
  QVERIFY(fit.has_value());
  // The found disc is kept as the finder's circle, fitted from its edge points; no limb
  // points are made up on it.
  QVERIFY(window.Measurement().givenDisc.has_value());
  QCOMPARE(window.Measurement().givenDisc->origin, TDiscOrigin::Found);
  QVERIFY(window.Measurement().givenDisc->points > 100);
  QVERIFY(window.Measurement().limbPoints.empty());
  // The drawn disc, to the accuracy of its antialiased edge.
  QVERIFY2(std::abs(fit->centreX - photograph.disc.centreX) < 0.5, qPrintable(QString::number(fit->centreX)));
  QVERIFY2(std::abs(fit->centreY - photograph.disc.centreY) < 0.5, qPrintable(QString::number(fit->centreY)));
  QVERIFY2(std::abs(fit->radius - photograph.disc.radius) < 1.0, qPrintable(QString::number(fit->radius)));
}

void TestMeasureWindow::findSpotsOnAPhotograph() {
  TSyntheticSun photograph = DrawingFor(0, false);
  photograph.photograph = true;
  photograph.caption.clear();
  const QString imageName = folder_.filePath(QStringLiteral("spots.png"));
  QVERIFY(DrawSyntheticSun(photograph).save(imageName));
  TMainWindow window;
  window.show();
  QVERIFY(window.OpenImage(imageName));
  window.Session().SetTime(kTime);
  QVERIFY(!window.FindSpotsWith(TSpotThresholds{}));  // no disc yet: refused with a message
  QCOMPARE(boxes_.size(), 1);
  boxes_.clear();
  QTest::mouseClick(window.findChild<QPushButton*>("findDisc"), Qt::LeftButton);
  QVERIFY(window.FindSpotsWith(TSpotThresholds{}));
  QVERIFY(window.View()->HasSpotMask());
  const std::vector<TSpot>& spots = window.Measurement().spots;
  QCOMPARE(spots.size(), photograph.spots.size());
  // Each drawn spot found once, with an area shown in the table.
  const std::vector<TImagePoint> drawn = SpotPixels(photograph);
  for (const TImagePoint& at : drawn) {
    int matches = 0;
    for (std::size_t row = 0; row < spots.size(); ++row) {
      if (std::hypot(spots[row].position.x - at.x, spots[row].position.y - at.y) < 2.0) {
        ++matches;
        QVERIFY(spots[row].area && *spots[row].area > 0);
        QVERIFY(!window.Table()->item(static_cast<int>(row), TSpotTableWidget::kArea)->text().isEmpty());
      }
    }
    QCOMPARE(matches, 1);
  }
  // The day's panel counts the three spots far apart as three groups; the seeing chosen
  // there is the measurement's.
  QCOMPARE(window.findChild<QLabel*>("dayNumbers")->text().left(15), QStringLiteral("g 3  f 3  R 33 "));
  window.findChild<QComboBox*>("seeing")->setCurrentIndex(2);
  QCOMPARE(window.Measurement().conditions.seeing, std::optional<int>(2));
  // A spot clicked on the photograph takes its area from the same search; merging two
  // leaves one with both areas.
  const std::size_t found = spots.size();
  window.Session().AddSpot(drawn[0]);
  QVERIFY(window.Measurement().spots.back().area.has_value());
  window.Session().AddSpot({photograph.disc.centreX, photograph.disc.centreY - 100});  // quiet Sun
  QVERIFY(!window.Measurement().spots.back().area.has_value());
  // The spot clicked on the first drawn spot merges with the found one under it.
  const double clicked = *window.Measurement().spots[found].area;
  double under = 0;
  for (std::size_t row = 0; row < found; ++row) {
    if (std::hypot(spots[row].position.x - drawn[0].x, spots[row].position.y - drawn[0].y) < 2.0) under = *spots[row].area;
  }
  window.Session().SelectSpot(static_cast<int>(found));
  window.CommandAction(TCommandId::MergeSpots)->trigger();
  QCOMPARE(window.Measurement().spots.size(), found + 1);
  const int merged = window.Session().SelectedSpot();
  QVERIFY(merged >= 0);
  QCOMPARE(*window.Measurement().spots[static_cast<std::size_t>(merged)].area, clicked + under);
  // Saved: the table carries A for heliopos-cli.
  const QString table = folder_.filePath(QStringLiteral("spots.tsv"));
  QVERIFY(window.SaveMeasurementTo(table));
  QFile file(table);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readLine().trimmed(), QByteArray("name\ttime\tR\tVz\tQ\tP\tb0\tL0\tA\tseeing"));
}

void TestMeasureWindow::theHeaderPlacesTheDiscAndNorth() {
  TMainWindow window;
  window.show();
  QVERIFY(window.OpenImage(QStringLiteral(HELIOPOS_TEST_DATA "/sunpy/resampled_hmi.fits")));
  const TMeasurement& m = window.Measurement();
  QVERIFY(m.fromHeader.disc && m.fromHeader.north && m.fromHeader.time);
  QVERIFY(SolveMeasurement(m).fit.has_value());
  QVERIFY(window.findChild<QLabel*>("fitLabel")->text().contains(QStringLiteral("from the header")));
  QVERIFY(window.findChild<QLabel*>("northLabel")->text().contains(QStringLiteral("from the header")));
  QCOMPARE(window.findChild<QLabel*>("timeMessage")->text(), QStringLiteral("From the header"));
  // Typing the angle makes north the observer's.
  auto* angle = window.findChild<QDoubleSpinBox*>("northAngle");
  angle->setValue(angle->value() + 1.0);
  QVERIFY(!m.fromHeader.north);
  QVERIFY(!window.findChild<QLabel*>("northLabel")->text().contains(QStringLiteral("from the header")));
  QVERIFY(m.fromHeader.disc);
}

// An EUV image: its disc and north from the header as on any image; Find spots says which
// channel it is, in English and in Czech, and finds nothing.
void TestMeasureWindow::findSpotsRefusesAnEuvImageByName() {
  for (const bool czech : {false, true}) {
    if (czech) {
      QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
      InstallTranslations(*QCoreApplication::instance());
    }
    TMainWindow window;
    window.show();
    QVERIFY(window.OpenImage(QStringLiteral(HELIOPOS_TEST_DATA "/sunpy/aia_171_level1.fits")));
    const TMeasurement& m = window.Measurement();
    QVERIFY(m.fromHeader.disc && m.fromHeader.north);
    QVERIFY(SolveMeasurement(m).fit.has_value());
    QVERIFY(!window.FindSpotsWith(TSpotThresholds{}));
    QCOMPARE(boxes_.size(), 1);
    const QString expected =
        czech ? QStringLiteral("Hledání skvrn čte jen snímky v bílém světle a v kontinuu; tento snímek je v EUV 171 Å "
                               "(WAVELNTH = 171, WAVEUNIT = angstrom; SDO/AIA). Disk, síť a sever na něm fungují jako "
                               "na každém snímku.")
              : QStringLiteral("Find spots reads white-light and continuum images only; this image is in EUV 171 Å "
                               "(WAVELNTH = 171, WAVEUNIT = angstrom; SDO/AIA). The disc, the grid and north work on "
                               "it as on any image.");
    QCOMPARE(boxes_.first(), expected);
    boxes_.clear();
    QVERIFY(m.spots.empty());
    QVERIFY(!window.View()->HasSpotMask());
    window.Session().MarkSaved();
  }
  QLocale::setDefault(QLocale::c());
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

void TestMeasureWindow::undoAndRedoEveryEdit() {
  const QString imageName = folder_.filePath(QStringLiteral("undo.png"));
  QVERIFY(DrawSyntheticSun(DrawingFor(0, false)).save(imageName));
  TMainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.OpenImage(imageName));
  QVERIFY(!window.isWindowModified());
  TMeasureView* view = window.View();
  view->SetTool(TViewTool::Spot);
  ClickAt(view, {500, 500});
  ClickAt(view, {700, 600});
  // A new spot selects its own row, not the row selected before.
  QCOMPARE(window.Table()->currentRow(), 1);
  auto* time = window.findChild<QLineEdit*>("time");
  QTest::keyClicks(time, QStringLiteral("2013-04-01 08:15"));
  QVERIFY(window.isWindowModified());
  QAction* undo = window.CommandAction(TCommandId::Undo);
  QAction* redo = window.CommandAction(TCommandId::Redo);
  QVERIFY(undo && redo);
  undo->trigger();  // the time typed, as one step: the field follows
  QCOMPARE(time->text(), QString());
  undo->trigger();  // the second spot
  QCOMPARE(window.Measurement().spots.size(), std::size_t(1));
  QCOMPARE(window.Table()->rowCount(), 1);
  // Ctrl+Y and Ctrl+Shift+Z redo, Ctrl+Z undoes, from the view.
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(window.Measurement().spots.size(), std::size_t(2));
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(time->text(), QStringLiteral("2013-04-01 08:15"));
  QVERIFY(!redo->isEnabled());
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(window.Measurement().spots.size(), std::size_t(0));
  QVERIFY(!undo->isEnabled());
  QVERIFY(!window.isWindowModified());  // back where it was opened
}

void TestMeasureWindow::unsavedWorkIsAskedAbout() {
  const QString imageName = folder_.filePath(QStringLiteral("unsaved.png"));
  QVERIFY(DrawSyntheticSun(DrawingFor(0, false)).save(imageName));
  TMainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.OpenImage(imageName));
  QVERIFY(window.close());  // nothing changed: no question
  window.show();
  // Limb points and a north line but no spot: still work to keep.
  TMeasureView* view = window.View();
  view->SetTool(TViewTool::Limb);
  ClickAt(view, {200, 500});
  ClickAt(view, {600, 100});
  ClickAt(view, {1000, 500});
  QVERIFY(window.isWindowModified());
  QVERIFY(window.windowTitle().contains(QStringLiteral("[*]")));
  QVERIFY(!window.close());  // the question is answered Cancel: the window stays
  QCOMPARE(boxes_.size(), 1);
  QCOMPARE(boxes_.front(), TMainWindow::tr("Save the changes to the measurement first?"));
  boxes_.clear();
  QVERIFY(window.isVisible());
  QCOMPARE(window.Measurement().limbPoints.size(), std::size_t(3));
  // Saved, it closes without asking.
  QVERIFY(window.SaveMeasurementTo(folder_.filePath(QStringLiteral("unsaved.tsv"))));
  QVERIFY(!window.isWindowModified());
  QVERIFY(window.close());
  QCOMPARE(boxes_, QStringList());
}

void TestMeasureWindow::aMeasurementMovesWithItsFolder() {
  QTemporaryDir first;
  QDir(first.path()).mkpath(QStringLiteral("scans"));
  const QString imageName = QDir(first.path()).filePath(QStringLiteral("scans/drawing.png"));
  const TSyntheticSun drawing = DrawingFor(0, false);
  QVERIFY(DrawSyntheticSun(drawing).save(imageName));
  {
    TMainWindow window;
    QVERIFY(window.OpenImage(imageName));
    window.View()->SetTool(TViewTool::Spot);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ClickAt(window.View(), {500, 500});
    QTest::keyClicks(window.findChild<QLineEdit*>("time"), QString::fromLatin1(kTime));
    QVERIFY(window.SaveMeasurementTo(QDir(first.path()).filePath(QStringLiteral("drawing.tsv"))));
  }
  // The whole folder moved elsewhere: the image comes with it.
  QTemporaryDir second;
  const QString moved = QDir(second.path()).filePath(QStringLiteral("moved"));
  QVERIFY(QDir().rename(first.path(), moved));
  {
    TMainWindow window;
    QVERIFY(window.OpenMeasurementFile(QDir(moved).filePath(QStringLiteral("drawing.tsv"))));
    QCOMPARE(window.View()->Picture().size(), QSize(drawing.width, drawing.height));
    QVERIFY(!window.isWindowModified());
  }
  // The image gone: asked about, opened without it, the spot kept.
  QVERIFY(QFile::remove(QDir(moved).filePath(QStringLiteral("scans/drawing.png"))));
  {
    TMainWindow window;
    QVERIFY(window.OpenMeasurementFile(QDir(moved).filePath(QStringLiteral("drawing.tsv"))));
    QVERIFY2(boxes_.size() == 1, qPrintable(boxes_.join(" | ")));
    QVERIFY2(boxes_.front().contains(QStringLiteral("was not found")), qPrintable(boxes_.join(" | ")));
    boxes_.clear();
    QCOMPARE(window.Measurement().spots.size(), std::size_t(1));
    QVERIFY(window.View()->Picture().isNull());
  }
  QDir(moved).removeRecursively();
}

void TestMeasureWindow::theTimeFieldTakesWhatObserversType() {
  const TSyntheticSun drawing = DrawingFor(0, false);
  const QString imageName = folder_.filePath(QStringLiteral("time.png"));
  QVERIFY(DrawSyntheticSun(drawing).save(imageName));
  TMainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.OpenImage(imageName));
  TMeasureView* view = window.View();
  view->SetTool(TViewTool::Limb);
  for (double a = 5; a < 360; a += 60) {
    ClickAt(view, {drawing.disc.centreX + drawing.disc.radius * std::cos(a * kPi / 180),
                   drawing.disc.centreY + drawing.disc.radius * std::sin(a * kPi / 180)});
  }
  view->SetTool(TViewTool::Spot);
  ClickAt(view, {drawing.disc.centreX + 100, drawing.disc.centreY - 50});
  auto* time = window.findChild<QLineEdit*>("time");
  auto* message = window.findChild<QLabel*>("timeMessage");
  QVERIFY(time && message);
  QVERIFY(message->isHidden());  // nothing typed: no error
  struct TCase {
    const char* typed;
    const char* message;  // "" none
    bool reduced;
  } cases[] = {{"1.4.2013 8:15", "", true},
               {"2013-4-1 8:15 UTC", "", true},
               {"2013-04-01T08:15Z", "", true},
               {"2013-04-01 08:15 TT", "", true},
               {"2013-04-01", "no time of day", true},
               {"2013-04-01 8:75", "not a valid time", false}};
  for (const TCase& c : cases) {
    time->clear();
    QTest::keyClicks(time, QString::fromLatin1(c.typed));
    QCOMPARE(message->isHidden(), *c.message == 0);
    if (*c.message) QVERIFY2(message->text().contains(QLatin1String(c.message)), qPrintable(message->text()));
    const QString b = window.Table()->item(0, TSpotTableWidget::kB)->text();
    QCOMPARE(!b.isEmpty(), c.reduced);
    // Q and r/R stay whatever the time; an unreadable time puts nothing in the b column.
    QVERIFY(!window.Table()->item(0, TSpotTableWidget::kQ)->text().isEmpty());
    QVERIFY(!window.Table()->item(0, TSpotTableWidget::kRho)->text().isEmpty());
  }
}

void TestMeasureWindow::theTemplateDialogOffersOnlyWhatTheTemplateTakes() {
  TMainWindow window;
  window.show();
  QAction* action = window.CommandAction(TCommandId::Template);
  QVERIFY(action);
  double minimum = 0, maximum = 0;
  QTimer::singleShot(100, this, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      if (auto* box = dialog->findChild<QDoubleSpinBox*>("templateDiameter")) {
        minimum = box->minimum();
        maximum = box->maximum();
      }
      if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
    }
  });
  action->trigger();
  QCOMPARE(minimum, 20.0);
  QCOMPARE(maximum, 180.0);
}

void TestMeasureWindow::aFullDiskNeverLosesTheSavedMeasurement() {
  if (::geteuid() != 0) QSKIP("mounting a small file system needs root");
  QTemporaryDir disk;
  if (::mount("tmpfs", QFile::encodeName(disk.path()).constData(), "tmpfs", 0, "size=200k") != 0) {
    QSKIP("tmpfs cannot be mounted here");
  }
  struct TUnmount {
    QByteArray path;
    ~TUnmount() { ::umount(path.constData()); }
  } unmount{QFile::encodeName(disk.path())};
  const QString imageName = folder_.filePath(QStringLiteral("full.png"));
  QVERIFY(DrawSyntheticSun(DrawingFor(0, false)).save(imageName));
  TMainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.OpenImage(imageName));
  window.View()->SetTool(TViewTool::Spot);
  for (int i = 0; i < 40; ++i) ClickAt(window.View(), {300.0 + 10 * i, 300.0 + 7 * i});
  QTest::keyClicks(window.findChild<QLineEdit*>("time"), QString::fromLatin1(kTime));
  const QString table = QDir(disk.path()).filePath(QStringLiteral("m40.tsv"));
  const QString sidecar = QDir(disk.path()).filePath(QStringLiteral("m40.measure.json"));
  QVERIFY(window.SaveMeasurementTo(table));
  auto bytes = [](const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray savedTable = bytes(table);
  const QByteArray savedSidecar = bytes(sidecar);
  QVERIFY(!savedTable.isEmpty() && !savedSidecar.isEmpty());

  // The time changed, the disk filled, Ctrl+S: an error, and the saved pair untouched.
  auto* time = window.findChild<QLineEdit*>("time");
  time->clear();
  QTest::keyClicks(time, QStringLiteral("2026-12-16 11:00"));
  {
    QFile filler(QDir(disk.path()).filePath(QStringLiteral("filler")));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
  }
  window.View()->setFocus();
  QTest::keyClick(window.View(), Qt::Key_S, Qt::ControlModifier);
  QVERIFY2(boxes_.size() == 1 && boxes_.front().contains(QStringLiteral("cannot write")), qPrintable(boxes_.join(" | ")));
  boxes_.clear();
  QCOMPARE(bytes(table), savedTable);
  QCOMPARE(bytes(sidecar), savedSidecar);
  QVERIFY(window.isWindowModified());  // the change is still there to be saved elsewhere
  QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no temporary left
  // CSV and PNG export go the same way: refused, nothing half written.
  QVERIFY(!window.ExportCsvTo(QDir(disk.path()).filePath(QStringLiteral("m40.csv"))));
  QVERIFY(!window.ExportAnnotatedImageTo(QDir(disk.path()).filePath(QStringLiteral("m40.png"))));
  QCOMPARE(boxes_.size(), 2);
  boxes_.clear();
  QVERIFY(!QFile::exists(QDir(disk.path()).filePath(QStringLiteral("m40.csv"))));
  QVERIFY(!QFile::exists(QDir(disk.path()).filePath(QStringLiteral("m40.png"))));
  window.Session().MarkSaved();  // the window closes without asking
}

// The observer's day through the window: NOAA's regions opened (a bad file first), spots
// clicked on two regions and where none is, the suggestion accepted with its button, a
// class refused and given, an outline drawn with the area tool, and all of it saved and
// opened again.
void TestMeasureWindow::theObserversDayInTheWindow() {
  const TSyntheticSun drawing = DrawingFor(0, false);
  const QString imageName = folder_.filePath(QStringLiteral("day.png"));
  QVERIFY(DrawSyntheticSun(drawing).save(imageName));
  auto window = std::make_unique<TMainWindow>();
  window->resize(1400, 1000);
  window->show();
  QVERIFY(window->OpenImage(imageName));
  window->Session().Edit([&](TSessionState& state) {
    for (double a = 10; a < 360; a += 45) {
      state.measurement.limbPoints.push_back({drawing.disc.centreX + drawing.disc.radius * std::cos(a * kPi / 180),
                                              drawing.disc.centreY + drawing.disc.radius * std::sin(a * kPi / 180)});
    }
    state.measurement.timeText = "2015-01-01 00:00";
  });
  TMeasureView* view = window->View();
  view->FitToWindow();

  // A file that is no Solar Region Summary: one message, nothing changed.
  const QString bad = folder_.filePath(QStringLiteral("bad-SRS.txt"));
  QFile badFile(bad);
  QVERIFY(badFile.open(QIODevice::WriteOnly));
  badFile.write("Nmbr Location  Lo\n2245  N09W76   128\n");
  badFile.close();
  const std::size_t spotsBefore = window->Measurement().spots.size();
  QVERIFY(!window->OpenRegionsFrom(bad));
  QCOMPARE(boxes_.size(), 1);
  QVERIFY2(boxes_.front().contains(QStringLiteral("not a Solar Region Summary")), qPrintable(boxes_.front()));
  boxes_.clear();
  QVERIFY(window->Measurement().regionFile.empty());
  QCOMPARE(window->Measurement().spots.size(), spotsBefore);

  QVERIFY(window->OpenRegionsFrom(QStringLiteral(HELIOPOS_TEST_DATA "/srs/20150101SRS.txt")));
  const std::vector<TRegionOnImage> regions = window->Session().Solution().regionsOnImage;
  QCOMPARE(regions.size(), std::size_t{6});
  // Two spots on 12251 (the third region), one on 12246, one in the empty north.
  view->SetTool(TViewTool::Spot);
  ClickAt(view, {regions[2].at.x - 20, regions[2].at.y});
  ClickAt(view, {regions[2].at.x + 20, regions[2].at.y});
  ClickAt(view, regions[0].at);
  ClickAt(view, {drawing.disc.centreX - 60, drawing.disc.centreY - 300});
  QCOMPARE(window->Measurement().spots.size(), std::size_t{4});

  auto* accept = window->findChild<QPushButton*>("acceptGroups");
  QVERIFY(accept);
  QTest::mouseClick(accept, Qt::LeftButton);
  QTableWidget* groups = window->GroupList();
  QCOMPARE(groups->rowCount(), 3);
  QStringList noaa;
  for (int row = 0; row < groups->rowCount(); ++row) noaa << groups->item(row, 6)->text();
  QCOMPARE(noaa, (QStringList{"12251", "12246", "none"}));
  QCOMPARE(window->Measurement().spots[1].group, std::string("1"));
  QVERIFY(!groups->item(0, 0)->toolTip().isEmpty());  // why group 1 stands apart

  // A spot clicked after the grouping has none: the day's box says it is not counted.
  auto* dayNumbers = window->findChild<QLabel*>("dayNumbers");
  QVERIFY(!dayNumbers->text().contains(QStringLiteral("not counted")));
  view->SetTool(TViewTool::Spot);
  ClickAt(view, {drawing.disc.centreX + 200, drawing.disc.centreY + 200});
  QVERIFY2(dayNumbers->text().contains(QStringLiteral("not counted: 1")), qPrintable(dayNumbers->text()));
  window->Session().Undo();

  // A class that is none is refused with the reason; a good one goes on the group's rows.
  window->Table()->item(0, TSpotTableWidget::kClass)->setText(QStringLiteral("Drc"));
  QCOMPARE(boxes_.size(), 1);
  QVERIFY2(boxes_.front().contains(QStringLiteral("McIntosh")), qPrintable(boxes_.front()));
  boxes_.clear();
  QCOMPARE(window->Measurement().spots[0].mcIntoshClass, std::string());
  window->Table()->item(0, TSpotTableWidget::kClass)->setText(QStringLiteral("dai"));
  QCOMPARE(window->Measurement().spots[1].mcIntoshClass, std::string("Dai"));
  QCOMPARE(window->Table()->item(1, TSpotTableWidget::kClass)->text(), QStringLiteral("Dai"));

  // Suggesting again over named groups asks first; the watchdog says no, nothing changes.
  const std::size_t steps = window->Measurement().groupSplits.size();
  QTest::mouseClick(accept, Qt::LeftButton);
  QCOMPARE(boxes_.size(), 1);
  QVERIFY2(boxes_.front().contains(QStringLiteral("Replace the groups")), qPrintable(boxes_.front()));
  boxes_.clear();
  QCOMPARE(window->Measurement().groupSplits.size(), steps);

  // The spot selected in the table split out of its group with the button, then undone.
  window->Table()->selectRow(1);
  QTest::mouseClick(window->findChild<QPushButton*>("splitSpots"), Qt::LeftButton);
  QCOMPARE(groups->rowCount(), 4);
  QCOMPARE(window->Measurement().spots[1].group, std::string("4"));
  QCOMPARE(window->Measurement().groupSplits.back().from, std::string("1"));
  window->Session().Undo();
  QCOMPARE(groups->rowCount(), 3);

  // Two groups chosen in the list, the second with Ctrl, merged; then undone.
  QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(groups->item(1, 0)).center());
  QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    groups->visualItemRect(groups->item(2, 0)).center());
  QCOMPARE(groups->selectionModel()->selectedRows().size(), 2);
  QTest::mouseClick(window->findChild<QPushButton*>("mergeGroups"), Qt::LeftButton);
  QCOMPARE(groups->rowCount(), 2);
  QCOMPARE(window->Measurement().spots[3].group, window->Measurement().spots[2].group);
  window->Session().Undo();
  QCOMPARE(groups->rowCount(), 3);

  // The area tool: four corners round spot 3, closed with Enter.
  view->SetTool(TViewTool::Area);
  const TImagePoint spot = window->Measurement().spots[2].position;
  for (const TImagePoint corner : {TImagePoint{spot.x - 12, spot.y - 12}, TImagePoint{spot.x + 12, spot.y - 12},
                                   TImagePoint{spot.x + 12, spot.y + 12}, TImagePoint{spot.x - 12, spot.y + 12}}) {
    ClickAt(view, corner);
  }
  QTest::keyClick(view, Qt::Key_Return);
  QCOMPARE(window->Measurement().spots[2].outline.size(), std::size_t{4});
  const double area = *window->Measurement().spots[2].area;
  QVERIFY2(std::abs(area - 576) < 576 * 0.25, qPrintable(QString::number(area)));  // 24 x 24 px to the screen's pixel
  QVERIFY(!window->Table()->item(2, TSpotTableWidget::kArea)->text().isEmpty());
  window->Session().Undo();
  QVERIFY(window->Measurement().spots[2].outline.empty());
  window->Session().Redo();

  const QString table = folder_.filePath(QStringLiteral("day.tsv"));
  QVERIFY(window->SaveMeasurementTo(table));
  const TMeasurement saved = window->Measurement();
  window.reset();
  TMainWindow reopened;
  QVERIFY(reopened.OpenMeasurementFile(table));
  const TMeasurement& back = reopened.Measurement();
  QCOMPARE(back.spots[2].outline.size(), std::size_t{4});
  QCOMPARE(back.groupSplits.size(), saved.groupSplits.size());
  QCOMPARE(back.regions.size(), std::size_t{6});
  QCOMPARE(reopened.GroupList()->item(0, 6)->text(), QStringLiteral("12251"));
}

// Four days measured and saved from the window (one without spots, by the station's second
// observer), File > Monthly report... on their folder: the AAVSO file the dialog saves is
// byte for byte what heliopos-cli report makes of the same tables and the same profile.
void TestMeasureWindow::aMonthOfSavedDaysBecomesTheAavsoFile() {
  const QString profileFolder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/heliopos");
  QVERIFY(QDir().mkpath(profileFolder));
  const QString profile = profileFolder + QStringLiteral("/observer.ini");
  QFile::remove(profile);
  QVERIFY(QFile::copy(QStringLiteral(HELIOPOS_TEST_DATA "/reports/profile.ini"), profile));
  const QString month = folder_.filePath(QStringLiteral("month"));
  QVERIFY(QDir().mkpath(month));

  const TSyntheticSun drawing = DrawingFor(0, false);
  const QString imageName = folder_.filePath(QStringLiteral("month-day.png"));
  QVERIFY(DrawSyntheticSun(drawing).save(imageName));
  const struct { const char* time; int seeing; const char* observer; int spots; } days[] = {
      {"2026-12-03 08:15", 2, "LUMA", 3}, {"2026-12-09 10:40", 1, "LUMA", 2},
      {"2026-12-16 09:30", 4, "LUMA", 3}, {"2026-12-20 11:40", 3, "NOVJ", 0}};
  for (const auto& day : days) {
    TMainWindow window;
    window.show();
    QVERIFY(window.OpenImage(imageName));
    window.Session().Edit([&](TSessionState& state) {
      TMeasurement& m = state.measurement;
      for (double a = 10; a < 360; a += 45) {
        m.limbPoints.push_back({drawing.disc.centreX + drawing.disc.radius * std::cos(a * kPi / 180),
                                drawing.disc.centreY + drawing.disc.radius * std::sin(a * kPi / 180)});
      }
      m.timeText = day.time;
      m.conditions = {day.seeing, "", day.observer, 2};
      for (int k = 0; k < day.spots; ++k) {
        TSpot spot(std::to_string(k + 1), {drawing.disc.centreX + 60.0 * k, drawing.disc.centreY - 200.0 + 150.0 * k});
        spot.group = k < 2 ? "a" : "b";
        m.spots.push_back(spot);
      }
    });
    QVERIFY(window.SaveMeasurementTo(month + QStringLiteral("/day-") + QString::fromLatin1(day.time).left(10) +
                                     QStringLiteral(".tsv")));
  }

  TMainWindow window;
  window.show();
  QAction* action = window.CommandAction(TCommandId::MonthlyReport);
  QVERIFY(action);
  const QString saved = folder_.filePath(QStringLiteral("LUMA2612.RAW"));
  QString fileName, shown;
  QStringList problems;
  bool savedOk = false;
  QTimer::singleShot(100, this, [&] {
    auto* dialog = qobject_cast<TMonthReportDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->LoadFolder(month);
    fileName = dialog->findChild<QLabel*>("fileName")->text();
    shown = dialog->findChild<QPlainTextEdit*>("report")->toPlainText();
    auto* list = dialog->findChild<QListWidget*>("problems");
    for (int i = 0; i < list->count(); ++i) problems << list->item(i)->text();
    savedOk = dialog->SaveReportAs(saved);
    QPixmap shot = dialog->grab();
    shot.save(folder_.filePath(QStringLiteral("monthly-report.png")));
    if (!qEnvironmentVariableIsEmpty("HELIOPOS_SCREENSHOT")) shot.save(qEnvironmentVariable("HELIOPOS_SCREENSHOT"));
    dialog->reject();
  });
  action->trigger();
  QVERIFY(savedOk);
  QCOMPARE(fileName, QStringLiteral("LUMA2612.RAW"));
  QVERIFY2(shown.contains(QStringLiteral(" 20   F 1140   0    0     0   0   0    0    0 NOVJ")), qPrintable(shown));
  QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

  QStringList arguments = {QStringLiteral("report"), QStringLiteral("--format"), QStringLiteral("aavso"),
                           QStringLiteral("--profile"), profile};
  for (const QString& table : QDir(month).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
    arguments << QDir(month).filePath(table);
  }
  QProcess cli;
  cli.start(QStringLiteral(HELIOPOS_CLI_PATH), arguments);
  QVERIFY(cli.waitForFinished(30000));
  QCOMPARE(cli.exitCode(), 0);
  QFile file(saved);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), cli.readAllStandardOutput());
  QFile::remove(profile);
}


// The menus and the tool bar hold the core's commands, in its order, with its texts, keys
// and check marks; the Windows window's test checks its own against the same table.
void TestMeasureWindow::theMenusAndToolBarAreTheCoresCommands() {
  TMainWindow window;
  const QList<QAction*> menus = window.menuBar()->actions();
  QCOMPARE(menus.size(), static_cast<qsizetype>(Menus().size()));
  for (std::size_t m = 0; m < Menus().size(); ++m) {
    QCOMPARE(menus[static_cast<qsizetype>(m)]->text(), QString::fromUtf8(MenuTitle(Menus()[m])));
    QStringList shown, expected;
    for (const QAction* action : menus[static_cast<qsizetype>(m)]->menu()->actions()) {
      shown << (action->isSeparator() ? QStringLiteral("-")
                                      : action->text() + '|' + action->shortcut().toString(QKeySequence::PortableText) +
                                            '|' + (action->isCheckable() ? "check" : ""));
    }
    for (const TCommand& command : Commands()) {
      if (command.menu != Menus()[m]) continue;
      expected << (command.id == TCommandId::None
                       ? QStringLiteral("-")
                       : QString::fromUtf8(command.text) + '|' + QString::fromStdString(KeyText(command.key)) + '|' +
                             (command.checkable ? "check" : ""));
    }
    QCOMPARE(shown, expected);
  }
  QStringList bar, expectedBar;
  for (const QAction* action : window.findChild<QToolBar*>("tools")->actions()) {
    bar << (action->isSeparator() ? QStringLiteral("-") : action->iconText());
  }
  for (const TCommandId id : ToolBar()) {
    expectedBar << (id == TCommandId::None ? QStringLiteral("-") : QString::fromStdString(ButtonLabel(FindCommand(id)->text)));
  }
  QCOMPARE(bar, expectedBar);
  // The tools check as the view's tool changes; commands that need an image wait for one.
  QVERIFY(window.CommandAction(TCommandId::ToolSpot)->isChecked());
  window.CommandAction(TCommandId::ToolSelect)->trigger();
  QCOMPARE(window.View()->Tool(), TViewTool::Select);
  QVERIFY(window.CommandAction(TCommandId::ToolSelect)->isChecked());
  QVERIFY(!window.CommandAction(TCommandId::ToolSpot)->isChecked());
  QVERIFY(!window.CommandAction(TCommandId::ZoomIn)->isEnabled());
  QVERIFY(!window.CommandAction(TCommandId::Undo)->isEnabled());
}

void TestMeasureWindow::theViewMenuZooms_data() {
  QTest::addColumn<int>("command");
  QTest::addColumn<double>("factor");  // of the fitted zoom; 0: the zoom is 1
  QTest::newRow("zoom in doubles") << static_cast<int>(TCommandId::ZoomIn) << 2.0;
  QTest::newRow("zoom out halves") << static_cast<int>(TCommandId::ZoomOut) << 0.5;
  QTest::newRow("1:1 shows the image's pixels") << static_cast<int>(TCommandId::ActualSize) << 0.0;
  QTest::newRow("fit shows the whole image") << static_cast<int>(TCommandId::FitToWindow) << 1.0;
}

void TestMeasureWindow::theViewMenuZooms() {
  QFETCH(int, command);
  QFETCH(double, factor);
  const QString imageName = folder_.filePath(QStringLiteral("zoom.png"));
  QVERIFY(DrawSyntheticSun(DrawingFor(0, false)).save(imageName));
  TMainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.OpenImage(imageName));
  const double fitted = window.View()->Zoom();
  QVERIFY(fitted < 1.0);  // 1:1 must change it
  auto* zoomLabel = window.findChild<QLabel*>("zoomLevel");
  QCOMPARE(zoomLabel->text(), Joined(ZoomReadout(fitted)));
  QAction* action = window.CommandAction(static_cast<TCommandId>(command));
  QVERIFY(action && action->isEnabled());
  // Fit after a zoom, so that it has something to undo.
  if (factor == 1.0) window.CommandAction(TCommandId::ZoomIn)->trigger();
  action->trigger();
  const double expected = factor == 0.0 ? 1.0 : fitted * factor;
  QVERIFY2(std::abs(window.View()->Zoom() - expected) < 1e-12, qPrintable(QString::number(window.View()->Zoom())));
  QCOMPARE(zoomLabel->text(), Joined(ZoomReadout(expected)));
}

// The morning of tests/data/measure/season/ beside the morning before it, as the Windows
// window test opens it too: the spot table gives A's area in MSH and MSD, and the group
// list follows group 1 back to the day before.
void TestMeasureWindow::theListsShowTheAreasAndTheTracks() {
  QTemporaryDir folder;
  const QString season = QStringLiteral(HELIOPOS_TEST_DATA "/measure/season/");
  for (const char* name : {"2026-12-15.tsv", "2026-12-15.measure.json", "2026-12-16.measure.json"}) {
    QVERIFY(QFile::copy(season + QLatin1String(name), folder.filePath(QLatin1String(name))));
  }
  QVERIFY(QFile::copy(QStringLiteral(HELIOPOS_TEST_DATA "/../../docs/measure/example-drawing.png"),
                      folder.filePath(QStringLiteral("example-drawing.png"))));
  // The open morning's table, saved by the core as the program saves it.
  const std::string table = folder.filePath(QStringLiteral("2026-12-16.tsv")).toStdString();
  SaveSession(table, OpenSession(table).state);

  TMainWindow window;
  QVERIFY(window.OpenMeasurementFile(QString::fromStdString(table)));
  QTableWidget* spots = window.Table();
  QCOMPARE(spots->horizontalHeaderItem(TSpotTableWidget::kAreaMsd)->text(), QStringLiteral("Area (MSD)"));
  // 500 square pixels on a disc of 708.66 px: 317 millionths of the disc as seen, and of
  // the hemisphere corrected for foreshortening at r/R 0.674 what heliopos-cli writes.
  QCOMPARE(spots->item(0, TSpotTableWidget::kAreaMsd)->text(), QStringLiteral("317"));
  QCOMPARE(spots->item(0, TSpotTableWidget::kArea)->text(),
           QString::fromStdString(FixedNumberText(*window.Session().Solution().results[0].areaMsh, 0)));
  QVERIFY(spots->item(1, TSpotTableWidget::kAreaMsd)->text().isEmpty());  // B has no area

  QTableWidget* groups = window.GroupList();
  QCOMPARE(groups->horizontalHeaderItem(kGroupTrack)->text(), QStringLiteral("Track"));
  int one = -1;
  for (int row = 0; row < groups->rowCount(); ++row) {
    if (groups->item(row, kGroupName)->text() == QStringLiteral("1")) one = row;
  }
  QVERIFY(one >= 0);
  QCOMPARE(groups->item(one, kGroupTrack)->text(), QStringLiteral("2026-12-15 N1"));
  QCOMPARE(groups->item(one, kGroupSince)->text(), QStringLiteral("2026-12-15 09:30"));
}

QTEST_MAIN(TestMeasureWindow)
#include "tst_measure_window.moc"
