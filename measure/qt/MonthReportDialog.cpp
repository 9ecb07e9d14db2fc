// File > Monthly report...: the month's tables, the network's file as it will be sent, the
// problems a network would find, and the saves.
#include "measure/qt/MonthReportDialog.h"

#include "measure/core/present/OptionLists.h"
#include "measure/qt/Translated.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "observing/reports/ObserverProfile.h"

namespace heliopos::measure {

namespace {

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }
QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TMonthReportDialog::TMonthReportDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("monthlyReportDialog");
  setWindowTitle(tr("Monthly report"));
  auto* tables = new QPushButton(tr("&Tables..."));
  auto* folder = new QPushButton(tr("&Folder..."));
  auto* profile = new QPushButton(tr("&Profile..."));
  month_ = new QComboBox;
  month_->setObjectName("month");
  format_ = new QComboBox;
  format_->setObjectName("format");
  for (const TShownText& name : ReportFormatItems()) format_->addItem(Translated({name}));
  fileName_ = new QLabel;
  fileName_->setObjectName("fileName");
  text_ = new QPlainTextEdit;
  text_->setObjectName("report");
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The AAVSO's columns are character positions: a fixed-width face shows them aligned.
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setMinimumSize(560, 300);
  problems_ = new QListWidget;
  problems_->setObjectName("problems");
  problems_->setMaximumHeight(120);

  auto* saveReport = new QPushButton(tr("&Save report..."));
  saveReport->setObjectName("saveReport");
  auto* saveBars = new QPushButton(tr("Save &bars..."));
  auto* saveButterfly = new QPushButton(tr("Save b&utterfly..."));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->addButton(saveReport, QDialogButtonBox::ActionRole);
  buttons->addButton(saveBars, QDialogButtonBox::ActionRole);
  buttons->addButton(saveButterfly, QDialogButtonBox::ActionRole);

  auto* sources = new QHBoxLayout;
  sources->addWidget(tables);
  sources->addWidget(folder);
  sources->addWidget(profile);
  sources->addStretch();
  auto* choices = new QGridLayout;
  choices->addWidget(new QLabel(tr("Month:")), 0, 0);
  choices->addWidget(month_, 0, 1);
  choices->addWidget(new QLabel(tr("Network:")), 0, 2);
  choices->addWidget(format_, 0, 3);
  choices->addWidget(new QLabel(tr("File name:")), 1, 0);
  choices->addWidget(fileName_, 1, 1, 1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(sources);
  layout->addLayout(choices);
  layout->addWidget(text_);
  layout->addWidget(new QLabel(tr("Problems the network would find:")));
  layout->addWidget(problems_);
  layout->addWidget(buttons);

  connect(tables, &QPushButton::clicked, this, &TMonthReportDialog::ChooseTables);
  connect(folder, &QPushButton::clicked, this, &TMonthReportDialog::ChooseFolder);
  connect(profile, &QPushButton::clicked, this, &TMonthReportDialog::ChooseProfile);
  connect(saveReport, &QPushButton::clicked, this, &TMonthReportDialog::SaveReport);
  connect(saveBars, &QPushButton::clicked, this, [this] { SavePicture(false); });
  connect(saveButterfly, &QPushButton::clicked, this, [this] { SavePicture(true); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(month_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_ || index < 0) return;
    model_.ChooseMonth(month_->itemData(index).toInt());
    Show();
  });
  connect(format_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_ || index < 0) return;
    model_.ChooseFormat(kReportFormats[index]);
    Show();
  });

  if (const std::string problem = model_.LoadDefaultProfile(); !problem.empty()) {
    QMessageBox::warning(this, windowTitle(), Text(problem));
  }
  Show();
}

void TMonthReportDialog::LoadTables(const QStringList& files) {
  std::vector<std::string> names;
  for (const QString& file : files) names.push_back(Utf8(file));
  model_.LoadTables(names);
  Show();
}

void TMonthReportDialog::LoadFolder(const QString& folder) {
  model_.LoadFolder(Utf8(folder));
  Show();
}

void TMonthReportDialog::Show() {
  showing_ = true;
  month_->clear();
  for (int month : model_.Months()) {
    month_->addItem(QStringLiteral("%1-%2").arg(month / 100).arg(month % 100, 2, 10, QLatin1Char('0')), month);
    if (month == model_.Month()) month_->setCurrentIndex(month_->count() - 1);
  }
  for (int i = 0; i < static_cast<int>(std::size(kReportFormats)); ++i) {
    if (kReportFormats[i] == model_.Format()) format_->setCurrentIndex(i);
  }
  showing_ = false;
  fileName_->setText(Text(model_.FileName()));
  text_->setPlainText(Text(model_.ReportShown()));
  problems_->clear();
  for (const TReportProblem& problem : model_.Problems()) {
    auto* item = new QListWidgetItem(
        (problem.refused ? tr("Refused: ") : tr("Warning: ")) + Text(problem.message), problems_);
    if (problem.refused) item->setForeground(Qt::red);
  }
}

void TMonthReportDialog::ChooseTables() {
  const QStringList files =
      QFileDialog::getOpenFileNames(this, tr("Tables of the month"), {}, tr("Saved measurements (*.tsv)"));
  if (!files.isEmpty()) LoadTables(files);
}

void TMonthReportDialog::ChooseFolder() {
  const QString folder = QFileDialog::getExistingDirectory(this, tr("Folder of the month's measurements"));
  if (!folder.isEmpty()) LoadFolder(folder);
}

void TMonthReportDialog::ChooseProfile() {
  const QString file =
      QFileDialog::getOpenFileName(this, tr("Observer's profile"), {}, tr("Profiles (*.ini);;All files (*)"));
  if (file.isEmpty()) return;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    QMessageBox::warning(this, windowTitle(), in.errorString());
    return;
  }
  try {
    model_.SetProfile(ReadObserverProfile(in.readAll().toStdString()));
  } catch (const EProfileError& error) {
    QMessageBox::warning(this, windowTitle(), Text(error.Message()));
  }
  Show();
}

bool TMonthReportDialog::SaveReportAs(const QString& fileName) {
  try {
    model_.SaveReport(Utf8(fileName));
    return true;
  } catch (const Exception& error) {
    QMessageBox::warning(this, windowTitle(), Text(error.Message()));
    return false;
  }
}

void TMonthReportDialog::SaveReport() {
  if (model_.FileName().empty()) return;
  const QString file = QFileDialog::getSaveFileName(this, tr("Save report"), Text(model_.FileName()));
  if (!file.isEmpty()) SaveReportAs(file);
}

void TMonthReportDialog::SavePicture(bool butterfly) {
  const QString file = QFileDialog::getSaveFileName(
      this, butterfly ? tr("Save butterfly diagram") : tr("Save the month's bars"),
      butterfly ? QStringLiteral("butterfly.svg") : QStringLiteral("bars.svg"), tr("SVG pictures (*.svg)"));
  if (file.isEmpty()) return;
  try {
    if (butterfly) model_.SaveButterfly(Utf8(file));
    else model_.SaveBars(Utf8(file));
  } catch (const Exception& error) {
    QMessageBox::warning(this, windowTitle(), Text(error.Message()));
  }
}

}  // namespace heliopos::measure
