// Find spots: the thresholds asked for, the finder run over the image, the mask shown
// over it, the spots in the table with their areas; a spot clicked afterwards takes its
// area from the same search; two spots merged into one.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QStatusBar>

#include <algorithm>
#include <limits>

#include "computation/Errors.h"
#include "measure/core/photo/FoundSpots.h"
#include "measure/core/present/PictureShown.h"
#include "measure/core/present/PanelFields.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/core/present/SearchTexts.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/MeasureView.h"
#include "measure/qt/Translated.h"

namespace heliopos::measure {

namespace {

// The core's mask pixels (premultiplied 0xAARRGGBB) as a picture.
QImage MaskPicture(const TSpotSearch& search, int width, int height) {
  const std::vector<std::uint32_t> pixels =
      SpotMaskPixels(search, static_cast<std::size_t>(width), static_cast<std::size_t>(height));
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width,
                reinterpret_cast<QRgb*>(picture.scanLine(y)));
  }
  return picture;
}

}  // namespace

void TMainWindow::ForgetSpotSearch() {
  spotSearch_.reset();
  session_.clickedSpotArea = nullptr;
  view_->SetSpotMask(QImage());
}

bool TMainWindow::FindSpotsWith(const TSpotThresholds& thresholds) {
  if (!image_) return false;
  const auto disc = DiscCircleOf(session_.Solution().fit);
  if (!disc) {
    ShowError(tr("Find spots needs the disc: Find disc, or click three or more points on the limb."));
    return false;
  }
  if (RefusedChannel()) return false;
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::vector<float> luminance = image_->IsFits() ? std::vector<float>() : image_->Luminance();
    const TPhotoImage photo{static_cast<std::size_t>(image_->Width()), static_cast<std::size_t>(image_->Height()),
                            image_->IsFits() ? image_->Values() : luminance.data()};
    // A drawing (its diameter given) is ink on paper, without limb darkening.
    const bool drawing = session_.Measurement().drawingDiameterMm.has_value();
    spotSearch_ = FindSpots(photo, *disc, thresholds, drawing);
    QApplication::restoreOverrideCursor();
  } catch (const Exception& error) {
    QApplication::restoreOverrideCursor();
    ShowError(QString::fromStdString(WithFullStop(error.Message())));
    return false;
  }
  thresholds_ = thresholds;
  const std::size_t width = static_cast<std::size_t>(image_->Width());
  session_.clickedSpotArea = [this, width](TImagePoint point) -> std::optional<double> {
    if (!spotSearch_) return std::nullopt;
    return AreaAround(*spotSearch_, width, point);
  };
  view_->SetSpotMask(showMask_ && !showMask_->isChecked() ? QImage()
                                                          : MaskPicture(*spotSearch_, image_->Width(), image_->Height()));
  session_.SetFoundSpots(SpotsFromSearch(*spotSearch_));
  statusBar()->showMessage(Translated(SpotSearchText(spotSearch_->spots.size(), spotSearch_->droppedAtLimb)),
                           spotSearch_->spots.empty() ? 10000 : 8000);
  return true;
}

bool TMainWindow::RefusedChannel() {
  const TSentence refusal = SpotChannelRefusalText(image_->Pixels().cards, DecimalSeparatorOf(locale()));
  if (refusal.empty()) return false;
  ShowError(Translated(refusal));
  return true;
}

void TMainWindow::FindSpotsDialog() {
  if (!image_ || RefusedChannel()) return;
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Find spots"));
  auto* form = new QFormLayout(&dialog);
  const TFieldRange penumbraRange = RangeOf(TPanelField::Penumbra);
  const TFieldRange umbraRange = RangeOf(TPanelField::Umbra);
  const TFieldRange smallestRange = RangeOf(TPanelField::SmallestSpot);
  auto* penumbra = new QDoubleSpinBox;
  penumbra->setRange(penumbraRange.low, penumbraRange.high);
  penumbra->setDecimals(2);
  penumbra->setSingleStep(0.01);
  penumbra->setValue(thresholds_.penumbra);
  penumbra->setToolTip(tr("A pixel darker than this fraction of the quiet Sun is spot (0.85-0.92 usual)"));
  auto* umbra = new QDoubleSpinBox;
  umbra->setRange(umbraRange.low, umbraRange.high);
  umbra->setDecimals(2);
  umbra->setSingleStep(0.01);
  umbra->setValue(thresholds_.umbra);
  umbra->setToolTip(tr("Darker than this fraction of the quiet Sun is umbra (0.55-0.65 usual)"));
  auto* minimum = new QSpinBox;
  minimum->setRange(static_cast<int>(smallestRange.low), static_cast<int>(smallestRange.high));
  minimum->setValue(static_cast<int>(thresholds_.minimumPixels));
  minimum->setSuffix(tr(" px"));
  minimum->setToolTip(tr("Smaller spots are noise or pores and are left out"));
  form->addRow(tr("Penumbra below:"), penumbra);
  form->addRow(tr("Umbra below:"), umbra);
  form->addRow(tr("Smallest spot:"), minimum);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return;
  TSpotThresholds thresholds = thresholds_;
  thresholds.penumbra = penumbra->value();
  thresholds.umbra = umbra->value();
  thresholds.minimumPixels = static_cast<std::size_t>(minimum->value());
  if (const TShownText refusal = SpotThresholdsRefusal(thresholds, DecimalSeparatorOf(locale())); !refusal.Empty()) {
    ShowError(Translated({refusal}));
    return;
  }
  FindSpotsWith(thresholds);
}

void TMainWindow::MergeSelectedWithNearest() { session_.MergeSelectedWithNearest(); }

}  // namespace heliopos::measure
