// The side panel's widgets: the disc, north, the Sun, the uncertainty, the grid and the
// display stretch. What they show and what they change is in PanelSession.cpp.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <utility>

#include "measure/core/present/PanelFields.h"
#include "measure/core/present/OptionLists.h"
#include "measure/qt/Translated.h"
#include "measure/qt/FieldSpinBox.h"
#include "measure/qt/MainWindow.h"

namespace heliopos::measure {

QWidget* TMainWindow::BuildPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setSpacing(4);

  auto* discBox = new QGroupBox(tr("Disc"));
  auto* discLayout = new QVBoxLayout(discBox);
  fitLabel_ = new QLabel;
  fitLabel_->setWordWrap(true);
  auto* findDisc = new QPushButton(tr("Find disc"));
  findDisc->setObjectName("findDisc");
  auto* clearLimb = new QPushButton(tr("Clear limb points"));
  discLayout->addWidget(fitLabel_);
  // Rows side by side where they belong together: at 1280 x 860 the whole panel fits.
  auto* discButtons = new QHBoxLayout;
  discButtons->addWidget(findDisc);
  discButtons->addWidget(clearLimb);
  discLayout->addLayout(discButtons);
  connect(findDisc, &QPushButton::clicked, this, &TMainWindow::FindDisc);
  connect(clearLimb, &QPushButton::clicked, this, [this] { session_.ClearLimbPoints(); });
  layout->addWidget(discBox);

  auto* northBox = new QGroupBox(tr("North"));
  auto* northLayout = new QFormLayout(northBox);
  orientationSource_ = new QComboBox;
  orientationSource_->addItems(
      {tr("North-south line"), tr("Drift line"), tr("Angle typed in"), tr("From the site (alt-azimuth mount)")});
  northAngle_ = new TFieldSpinBox(TPanelField::NorthAngle);
  northAngle_->setSuffix(QStringLiteral("°"));
  northAngle_->setToolTip(tr("Direction of celestial north, degrees from image up, counter-clockwise"));
  northLabel_ = new QLabel;
  northLabel_->setWordWrap(true);
  mirrored_ = new QCheckBox(tr("Mirrored (east-west reversed)"));
  northLayout->addRow(tr("From:"), orientationSource_);
  northLayout->addRow(tr("Angle ↺ from up:"), northAngle_);
  site_ = new QLineEdit;
  site_->setObjectName("site");
  site_->setPlaceholderText(QStringLiteral("50.0755, 14.4378, 240"));
  site_->setToolTip(tr("Latitude, longitude (degrees, east positive) and height in metres; with decimal "
                       "commas, parted by semicolons"));
  cameraAngle_ = new QDoubleSpinBox;
  cameraAngle_->setRange(-360, 360);
  cameraAngle_->setDecimals(2);
  cameraAngle_->setSuffix(QStringLiteral("°"));
  cameraAngle_->setToolTip(tr("Where the zenith lies on the image, degrees counter-clockwise from up (0: up is the zenith)"));
  northLayout->addRow(tr("Site:"), site_);
  northLayout->addRow(tr("Zenith ↺ from up:"), cameraAngle_);
  northLayout_ = northLayout;
  northLayout->addRow(mirrored_);
  northLayout->addRow(northLabel_);
  layout->addWidget(northBox);

  auto* sunBox = new QGroupBox(tr("The Sun"));
  auto* sunLayout = new QFormLayout(sunBox);
  time_ = new QLineEdit;
  time_->setPlaceholderText(QStringLiteral("2026-12-16 10:00"));
  time_->setToolTip(tr("Time of the drawing or photograph, UTC: 2013-04-01 08:15, 1.4.2013 8:15, "
                       "2013-04-01T08:15Z; \" TT\" after it for Terrestrial Time"));
  timeMessage_ = new QLabel;
  timeMessage_->setObjectName("timeMessage");
  fitLabel_->setObjectName("fitLabel");
  northLabel_->setObjectName("northLabel");
  timeMessage_->setWordWrap(true);
  timeMessage_->setVisible(false);
  overrideP_ = new QLineEdit;
  overrideB0_ = new QLineEdit;
  overrideL0_ = new QLineEdit;
  for (QLineEdit* edit : {overrideP_, overrideB0_, overrideL0_}) {
    edit->setToolTip(tr("Empty: the ephemeris value; a number typed here replaces it"));
  }
  sunLabel_ = new QLabel;
  sunLabel_->setWordWrap(true);
  sunLabel_->setObjectName("sunLabel");
  reduction_ = new QComboBox;
  reduction_->addItems({tr("Plain (as the window)"), tr("Exact (semi-diameter)")});
  sunLayout->addRow(tr("Time (UTC):"), time_);
  sunLayout->addRow(timeMessage_);
  auto* angles = new QHBoxLayout;
  for (auto [label, edit] : {std::pair{tr("P:"), overrideP_}, std::pair{tr("B0:"), overrideB0_},
                             std::pair{tr("L0:"), overrideL0_}}) {
    angles->addWidget(new QLabel(label));
    angles->addWidget(edit, 1);
  }
  sunLayout->addRow(angles);
  sunLayout->addRow(sunLabel_);
  sunLayout->addRow(tr("Reduction:"), reduction_);
  layout->addWidget(sunBox);

  auto* errorBox = new QGroupBox(tr("Uncertainty"));
  auto* errorLayout = new QFormLayout(errorBox);
  clickSigma_ = new TFieldSpinBox(TPanelField::ClickSigma);
  clickSigma_->setSuffix(tr(" px"));
  drawingDiameter_ = new QLineEdit;
  drawingDiameter_->setPlaceholderText(tr("photograph"));
  drawingDiameter_->setToolTip(tr("The drawn disc's diameter in mm: a click is then 0.5 mm on the paper"));
  errorLayout->addRow(tr("Click σ:"), clickSigma_);
  errorLayout->addRow(tr("Drawing Ø (mm):"), drawingDiameter_);
  layout->addWidget(errorBox);

  auto* gridBox = new QGroupBox(tr("Grid"));
  auto* gridLayout = new QFormLayout(gridBox);
  gridVisible_ = new QCheckBox(tr("Show the grid"));
  gridStep_ = new QComboBox;
  for (std::size_t k = 0; k < kGridSteps.size(); ++k) gridStep_->addItem(Translated({GridStepItems()[k]}), kGridSteps[k]);
  carringtonLabels_ = new QCheckBox(tr("Carrington longitudes"));
  gridOpacity_ = new QSlider(Qt::Horizontal);
  gridOpacity_->setRange(0, 100);
  auto* gridSwitches = new QHBoxLayout;
  gridSwitches->addWidget(gridVisible_);
  gridSwitches->addWidget(carringtonLabels_);
  gridLayout->addRow(gridSwitches);
  gridLayout->addRow(tr("Step:"), gridStep_);
  gridLayout->addRow(tr("Opacity:"), gridOpacity_);
  layout->addWidget(gridBox);

  stretchBox_ = new QGroupBox(tr("Display (FITS)"));
  auto* stretchLayout = new QFormLayout(stretchBox_);
  stretchCurve_ = new QComboBox;
  stretchCurve_->addItems({tr("Linear"), tr("Logarithmic")});
  lowPercentile_ = new TFieldSpinBox(TPanelField::LowPercentile);
  highPercentile_ = new TFieldSpinBox(TPanelField::HighPercentile);
  for (QDoubleSpinBox* box : {lowPercentile_, highPercentile_}) box->setSuffix(QStringLiteral(" %"));
  stretchLayout->addRow(tr("Stretch:"), stretchCurve_);
  auto* limits = new QHBoxLayout;
  limits->addWidget(lowPercentile_, 1);
  limits->addWidget(new QLabel(tr("White at:")));
  limits->addWidget(highPercentile_, 1);
  stretchLayout->addRow(tr("Black at:"), limits);
  layout->addWidget(stretchBox_);
  layout->addStretch(1);
  // Names for the tests and for accessibility tools.
  time_->setObjectName("time");
  northAngle_->setObjectName("northAngle");
  mirrored_->setObjectName("mirrored");
  orientationSource_->setObjectName("orientationSource");
  overrideP_->setObjectName("overrideP");
  overrideB0_->setObjectName("overrideB0");
  overrideL0_->setObjectName("overrideL0");
  reduction_->setObjectName("reduction");
  gridStep_->setObjectName("gridStep");
  clickSigma_->setObjectName("clickSigma");
  drawingDiameter_->setObjectName("drawingDiameter");

  return panel;
}

}  // namespace heliopos::measure
