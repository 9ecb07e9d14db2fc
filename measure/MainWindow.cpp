/*
 * The measuring window: an image view above a spot table, with a docked panel of settings, all
 * working on one session (the measurement plus grid and stretch settings). Panel edits go into the
 * session through ApplyPanelToMeasurement and come back out through ShowSessionInPanel, and
 * updatingPanel_ keeps the two from feeding each other. Every change ends in MeasurementChanged,
 * which refreshes the labels, the table, the title and the view. Opening an image or a measurement
 * replaces the session, and modified_ records unsaved edits so that MaybeSave can ask before they
 * are lost.
 */
#include "measure/MainWindow.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

#include "computation/NumberText.h"
#include "measure/MeasureView.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/OverlayPainter.h"
#include "measure/SpotTableWidget.h"
#include "measure/template/DrawingTemplate.h"
#include "observing/disc/LimbDetection.h"

namespace heliopos::measure {

namespace {

// Fixed-decimal text for labels, through the shared number formatting.
QString Number(double value, int decimals) { return QString::fromStdString(FixedNumberText(value, decimals)); }

// A typed value: empty means "not typed"; anything else must read as a number.
std::optional<double> OptionalNumber(const QLineEdit* edit, bool* valid) {
  // `*valid` is set to true on every call, so one flag can serve several fields in turn.
  // Whitespace-only text counts as not typed. Text that fails to read, such as "12x", also gives
  // nullopt but leaves valid false, so the field can be marked.
  const std::string text = edit->text().trimmed().toStdString();
  *valid = true;
  if (text.empty()) return std::nullopt;
  try {
    return TextToNumber(text);
  } catch (const Exception&) {
    *valid = false;
    return std::nullopt;
  }
}

// An invalid field gets a pink background; a valid one gets the empty style sheet back, which
// removes an earlier marking.
void MarkValid(QLineEdit* edit, bool valid) {
  edit->setStyleSheet(valid ? QString() : QStringLiteral("QLineEdit { background: #ffd0d0; }"));
}

// Only marked for translation here; it is translated where it is used, through tr() in
// OpenImageDialog.
const char* kImageFilter = QT_TRANSLATE_NOOP(
    "heliopos::measure::TMainWindow",
    "Images (*.png *.jpg *.jpeg *.tif *.tiff *.bmp *.webp *.fits *.fit *.fts);;All files (*)");

}  // namespace

TMainWindow::TMainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("heliopos-measure"));
  // The view holds a pointer to session_.measurement, so that member keeps its address for the
  // window's life; opening files assigns into it rather than replacing it.
  view_ = new TMeasureView(&session_.measurement, this);
  table_ = new TSpotTableWidget(this);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(view_);
  splitter->addWidget(table_);
  // The view takes four times the table's share of extra height.
  splitter->setStretchFactor(0, 4);
  splitter->setStretchFactor(1, 1);
  setCentralWidget(splitter);

  auto* dock = new QDockWidget(tr("Measurement"), this);
  dock->setObjectName("panel");
  // No Closable feature, so the panel cannot be closed and lost; it can only be moved or floated.
  dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  auto* scroll = new QScrollArea(dock);
  scroll->setWidget(BuildPanel());
  scroll->setWidgetResizable(true);
  dock->setWidget(scroll);
  addDockWidget(Qt::RightDockWidgetArea, dock);

  // BuildMenus calls SetTool on view_, so the view must exist first.
  BuildMenus();
  cursorLabel_ = new QLabel(this);
  cursorLabel_->setObjectName("cursorPosition");
  statusBar()->addWidget(cursorLabel_, 1);

  // Any edit made with a tool on the view marks the session unsaved and refreshes everything.
  connect(view_, &TMeasureView::MeasurementEdited, this, [this] {
    modified_ = true;
    MeasurementChanged();
  });
  connect(view_, &TMeasureView::CursorMoved, this, &TMainWindow::ShowCursorPosition);
  connect(view_, &TMeasureView::CursorLeft, this, [this] { cursorLabel_->clear(); });
  connect(view_, &TMeasureView::SpotSelected, table_, &TSpotTableWidget::SelectRow);
  connect(table_, &TSpotTableWidget::SpotSelected, view_, &TMeasureView::SelectSpot);
  // A renamed spot is written straight into the measurement, and an index outside the spot list is
  // ignored. Only the view is repainted here, without the full refresh of MeasurementChanged.
  connect(table_, &TSpotTableWidget::SpotRenamed, this, [this](int index, const QString& name) {
    if (index < 0 || index >= static_cast<int>(session_.measurement.spots.size())) return;
    session_.measurement.spots[static_cast<std::size_t>(index)].name = name.toStdString();
    modified_ = true;
    view_->update();
  });
  resize(1280, 860);
  // Fills the panel and labels from the empty session, so the window opens consistent.
  ShowSessionInPanel();
  MeasurementChanged();
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  file->addAction(tr("&Open image..."), QKeySequence::Open, this, &TMainWindow::OpenImageDialog);
  file->addAction(tr("Open &measurement..."), this, &TMainWindow::OpenMeasurementDialog);
  file->addSeparator();
  // Save reuses the current table file name and asks only when there is none; Save as always asks.
  file->addAction(tr("&Save measurement"), QKeySequence::Save, this, [this] { SaveMeasurementDialog(false); });
  file->addAction(tr("Save measurement &as..."), QKeySequence::SaveAs, this, [this] { SaveMeasurementDialog(true); });
  file->addAction(tr("Export results as &CSV..."), this, &TMainWindow::ExportCsvDialog);
  file->addAction(tr("Export annotated image as &PNG..."), this, &TMainWindow::ExportImageDialog);
  file->addSeparator();
  file->addAction(tr("Drawing &template..."), this, &TMainWindow::TemplateDialog);
  file->addSeparator();
  file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

  QToolBar* bar = addToolBar(tr("Tools"));
  bar->setObjectName("tools");
  tools_ = new QActionGroup(this);
  struct TToolAction {
    QString text;
    TViewTool tool;
    QString shortcut;
  };
  // Each tool has its label, the view tool it selects and a one-letter shortcut, which is also
  // shown in the tooltip.
  const TToolAction actions[] = {{tr("Limb points"), TViewTool::Limb, "L"},
                                 {tr("Spots"), TViewTool::Spot, "S"},
                                 {tr("North-south line"), TViewTool::NorthSouthLine, "N"},
                                 {tr("Drift line"), TViewTool::DriftLine, "D"}};
  for (const TToolAction& entry : actions) {
    QAction* action = bar->addAction(entry.text);
    action->setCheckable(true);
    action->setShortcut(QKeySequence(entry.shortcut));
    action->setToolTip(entry.text + " (" + entry.shortcut + ")");
    // The group makes the tools exclusive: checking one unchecks the others.
    tools_->addAction(action);
    const TViewTool tool = entry.tool;
    connect(action, &QAction::triggered, this, [this, tool] { view_->SetTool(tool); });
    // setChecked emits toggled, not triggered, so the view is set to the Spot tool separately
    // below to match.
    if (tool == TViewTool::Spot) action->setChecked(true);
  }
  view_->SetTool(TViewTool::Spot);
  bar->addSeparator();
  // The same FindDisc as the panel's button.
  bar->addAction(tr("Find disc"), this, &TMainWindow::FindDisc);
  bar->addAction(tr("Fit to window"), view_, &TMeasureView::FitToWindow);
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  help->addAction(tr("&About heliopos-measure"), this, [this] {
    QMessageBox::about(this, tr("About heliopos-measure"),
                       tr("heliopos-measure: heliographic positions of sunspots measured on drawings and "
                          "photographs of the Sun.\n\nClick the limb (L), set north with a line (N, D) or an "
                          "angle, type the time, click the spots (S). Scroll zooms, dragging pans."));
  });
}

QWidget* TMainWindow::BuildPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);

  auto* discBox = new QGroupBox(tr("Disc"));
  auto* discLayout = new QVBoxLayout(discBox);
  fitLabel_ = new QLabel;
  fitLabel_->setWordWrap(true);
  auto* findDisc = new QPushButton(tr("Find disc"));
  findDisc->setObjectName("findDisc");
  auto* clearLimb = new QPushButton(tr("Clear limb points"));
  discLayout->addWidget(fitLabel_);
  discLayout->addWidget(findDisc);
  discLayout->addWidget(clearLimb);
  connect(findDisc, &QPushButton::clicked, this, &TMainWindow::FindDisc);
  connect(clearLimb, &QPushButton::clicked, this, [this] {
    session_.measurement.limbPoints.clear();
    modified_ = true;
    MeasurementChanged();
  });
  layout->addWidget(discBox);

  auto* northBox = new QGroupBox(tr("North"));
  auto* northLayout = new QFormLayout(northBox);
  orientationSource_ = new QComboBox;
  // The order of these items must match TOrientationSource's values, because the index is cast to
  // and from the enum in ShowSessionInPanel, ApplyPanelToMeasurement and MeasurementChanged.
  orientationSource_->addItems({tr("North-south line"), tr("Drift line"), tr("Angle typed in")});
  northAngle_ = new QDoubleSpinBox;
  northAngle_->setRange(-360, 360);
  northAngle_->setDecimals(2);
  northAngle_->setSuffix(QStringLiteral("°"));
  northAngle_->setToolTip(tr("Direction of celestial north, degrees from image up, counter-clockwise"));
  mirrored_ = new QCheckBox(tr("Mirrored (east-west reversed)"));
  northLabel_ = new QLabel;
  northLayout->addRow(tr("From:"), orientationSource_);
  northLayout->addRow(tr("Angle:"), northAngle_);
  northLayout->addRow(mirrored_);
  northLayout->addRow(northLabel_);
  layout->addWidget(northBox);

  auto* sunBox = new QGroupBox(tr("The Sun"));
  auto* sunLayout = new QFormLayout(sunBox);
  time_ = new QLineEdit;
  time_->setPlaceholderText(QStringLiteral("2026-12-16 10:00"));
  time_->setToolTip(tr("UTC time of the drawing or photograph"));
  overrideP_ = new QLineEdit;
  overrideB0_ = new QLineEdit;
  overrideL0_ = new QLineEdit;
  for (QLineEdit* edit : {overrideP_, overrideB0_, overrideL0_}) {
    edit->setToolTip(tr("Empty: the ephemeris value; a number typed here replaces it"));
  }
  sunLabel_ = new QLabel;
  sunLabel_->setWordWrap(true);
  reduction_ = new QComboBox;
  // Index 1 stands for TReduction::Exact; any other index stands for TReduction::Drawing.
  reduction_->addItems({tr("Plain (as the window)"), tr("Exact (semi-diameter)")});
  sunLayout->addRow(tr("Time (UTC):"), time_);
  sunLayout->addRow(tr("P:"), overrideP_);
  sunLayout->addRow(tr("B0:"), overrideB0_);
  sunLayout->addRow(tr("L0:"), overrideL0_);
  sunLayout->addRow(sunLabel_);
  sunLayout->addRow(tr("Reduction:"), reduction_);
  layout->addWidget(sunBox);

  auto* errorBox = new QGroupBox(tr("Uncertainty"));
  auto* errorLayout = new QFormLayout(errorBox);
  clickSigma_ = new QDoubleSpinBox;
  clickSigma_->setRange(0, 100);
  clickSigma_->setDecimals(2);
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
  // The step in degrees is the item's data. ShowSessionInPanel finds the item by that data, and
  // ApplyPanelToMeasurement reads it back.
  for (int step : {5, 10, 15, 30}) gridStep_->addItem(QStringLiteral("%1°").arg(step), step);
  carringtonLabels_ = new QCheckBox(tr("Carrington longitudes"));
  gridOpacity_ = new QSlider(Qt::Horizontal);
  // Slider 0–100 maps to opacity 0–1, e.g. 35 becomes 0.35.
  gridOpacity_->setRange(0, 100);
  gridLayout->addRow(gridVisible_);
  gridLayout->addRow(tr("Step:"), gridStep_);
  gridLayout->addRow(carringtonLabels_);
  gridLayout->addRow(tr("Opacity:"), gridOpacity_);
  layout->addWidget(gridBox);

  stretchBox_ = new QGroupBox(tr("Display (FITS)"));
  auto* stretchLayout = new QFormLayout(stretchBox_);
  stretchCurve_ = new QComboBox;
  stretchCurve_->addItems({tr("Linear"), tr("Logarithmic")});
  lowPercentile_ = new QDoubleSpinBox;
  highPercentile_ = new QDoubleSpinBox;
  for (QDoubleSpinBox* box : {lowPercentile_, highPercentile_}) {
    box->setRange(0, 100);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" %"));
  }
  stretchLayout->addRow(tr("Stretch:"), stretchCurve_);
  stretchLayout->addRow(tr("Black at:"), lowPercentile_);
  stretchLayout->addRow(tr("White at:"), highPercentile_);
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

  // While ShowSessionInPanel fills the widgets, their change signals would otherwise copy a
  // half-filled panel back into the session and mark it modified; updatingPanel_ stops that.
  auto changed = [this] {
    if (updatingPanel_) return;
    ApplyPanelToMeasurement();
  };
  connect(orientationSource_, &QComboBox::currentIndexChanged, this, changed);
  connect(northAngle_, &QDoubleSpinBox::valueChanged, this, changed);
  connect(mirrored_, &QCheckBox::toggled, this, changed);
  connect(time_, &QLineEdit::textChanged, this, changed);
  for (QLineEdit* edit : {overrideP_, overrideB0_, overrideL0_, drawingDiameter_}) {
    connect(edit, &QLineEdit::textChanged, this, changed);
  }
  connect(reduction_, &QComboBox::currentIndexChanged, this, changed);
  connect(clickSigma_, &QDoubleSpinBox::valueChanged, this, changed);
  connect(gridVisible_, &QCheckBox::toggled, this, changed);
  connect(gridStep_, &QComboBox::currentIndexChanged, this, changed);
  connect(carringtonLabels_, &QCheckBox::toggled, this, changed);
  connect(gridOpacity_, &QSlider::valueChanged, this, changed);
  // Stretch settings also rebuild the picture from the image. The percentile boxes react only when
  // their editing ends, so the picture is not rebuilt on every keystroke.
  auto stretchChanged = [this] {
    if (updatingPanel_) return;
    ApplyPanelToMeasurement();
    UpdatePicture();
  };
  connect(stretchCurve_, &QComboBox::currentIndexChanged, this, stretchChanged);
  connect(lowPercentile_, &QDoubleSpinBox::editingFinished, this, stretchChanged);
  connect(highPercentile_, &QDoubleSpinBox::editingFinished, this, stretchChanged);
  return panel;
}

void TMainWindow::ShowSessionInPanel() {
  // Set for the whole fill; cleared at the end.
  updatingPanel_ = true;
  const TMeasurement& m = session_.measurement;
  orientationSource_->setCurrentIndex(static_cast<int>(m.orientationSource));
  northAngle_->setValue(m.typedNorthAngle);
  mirrored_->setChecked(m.mirrored);
  time_->setText(QString::fromStdString(m.timeText));
  // An absent value shows as an empty field, which means "use the ephemeris" or "photograph".
  auto optional = [](const std::optional<double>& value) {
    return value ? QString::fromStdString(ShortestNumberText(*value)) : QString();
  };
  overrideP_->setText(optional(m.overrideP));
  overrideB0_->setText(optional(m.overrideB0));
  overrideL0_->setText(optional(m.overrideL0));
  drawingDiameter_->setText(optional(m.drawingDiameterMm));
  reduction_->setCurrentIndex(m.reduction == TReduction::Exact ? 1 : 0);
  clickSigma_->setValue(m.clickUncertaintyPx);
  gridVisible_->setChecked(session_.grid.visible);
  // findData gives -1 for a step not in the list, e.g. 20; std::max turns that into the first
  // item, 5°.
  gridStep_->setCurrentIndex(std::max(0, gridStep_->findData(static_cast<int>(session_.grid.stepDegrees))));
  carringtonLabels_->setChecked(session_.grid.carringtonLabels);
  // Opacity 0.35 becomes slider value 35.
  gridOpacity_->setValue(static_cast<int>(std::lround(session_.grid.opacity * 100)));
  stretchCurve_->setCurrentIndex(session_.stretch.curve == TStretchCurve::Logarithmic ? 1 : 0);
  lowPercentile_->setValue(session_.stretch.lowPercentile);
  highPercentile_->setValue(session_.stretch.highPercentile);
  updatingPanel_ = false;
}

// Reads every widget, changed or not, into the session, then always marks it modified and
// refreshes.
void TMainWindow::ApplyPanelToMeasurement() {
  TMeasurement& m = session_.measurement;
  m.orientationSource = static_cast<TOrientationSource>(orientationSource_->currentIndex());
  m.typedNorthAngle = northAngle_->value();
  m.mirrored = mirrored_->isChecked();
  m.timeText = time_->text().trimmed().toStdString();
  // One flag reused across the four fields; each OptionalNumber call resets it before MarkValid
  // reads it.
  bool valid = true;
  m.overrideP = OptionalNumber(overrideP_, &valid);
  MarkValid(overrideP_, valid);
  m.overrideB0 = OptionalNumber(overrideB0_, &valid);
  MarkValid(overrideB0_, valid);
  m.overrideL0 = OptionalNumber(overrideL0_, &valid);
  MarkValid(overrideL0_, valid);
  m.drawingDiameterMm = OptionalNumber(drawingDiameter_, &valid);
  MarkValid(drawingDiameter_, valid);
  m.reduction = reduction_->currentIndex() == 1 ? TReduction::Exact : TReduction::Drawing;
  m.clickUncertaintyPx = clickSigma_->value();
  session_.grid.visible = gridVisible_->isChecked();
  session_.grid.stepDegrees = gridStep_->currentData().toInt();
  session_.grid.carringtonLabels = carringtonLabels_->isChecked();
  session_.grid.opacity = gridOpacity_->value() / 100.0;
  session_.stretch.curve = stretchCurve_->currentIndex() == 1 ? TStretchCurve::Logarithmic : TStretchCurve::Linear;
  session_.stretch.lowPercentile = lowPercentile_->value();
  session_.stretch.highPercentile = highPercentile_->value();
  modified_ = true;
  MeasurementChanged();
}

void TMainWindow::MeasurementChanged() {
  const TMeasurement& m = session_.measurement;
  // With no fit, the label asks for limb points instead.
  if (const auto fit = m.DiscFit()) {
    fitLabel_->setText(tr("Centre %1, %2 px; radius %3 px; rms residual %4 px (%5 points)")
                           .arg(Number(fit->centreX, 2), Number(fit->centreY, 2), Number(fit->radius, 2),
                                Number(fit->rmsResidual, 2))
                           .arg(m.limbPoints.size()));
  } else {
    fitLabel_->setText(tr("Click three or more points on the limb (tool L), or Find disc."));
  }
  if (const auto north = m.NorthAngle()) {
    northLabel_->setText(tr("North at %1° from image up").arg(Number(*north, 2)));
  } else {
    northLabel_->setText(tr("Mark the line with two clicks (tool N or D)."));
  }
  // The line tools change the source on the view: the panel follows.
  updatingPanel_ = true;
  orientationSource_->setCurrentIndex(static_cast<int>(m.orientationSource));
  updatingPanel_ = false;
  // The typed angle can be edited only while it is the source of north.
  northAngle_->setEnabled(m.orientationSource == TOrientationSource::TypedAngle);
  try {
    // Angles raises when the Sun's angles cannot be had, e.g. from an unreadable time; the message
    // then goes in the label.
    const TSunAngles angles = m.Angles();
    QString text = tr("P %1°, B0 %2°, L0 %3°").arg(Number(angles.P, 3), Number(angles.B0, 3), Number(angles.L0, 3));
    if (angles.fromEphemeris) text += tr(", CR %1, S %2′").arg(Number(angles.carringtonRotation, 3), Number(angles.semiDiameterArcmin, 2));
    sunLabel_->setText(text);
    MarkValid(time_, true);
  } catch (const Exception& error) {
    sunLabel_->setText(QString::fromStdString(WithFullStop(error.Message())));
    // The time field is marked red only when something is typed in it; an empty time is not a
    // typing error.
    MarkValid(time_, m.timeText.empty());
  }
  // The stretch settings apply only to a FITS image.
  stretchBox_->setEnabled(image_ && image_->IsFits());
  view_->SetGridStyle(session_.grid);
  table_->ShowResults(m);
  // The title uses the table file, else the image file, else the program name alone; e.g.
  // /data/sun.tsv becomes "sun.tsv – heliopos-measure".
  QString title = tableFileName_.isEmpty() ? QString::fromStdString(m.imageFile) : tableFileName_;
  title = title.isEmpty() ? tr("heliopos-measure") : QFileInfo(title).fileName() + QStringLiteral(" – heliopos-measure");
  setWindowTitle(title);
  view_->update();
}

void TMainWindow::ShowCursorPosition(double x, double y) {
  // The cursor's image coordinates; floor picks the pixel containing them, e.g. x 10.7 reads pixel
  // 10.
  QString text = tr("x %1, y %2").arg(Number(x, 1), Number(y, 1));
  if (image_) {
    const double value = image_->Value(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    // The pixel value is added only when it is finite.
    if (std::isfinite(value)) text += tr("   value %1").arg(QString::number(value, 'g', 6));
  }
  // b, l and CMD are added only when the measurement gives a position for the point.
  if (const auto position = session_.measurement.PositionAt({x, y})) {
    text += tr("   b %1°   l %2°   CMD %3°").arg(Number(position->b, 2), Number(position->l, 2), Number(position->CMD, 2));
  }
  cursorLabel_->setText(text);
}

void TMainWindow::UpdatePicture() {
  // Without an image the picture is left as it is.
  if (image_) view_->SetPicture(image_->Picture(session_.stretch));
}

bool TMainWindow::OpenFile(const QString& fileName) {
  // The file name decides: a measurement file opens as a session, anything else as an image.
  return IsMeasurementFileName(fileName) ? OpenMeasurementFile(fileName) : OpenImage(fileName);
}

bool TMainWindow::OpenImage(const QString& fileName) {
  try {
    // The wait cursor is restored on both paths, before any error dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TSolarImage image = TSolarImage::Load(fileName);
    QApplication::restoreOverrideCursor();
    // image_ is replaced only after the load succeeds, so a failed open keeps the old image and
    // session.
    image_ = std::move(image);
  } catch (const Exception& error) {
    QApplication::restoreOverrideCursor();
    ShowError(QString::fromStdString(error.Message()));
    return false;
  }
  // Only the measurement is reset; the session's grid and stretch settings carry over to the new
  // image.
  session_.measurement = TMeasurement{};
  session_.measurement.imageFile = FileNameBytes(QFileInfo(fileName).absoluteFilePath());
  session_.measurement.timeText = image_->Time().text;
  // Cleared so the first save asks for a file name.
  tableFileName_.clear();
  // Asked before ShowSessionInPanel, so the corrected time is the one that reaches the field.
  if (image_->Time().needsUtcOffset) AskCameraOffset();
  ShowSessionInPanel();
  UpdatePicture();
  // A freshly opened image has nothing to save.
  modified_ = false;
  MeasurementChanged();
  // A time the file holds but that cannot be read leaves the field empty, and says so.
  if (!image_->Time().warning.empty()) {
    ShowError(QString::fromStdString(image_->Time().warning + ": type the time of the observation"));
  }
  return true;
}

void TMainWindow::AskCameraOffset() {
  // EXIF keeps the camera's clock without its zone: ask once per image, offering the
  // offset given last time.
  QSettings settings;
  // The offset is kept in QSettings in minutes, 0 when none was stored.
  const int remembered = settings.value(QStringLiteral("camera/utcOffsetMinutes"), 0).toInt();
  bool ok = false;
  const double hours = QInputDialog::getDouble(
      this, tr("Camera clock"),
      tr("The photograph's time (%1) has no time zone.\nThe camera's clock is ahead of UTC by (hours):")
          .arg(QString::fromStdString(image_->Time().text)),
      remembered / 60.0, -14, 14, 2, &ok);
  // Cancel keeps the remembered offset and stores it again. Hours are rounded to whole minutes,
  // e.g. 1.5 h gives 90 and -3.25 h gives -195.
  const int minutes = static_cast<int>(std::lround((ok ? hours : remembered / 60.0) * 60));
  settings.setValue(QStringLiteral("camera/utcOffsetMinutes"), minutes);
  // The text holds the camera time read as if it were UTC: take the offset off it.
  const QDateTime camera = QDateTime::fromString(QString::fromStdString(image_->Time().text),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (camera.isValid()) {
    session_.measurement.timeText =
        UtcTextFromCameraTime(camera.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString(), minutes);
  }
}

bool TMainWindow::OpenMeasurementFile(const QString& fileName) {
  // The session and its image load into locals first, so the window changes only when both
  // succeed.
  TSession session;
  try {
    session = OpenMeasurement(fileName);
  } catch (const Exception& error) {
    ShowError(QString::fromStdString(error.Message()));
    return false;
  }
  const QString imageFile = FileNameFromBytes(session.measurement.imageFile);
  std::optional<TSolarImage> image;
  // A measurement with no image file opens without an image.
  if (!imageFile.isEmpty()) {
    try {
      image = TSolarImage::Load(imageFile);
    } catch (const Exception& error) {
      ShowError(QString::fromStdString(error.Message()));
      return false;
    }
  }
  image_ = std::move(image);
  session_ = std::move(session);
  // A sidecar name "x.measure.json" (a 13-character suffix) becomes "x.tsv", so a later save
  // writes the table. Any other name is used as it is.
  tableFileName_ = fileName.endsWith(QStringLiteral(".measure.json"))
                       ? fileName.left(fileName.size() - 13) + QStringLiteral(".tsv")
                       : fileName;
  ShowSessionInPanel();
  UpdatePicture();
  modified_ = false;
  MeasurementChanged();
  return true;
}

// On success the name is kept and modified_ cleared, and the refresh updates the title. The status
// bar names both written files for 5 seconds.
bool TMainWindow::SaveMeasurementTo(const QString& tableFileName) {
  try {
    SaveMeasurement(tableFileName, session_);
  } catch (const Exception& error) {
    ShowError(QString::fromStdString(error.Message()));
    return false;
  }
  tableFileName_ = tableFileName;
  modified_ = false;
  MeasurementChanged();
  statusBar()->showMessage(tr("Saved %1 and %2").arg(tableFileName, SidecarFileName(tableFileName)), 5000);
  return true;
}

// An export changes neither modified_ nor the table file name.
bool TMainWindow::ExportCsvTo(const QString& fileName) {
  try {
    WriteTextFile(fileName, ResultsCsvText(session_.measurement));
  } catch (const Exception& error) {
    ShowError(QString::fromStdString(error.Message()));
    return false;
  }
  return true;
}

QImage TMainWindow::AnnotatedImage() const {
  // Converted to RGB32 so QPainter can draw in colour on it. A null picture, when there is no
  // image, is returned as it is, and the export reports it.
  QImage picture = view_->Picture().convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) return picture;
  QPainter painter(&picture);
  QFont font = painter.font();
  // The font is 1/60 of the picture's height but at least 12 px, e.g. 50 px on a 3000 px high
  // picture.
  font.setPixelSize(std::max(12, picture.height() / 60));
  painter.setFont(font);
  TOverlayOptions options;
  options.grid = session_.grid;
  options.editMarks = false;
  // The overlay is drawn in image pixels: scale 1, no offset. Edit marks are left out.
  PaintOverlay(painter, session_.measurement, TImageToDevice{1.0, {0, 0}}, options);

  // The legend: the moment and the Sun's orientation the grid and the spots were drawn for.
  QStringList lines;
  const TMeasurement& m = session_.measurement;
  lines << tr("Time: %1 UTC").arg(QString::fromStdString(m.timeText));
  // AnglesIfKnown leaves the angles line out when they cannot be had, where Angles would raise.
  if (const auto angles = m.AnglesIfKnown()) {
    lines << tr("P = %1°   B0 = %2°   L0 = %3°").arg(Number(angles->P, 2), Number(angles->B0, 2), Number(angles->L0, 2));
    if (angles->fromEphemeris) lines << tr("CR %1").arg(Number(angles->carringtonRotation, 3));
  }
  const auto results = m.Results();
  // Results are indexed like the spots; only spots with a result are listed.
  for (std::size_t i = 0; i < results.size(); ++i) {
    if (results[i].ok) {
      lines << tr("%1: b %2°  l %3°  CMD %4°")
                   .arg(QString::fromStdString(m.spots[i].name), Number(results[i].b, 2), Number(results[i].l, 2),
                        Number(results[i].CMD, 2));
    }
  }
  const QFontMetrics metrics(font);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const int margin = metrics.height() / 2;
  // The box is as wide as the longest line plus two margins. With three lines of height 20, the
  // margin is 10 and the box is 70 high, at (10, 10).
  const QRect box(margin, margin, width + 2 * margin, metrics.height() * static_cast<int>(lines.size()) + margin);
  // White text on a 75% opaque black box.
  painter.setOpacity(0.75);
  painter.fillRect(box, Qt::black);
  painter.setOpacity(1.0);
  painter.setPen(Qt::white);
  for (int i = 0; i < lines.size(); ++i) {
    // Line i's baseline is the box top, plus half a margin, plus the ascent, plus i line heights.
    painter.drawText(QPoint(box.left() + margin, box.top() + margin / 2 + metrics.ascent() + i * metrics.height()),
                     lines[i]);
  }
  return picture;
}

bool TMainWindow::ExportAnnotatedImageTo(const QString& fileName) {
  const QImage picture = AnnotatedImage();
  // No picture and a failed write give the same message.
  if (picture.isNull() || !picture.save(fileName, "PNG")) {
    ShowError(tr("cannot write '%1'").arg(fileName));
    return false;
  }
  return true;
}

void TMainWindow::FindDisc() {
  // Without an image there is nothing to search.
  if (!image_) return;
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A FITS image is read in place; a photograph's luminance is made for the search.
    const std::vector<float> luminance = image_->IsFits() ? std::vector<float>() : image_->Luminance();
    TGrayImage gray;
    gray.width = static_cast<std::size_t>(image_->Width());
    gray.height = static_cast<std::size_t>(image_->Height());
    gray.floatSamples = image_->IsFits() ? image_->Values() : luminance.data();
    const TDiscDetection found = heliopos::FindDisc(gray);
    // The cursor is restored here on success and in the handler on failure.
    QApplication::restoreOverrideCursor();
    // The detection puts pixel centres on whole numbers; here they are at half pixels.
    // The inlying edge points become the limb points, so the fit can be checked and edited.
    session_.measurement.limbPoints.clear();
    for (std::size_t i = 0; i < found.edges.size(); ++i) {
      // Edges flagged as outliers are dropped; edges past the end of the inlier list are kept.
      if (i < found.fit.inliers.size() && !found.fit.inliers[i]) continue;
      // E.g. an edge found at (100, 200) becomes the limb point (100.5, 200.5).
      session_.measurement.limbPoints.push_back({found.edges[i].x + 0.5, found.edges[i].y + 0.5});
    }
    modified_ = true;
    MeasurementChanged();
  } catch (const Exception& error) {
    QApplication::restoreOverrideCursor();
    ShowError(QString::fromStdString(WithFullStop(error.Message())));
  }
}

void TMainWindow::ShowError(const QString& text) {
  QString message = text;
  // Adds a full stop only when there is none.
  if (!message.endsWith('.')) message += '.';
  QMessageBox::warning(this, tr("heliopos-measure"), message);
}

bool TMainWindow::MaybeSave() {
  // No question when nothing changed or there are no spots, so limb and north edits alone are
  // dropped without asking.
  if (!modified_ || session_.measurement.spots.empty()) return true;
  const auto answer = QMessageBox::question(this, tr("heliopos-measure"), tr("Save the measurement first?"),
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Save) {
    SaveMeasurementDialog(false);
    // If modified_ is still set, the save failed or its dialog was cancelled, and the caller
    // stops.
    return !modified_;
  }
  return true;
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  // Closing is refused when the question is cancelled or the save fails.
  if (MaybeSave()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TMainWindow::OpenImageDialog() {
  // Asked before the file dialog, so cancelling leaves everything as it was.
  if (!MaybeSave()) return;
  const QString fileName = QFileDialog::getOpenFileName(this, tr("Open image"), QString(),
                                                        tr(kImageFilter));
  if (!fileName.isEmpty()) OpenImage(fileName);
}

void TMainWindow::OpenMeasurementDialog() {
  if (!MaybeSave()) return;
  const QString fileName = QFileDialog::getOpenFileName(this, tr("Open measurement"), QString(),
                                                        tr("Measurements (*.measure.json *.tsv);;All files (*)"));
  if (!fileName.isEmpty()) OpenMeasurementFile(fileName);
}

void TMainWindow::SaveMeasurementDialog(bool askName) {
  QString fileName = tableFileName_;
  // The suggested name is the image's folder and base name with ".tsv"; completeBaseName drops
  // only the last suffix, e.g. a.b.fits becomes a.b.tsv.
  if (askName || fileName.isEmpty()) {
    const QString suggested = session_.measurement.imageFile.empty()
                                  ? QString()
                                  : QFileInfo(QString::fromStdString(session_.measurement.imageFile)).dir().filePath(
                                        QFileInfo(QString::fromStdString(session_.measurement.imageFile)).completeBaseName() + ".tsv");
    fileName = QFileDialog::getSaveFileName(this, tr("Save measurement"), suggested,
                                            tr("Spot tables (*.tsv);;All files (*)"));
    if (fileName.isEmpty()) return;
  }
  SaveMeasurementTo(fileName);
}

void TMainWindow::ExportCsvDialog() {
  const QString fileName = QFileDialog::getSaveFileName(this, tr("Export results"), QString(), tr("CSV (*.csv)"));
  if (!fileName.isEmpty()) ExportCsvTo(fileName);
}

void TMainWindow::ExportImageDialog() {
  const QString fileName = QFileDialog::getSaveFileName(this, tr("Export annotated image"), QString(), tr("PNG (*.png)"));
  if (!fileName.isEmpty()) ExportAnnotatedImageTo(fileName);
}

void TMainWindow::TemplateDialog() {
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Drawing template"));
  // The widgets belong to the dialog through the layout and go with it when the dialog leaves
  // scope.
  auto* layout = new QFormLayout(&dialog);
  auto* time = new QLineEdit(QString::fromStdString(session_.measurement.timeText));
  time->setPlaceholderText(QStringLiteral("2026-12-16 10:00"));
  auto* diameter = new QDoubleSpinBox;
  // 20–190 mm, starting at 150 mm; the step starts at 10° (index 1), the command line's defaults.
  diameter->setRange(20, 190);
  diameter->setValue(150);
  diameter->setSuffix(tr(" mm"));
  auto* step = new QComboBox;
  for (int value : {5, 10, 15, 30}) step->addItem(QStringLiteral("%1°").arg(value), value);
  step->setCurrentIndex(1);
  auto* projection = new QCheckBox(tr("For a projection screen"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addRow(tr("Time (UTC):"), time);
  layout->addRow(tr("Disc diameter:"), diameter);
  layout->addRow(tr("Grid step:"), step);
  layout->addRow(projection);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Cancelling the dialog writes nothing; the file is chosen only after OK.
  if (dialog.exec() != QDialog::Accepted) return;
  const QString fileName = QFileDialog::getSaveFileName(this, tr("Save drawing template"), QStringLiteral("template.pdf"),
                                                        tr("PDF (*.pdf);;SVG (*.svg)"));
  if (fileName.isEmpty()) return;
  try {
    TTemplateRequest request;
    request.time = time->text().trimmed().toStdString();
    request.discDiameterMm = diameter->value();
    request.projection = projection->isChecked();
    request.gridStepDegrees = step->currentData().toInt();
    // The name is passed in the platform's file name encoding.
    WriteDrawingTemplate(request, QFile::encodeName(fileName).toStdString());
    statusBar()->showMessage(tr("Template written to %1").arg(fileName), 5000);
  } catch (const Exception& error) {
    ShowError(QString::fromStdString(error.Message()));
  }
}

}  // namespace heliopos::measure
