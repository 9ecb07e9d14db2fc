// The groups of the day: the list beside the spot table (name, n, b, l, the extent, the
// class, the NOAA region, why each split was made), and the observer's grouping edits,
// each one undo step in the session.
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

#include "measure/core/file/MeasurementTables.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/present/GroupRows.h"
#include "measure/core/present/GroupingFields.h"
#include "measure/core/season/FolderSeason.h"
#include "measure/core/document/GroupCommands.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/SpotTableWidget.h"
#include "measure/qt/Translated.h"

namespace heliopos::measure {

QString TMainWindow::RefusalText(TMeasureError refusal) {
  QString text = QCoreApplication::translate("heliopos::measure::TMeasurement", MeasureErrorText(refusal));
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

bool TMainWindow::Refused(TMeasureError refusal) {
  if (refusal == TMeasureError::None) return false;
  ShowError(RefusalText(refusal));
  return true;
}

QWidget* TMainWindow::BuildGroupPanel() {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  groupList_ = new QTableWidget(0, kGroupColumns);
  groupList_->setObjectName("groupList");
  for (int column = 0; column < kGroupColumns; ++column) {
    const TListColumn& heading = GroupColumns()[static_cast<std::size_t>(column)];
    auto* header = new QTableWidgetItem(ShownQString(heading.title));
    if (!heading.tip.Empty()) header->setToolTip(ShownQString(heading.tip));
    groupList_->setHorizontalHeaderItem(column, header);
  }
  groupList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  groupList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  groupList_->verticalHeader()->setVisible(false);
  groupList_->verticalHeader()->setDefaultSectionSize(groupList_->fontMetrics().height() + 6);
  groupList_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(groupList_, 1);
  auto* buttons = new QVBoxLayout;
  auto button = [&](const QString& text, const QString& tip, const char* name, auto slot) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(tip);
    connect(b, &QPushButton::clicked, this, slot);
    buttons->addWidget(b);
  };
  button(tr("Suggest groups"), tr("Group the spots by their positions (single linkage), replacing the groups named"),
         "acceptGroups", &TMainWindow::AcceptSuggestedGroups);
  button(tr("Merge"), tr("Join the groups selected in this list into the first of them"), "mergeGroups",
         &TMainWindow::MergeSelectedGroups);
  button(tr("Split spots"), tr("The spots selected in the spot table become a group of their own"), "splitSpots",
         &TMainWindow::SplitSelectedSpots);
  button(tr("Split as suggested"), tr("Part the selected group as the suggestion would"), "splitAsSuggested",
         &TMainWindow::SplitSelectedGroupAsSuggested);
  button(tr("Thresholds..."), tr("The distances within which spots join a group"), "groupingSettings",
         &TMainWindow::GroupingSettingsDialog);
  buttons->addStretch(1);
  layout->addLayout(buttons);

  connect(groupList_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (updatingGroups_) return;
    const QString name = groupList_->item(item->row(), kGroupName)->data(Qt::UserRole).toString();
    const TMeasureError refusal = EditGroupCell(session_, name.toStdString(), item->column(), item->text().toStdString());
    if (refusal != TMeasureError::None) {
      ShowGroups();
      Refused(refusal);
    }
  });
  // The spots of the group chosen are selected in the table and on the image.
  connect(groupList_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (updatingGroups_ || row < 0) return;
    const std::string name = groupList_->item(row, kGroupName)->data(Qt::UserRole).toString().toStdString();
    if (const TGroupInfo* group = FindGroup(session_.Solution().groups, name); group && !group->spots.empty()) {
      session_.SelectSpot(static_cast<int>(group->spots.front()));
    }
  });

  QSettings settings;
  TGroupingSettings grouping;
  grouping.latitudeStep = settings.value(QStringLiteral("grouping/latitudeStep"), grouping.latitudeStep).toDouble();
  grouping.longitudeStep = settings.value(QStringLiteral("grouping/longitudeStep"), grouping.longitudeStep).toDouble();
  grouping.longGroup = settings.value(QStringLiteral("grouping/longGroup"), grouping.longGroup).toDouble();
  session_.SetGroupingSettings(grouping);
  return box;
}

void TMainWindow::ShowGroups() {
  updatingGroups_ = true;
  const TMeasurement& m = session_.Measurement();
  const std::vector<TGroupInfo>& groups = session_.Solution().groups;
  std::set<std::string> selected;
  for (const QModelIndex& index : groupList_->selectionModel()->selectedRows()) {
    selected.insert(groupList_->item(index.row(), kGroupName)->data(Qt::UserRole).toString().toStdString());
  }
  // The tracks, from the measurements saved beside this one (none before it is saved).
  const std::vector<TGroupRow> rows =
      GroupRows(m, session_.Solution(), session_.GroupingSettings(),
                GroupsSeen(document_.TableFile().empty() ? nullptr : &document_.SavedMeasurements(), m, session_.Solution()),
                DecimalSeparatorOf(QLocale()));
  groupList_->setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < groupList_->rowCount(); ++row) {
    const TGroupRow& shown = rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < kGroupColumns; ++column) {
      const TListCell& value = shown.cells[static_cast<std::size_t>(column)];
      QTableWidgetItem* cell = groupList_->item(row, column);
      if (!cell) {
        cell = new QTableWidgetItem;
        groupList_->setItem(row, column, cell);
      }
      cell->setText(ShownQString(value.text));
      cell->setFlags(value.state == TCellState::Editable
                         ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                         : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      cell->setToolTip(ShownLines(value.tips));
      const int tone = CellToneColour(value.tone);
      cell->setBackground(tone >= 0 ? QBrush(QColor::fromRgb(static_cast<QRgb>(tone))) : QBrush());
      cell->setForeground(tone >= 0 ? QBrush(Qt::black) : QBrush());
    }
    groupList_->item(row, kGroupName)->setData(Qt::UserRole, QString::fromStdString(shown.group));
  }
  // The groups selected stay selected by their names, all of them (selectRow would keep
  // only the last), so that a merge can take several.
  QItemSelection keep;
  for (int row = 0; row < groupList_->rowCount(); ++row) {
    if (selected.count(groups[static_cast<std::size_t>(row)].name)) {
      keep.select(groupList_->model()->index(row, 0), groupList_->model()->index(row, kGroupColumns - 1));
    }
  }
  groupList_->selectionModel()->select(keep, QItemSelectionModel::ClearAndSelect);
  updatingGroups_ = false;
  bottomTabs_->setTabText(1, ShownQString(GroupsPageTitle(session_.Solution())));
}

std::vector<std::string> TMainWindow::SelectedGroups() const {
  std::vector<int> rows;
  for (const QModelIndex& index : groupList_->selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> names;
  for (int row : rows) {
    const std::string name = groupList_->item(row, kGroupName)->data(Qt::UserRole).toString().toStdString();
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

void TMainWindow::AcceptSuggestedGroups() { Run(SuggestGroups(session_)); }

void TMainWindow::MergeSelectedGroups() { Run(MergeGroups(session_, SelectedGroups())); }

void TMainWindow::SplitSelectedSpots() { Run(SplitSpots(session_, table_->SelectedSpots())); }

void TMainWindow::SplitSelectedGroupAsSuggested() { Run(measure::SplitGroupAsSuggested(session_, SelectedGroups())); }

void TMainWindow::GroupingSettingsDialog() {
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Grouping thresholds"));
  auto* form = new QFormLayout(&dialog);
  const TGroupingSettings current = session_.GroupingSettings();
  auto spin = [&](double value, double low, double high) {
    auto* box = new QDoubleSpinBox;
    box->setRange(low, high);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral("°"));
    box->setValue(value);
    return box;
  };
  std::vector<QDoubleSpinBox*> boxes;
  for (const TGroupingField& field : GroupingFields()) {
    boxes.push_back(spin(current.*field.value, field.low, field.high));
    form->addRow(ShownQString(field.label), boxes.back());
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return;
  TGroupingSettings chosen = current;
  for (std::size_t k = 0; k < boxes.size(); ++k) chosen.*GroupingFields()[k].value = boxes[k]->value();
  SetGroupingThresholds(chosen);
}

void TMainWindow::SetGroupingThresholds(const TGroupingSettings& grouping) {
  QSettings settings;
  settings.setValue(QStringLiteral("grouping/latitudeStep"), grouping.latitudeStep);
  settings.setValue(QStringLiteral("grouping/longitudeStep"), grouping.longitudeStep);
  settings.setValue(QStringLiteral("grouping/longGroup"), grouping.longGroup);
  session_.SetGroupingSettings(grouping);
}

}  // namespace heliopos::measure
