#pragma once
// File > Monthly report...: a month of saved measurements as the network will receive it.
// The model the two windows' dialogs only display: it reads the tables, offers the months
// they hold, writes the report in the chosen format from the observer's profile, names
// the problems a network would find, and saves the report (and the month's bars and the
// butterfly diagram) under the network's file name. It reads and writes exactly as
// heliopos-cli report does, so that both give the same file for the same tables.

#include <string>
#include <vector>

#include "observing/day/DayTable.h"
#include "observing/reports/MonthReport.h"
#include "observing/reports/ObserverProfile.h"

namespace heliopos::measure {

class TMonthReportModel {
public:
  // The tables saved by the measuring program (NAME.tsv), in any order; a file that
  // cannot be read, or whose rows do not reduce, is named among the problems.
  void LoadTables(const std::vector<std::string>& fileNames);
  // Every table (*.tsv) of the folder, in name order.
  void LoadFolder(const std::string& folder);

  // The months the tables hold, year * 100 + month, in order; the latest is chosen on
  // loading.
  const std::vector<int>& Months() const { return months_; }
  int Month() const { return month_; }
  void ChooseMonth(int yearMonth);

  TReportFormat Format() const { return format_; }
  void ChooseFormat(TReportFormat format);

  const TObserverProfile& Profile() const { return profile_; }
  void SetProfile(TObserverProfile profile);
  // Reads the default place's profile (ObserverProfile.h); none there is an empty one.
  // Returns the problem with the file, empty when there is none.
  std::string LoadDefaultProfile();

  // The report's bytes as the network receives them (Windows-1250 for ČESLOPOL); empty
  // when the format cannot hold the month (Problems() says why).
  const std::string& ReportBytes() const { return text_; }
  // The same as UTF-8 text with LF line ends, for showing.
  std::string ReportShown() const;
  // The network's name for the file ("LUMA2612.RAW").
  std::string FileName() const;
  // Each as one line of text: the tables' problems, then the month's.
  std::vector<TReportProblem> Problems() const;

  // Saves the report, the bars or the butterfly diagram (of every loaded month) as a
  // whole file. Raises Exception with the writer's message (EReportError, and nothing
  // saved, for a month the format cannot hold).
  void SaveReport(const std::string& fileName) const;
  void SaveBars(const std::string& fileName) const;
  void SaveButterfly(const std::string& fileName) const;

  // The whole report as the month's selection gives it.
  const TMonthReport& Report() const { return report_; }

private:
  void Rebuild();

  TObserverProfile profile_;
  TReportFormat format_ = TReportFormat::Aavso;
  std::vector<TObservation> observations_;
  std::vector<std::string> tableProblems_;
  std::vector<int> months_;
  int month_ = 0;
  TMonthReport report_{0, 0, {}, {}, {}};
  std::string text_;
  std::string writeProblem_;  // why the format cannot hold the month, empty when it can
};

}  // namespace heliopos::measure
