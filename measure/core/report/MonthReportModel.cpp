#include "measure/core/report/MonthReportModel.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "files/SafeFile.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/image/FileAccess.h"
#include "observing/reports/ReportPictures.h"
#include "observing/reports/Windows1250.h"

namespace heliopos::measure {

namespace {

// A month's tables are small: a year of them is well under a megabyte.
constexpr std::uint64_t kMaxTableBytes = std::uint64_t{64} << 20;

std::string ReadText(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = ReadRegularFile(fileName, kMaxTableBytes);
  return std::string(bytes.begin(), bytes.end());
}

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

void TMonthReportModel::LoadTables(const std::vector<std::string>& fileNames) {
  TDayTable all;
  tableProblems_.clear();
  for (const std::string& fileName : fileNames) {
    const std::string shown = NameOf(fileName);
    try {
      TDayTable table = ReadDayTable(ReadText(fileName), TReduction::Drawing);
      for (const TDayRowError& error : table.errors) tableProblems_.push_back(shown + ": " + error.message);
      AppendDayTable(all, std::move(table));
    } catch (const Exception& error) {
      tableProblems_.push_back(shown + ": " + error.Message());
    }
  }
  observations_ = SummarizeObservations(all);
  std::set<int> months;
  for (const TObservation& observation : observations_) months.insert(MonthOfObservation(observation));
  months_.assign(months.begin(), months.end());
  month_ = months_.empty() ? 0 : months_.back();
  Rebuild();
}

void TMonthReportModel::LoadFolder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder), error)) {
    const std::u8string name = entry.path().filename().u8string();
    if (!entry.is_regular_file(error) || !name.ends_with(u8".tsv")) continue;
    const std::u8string full = entry.path().u8string();
    files.emplace_back(full.begin(), full.end());
  }
  std::sort(files.begin(), files.end());
  LoadTables(files);
  if (error) tableProblems_.insert(tableProblems_.begin(), NameOf(folder) + ": " + error.message());
  Rebuild();
}

void TMonthReportModel::ChooseMonth(int yearMonth) {
  month_ = yearMonth;
  Rebuild();
}

void TMonthReportModel::ChooseFormat(TReportFormat format) {
  format_ = format;
  Rebuild();
}

void TMonthReportModel::SetProfile(TObserverProfile profile) {
  profile_ = std::move(profile);
  Rebuild();
}

std::string TMonthReportModel::LoadDefaultProfile() {
  const std::string path = DefaultProfilePath();
  if (path.empty()) return {};
  try {
    SetProfile(ReadObserverProfile(ReadText(path)));
  } catch (const EProfileError& error) {
    return path + ": " + error.Message();
  } catch (const Exception&) {
    // No profile at the default place yet: the reports ask for what they miss.
  }
  return {};
}

void TMonthReportModel::Rebuild() {
  report_ = SelectMonth(observations_, month_ / 100, month_ % 100);
  report_.profile = profile_;
  report_.inputProblems = tableProblems_;
  text_.clear();
  writeProblem_.clear();
  if (!month_) return;
  try {
    text_ = ReportText(report_, format_);
  } catch (const EReportError& error) {
    // The format cannot hold the month: nothing to show or save, and the reason listed.
    writeProblem_ = error.Message();
  }
}

std::string TMonthReportModel::ReportShown() const {
  std::string shown = format_ == TReportFormat::Ceslopol ? FromWindows1250(text_) : text_;
  std::erase(shown, '\r');
  return shown;
}

std::string TMonthReportModel::FileName() const { return month_ ? ReportFileName(report_, format_) : std::string(); }

std::vector<TReportProblem> TMonthReportModel::Problems() const {
  if (!month_) {
    std::vector<TReportProblem> problems;
    for (const std::string& problem : tableProblems_) problems.push_back({0, problem, false});
    problems.push_back({0, "the tables hold no observation with a time", true});
    return problems;
  }
  std::vector<TReportProblem> problems = ReportProblems(report_, format_);
  if (!writeProblem_.empty()) problems.push_back({0, writeProblem_, true});
  return problems;
}

void TMonthReportModel::SaveReport(const std::string& fileName) const {
  if (!writeProblem_.empty()) throw EReportError(writeProblem_);
  WriteFileSafely(fileName, text_);
}

void TMonthReportModel::SaveBars(const std::string& fileName) const {
  WriteFileSafely(fileName, DailyNumberBarsSvg(report_));
}

void TMonthReportModel::SaveButterfly(const std::string& fileName) const {
  WriteFileSafely(fileName, ButterflySvg(observations_));
}

}  // namespace heliopos::measure
