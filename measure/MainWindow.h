#pragma once
// The heliopos-measure window: the image view with its tools, the side panel (disc,
// orientation, time, reduction, uncertainty, grid, display stretch), the spot table and
// the status bar's read-out of b, l and CMD under the cursor.

#include <QMainWindow>

#include <optional>

#include "measure/MeasurementFile.h"
#include "measure/qt/SolarImage.h"

class QActionGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace heliopos::measure {

class TMeasureView;
class TSpotTableWidget;

class TMainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainWindow(QWidget* parent = nullptr);
  ~TMainWindow() override;

  // Opens an image or a saved measurement by its name; on failure shows the reason in a
  // message box and returns false.
  bool OpenFile(const QString& fileName);
  bool OpenImage(const QString& fileName);
  bool OpenMeasurementFile(const QString& fileName);
  // Saves the table and its sidecar; false (after a message box) when it cannot.
  bool SaveMeasurementTo(const QString& tableFileName);
  bool ExportCsvTo(const QString& fileName);
  bool ExportAnnotatedImageTo(const QString& fileName);

  TMeasurement& Measurement() { return session_.measurement; }
  const TSession& Session() const { return session_; }
  TMeasureView* View() const { return view_; }
  TSpotTableWidget* Table() const { return table_; }

  // The annotated picture: the image, the grid, the spots and the legend.
  QImage AnnotatedImage() const;

  // Call after changing Measurement() directly: the panel, the view and the table follow.
  void MeasurementChanged();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildMenus();
  QWidget* BuildPanel();
  void ShowSessionInPanel();
  void ShowCursorPosition(double x, double y);
  void UpdatePicture();
  void FindDisc();
  void AskCameraOffset();
  void ShowError(const QString& text);
  void ApplyPanelToMeasurement();
  bool MaybeSave();

  void OpenImageDialog();
  void OpenMeasurementDialog();
  void SaveMeasurementDialog(bool askName);
  void ExportCsvDialog();
  void ExportImageDialog();
  void TemplateDialog();

  TSession session_;
  std::optional<TSolarImage> image_;
  QString tableFileName_;
  bool modified_ = false;
  bool updatingPanel_ = false;

  TMeasureView* view_ = nullptr;
  TSpotTableWidget* table_ = nullptr;
  QActionGroup* tools_ = nullptr;
  QLabel* fitLabel_ = nullptr;
  QComboBox* orientationSource_ = nullptr;
  QDoubleSpinBox* northAngle_ = nullptr;
  QCheckBox* mirrored_ = nullptr;
  QLabel* northLabel_ = nullptr;
  QLineEdit* time_ = nullptr;
  QLineEdit* overrideP_ = nullptr;
  QLineEdit* overrideB0_ = nullptr;
  QLineEdit* overrideL0_ = nullptr;
  QLabel* sunLabel_ = nullptr;
  QComboBox* reduction_ = nullptr;
  QDoubleSpinBox* clickSigma_ = nullptr;
  QLineEdit* drawingDiameter_ = nullptr;
  QCheckBox* gridVisible_ = nullptr;
  QComboBox* gridStep_ = nullptr;
  QCheckBox* carringtonLabels_ = nullptr;
  QSlider* gridOpacity_ = nullptr;
  QComboBox* stretchCurve_ = nullptr;
  QDoubleSpinBox* lowPercentile_ = nullptr;
  QDoubleSpinBox* highPercentile_ = nullptr;
  QWidget* stretchBox_ = nullptr;
  QLabel* cursorLabel_ = nullptr;
};

}  // namespace heliopos::measure
