// The texts the window shows of the session's solution: the panel's and the day box's
// sentences (decided in the core, translated here) and the title with its modified mark.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "measure/core/present/PanelTexts.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/Translated.h"

namespace heliopos::measure {

void TMainWindow::ShowTexts() {
  const TMeasurement& m = session_.Measurement();
  const TSolution& s = session_.Solution();
  const TPanelTexts texts = MakePanelTexts(m, s, DecimalSeparatorOf(locale()));
  fitLabel_->setText(Translated(texts.disc));
  northLabel_->setText(Translated(texts.north));
  sunLabel_->setText(Translated(texts.sun));
  // The time field's one message: an error in red, a warning in amber, the header's
  // time in grey; none before anything is typed.
  timeMessage_->setText(Translated(texts.timeMessage));
  timeMessage_->setVisible(texts.timeTone != TTimeMessageTone::None);
  timeMessage_->setStyleSheet(texts.timeTone == TTimeMessageTone::FromHeader ? QStringLiteral("color: #606060;")
                              : texts.timeTone == TTimeMessageTone::Error    ? QStringLiteral("color: #c00000;")
                                                                             : QStringLiteral("color: #a06000;"));
  time_->setStyleSheet(texts.timeTone == TTimeMessageTone::Error ? QStringLiteral("QLineEdit { background: #ffd0d0; }")
                                                                 : QString());
  dayNumbers_->setText(Translated(texts.day));

  QString title = document_.TableFile().empty() ? QString::fromStdString(m.imageFile) : TableFileName();
  title = title.isEmpty() ? tr("heliopos-measure") : QFileInfo(title).fileName() + QStringLiteral(" – heliopos-measure");
  setWindowTitle(title + QStringLiteral("[*]"));
}

}  // namespace heliopos::measure
