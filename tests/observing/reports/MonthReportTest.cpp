// A small month of measurements in each network's layout, read back the way each network's
// software reads its file: fixed character positions for the AAVSO, a spreadsheet's comma
// fields for the BAA, Windows-1250 semicolon rows with whole numbers for ČESLOPOL.
// The month (month-2026-12.tsv, observers in profile.ini) has every kind of day: two
// observations on the 1st, a spotless 3rd, clouded-out days between, a 12th whose group t
// fails its class (Bxi of one spot), and a 15th counted on the whole disc only.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "observing/day/DayGroups.h"
#include "observing/day/DayTable.h"
#include "observing/reports/MonthReport.h"
#include "observing/reports/NetworkForms.h"
#include "observing/reports/Windows1250.h"
#include "observing/sun/InstantText.h"
#include "tests/support/ComputationTestSupport.h"

namespace heliopos {
namespace {

std::string ReadData(const std::string& name) {
  std::ifstream file(std::string(HELIOPOS_TEST_DATA_DIR) + "/reports/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  EXPECT_TRUE(file.good() || file.eof()) << name;
  return text.str();
}

std::vector<std::string> Lines(const std::string& text, std::string_view end = "\n") {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t at = text.find(end, start);
    if (at == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
  return lines;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') quoted = !quoted;
    else if (ch == separator && !quoted) fields.emplace_back();
    else fields.back() += ch;
  }
  return fields;
}

// A whole number as the networks' readers take it: digits only.
bool IsWholeNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

class MonthReportTest : public ::testing::Test {
protected:
  TMonthReport December() const {
    const auto observations =
        SummarizeObservations(ReadDayTable(ReadData("month-2026-12.tsv"), TReduction::Drawing));
    TMonthReport report = SelectMonth(observations, 2026, 12);
    report.profile = ReadObserverProfile(ReadData("profile.ini"));
    return report;
  }

private:
  // The reports write a point whatever the separator of the results.
  testing_support::DecimalSeparatorScope separator_{','};
};

TEST_F(MonthReportTest, TheMonthsDaysByTheirFirstObservation) {
  const TMonthReport report = December();
  ASSERT_EQ(report.days.size(), 4u);
  EXPECT_EQ(report.days[0].day, 1);
  EXPECT_EQ(report.days[0].hour, 8);
  EXPECT_EQ(report.days[0].minute, 15);
  EXPECT_EQ(report.days[0].count.f, 6);  // not the 14:00 observation's 9
  EXPECT_EQ(report.days[0].laterTimes, std::vector<std::string>{"14:00"});
  EXPECT_EQ(report.days[1].day, 3);
  EXPECT_EQ(report.days[2].day, 12);
  EXPECT_EQ(report.days[3].day, 15);
  EXPECT_FALSE(report.days[3].count.hemispheres);
  EXPECT_EQ(report.days[3].count.g, 2);
  EXPECT_EQ(report.days[3].count.f, 5);
}

TEST_F(MonthReportTest, EachLayoutAsTheNetworkTakesIt) {
  const TMonthReport report = December();
  for (TReportFormat format :
       {TReportFormat::Aavso, TReportFormat::Baa, TReportFormat::Ceslopol, TReportFormat::Csv}) {
    const std::string name(ReportFormatName(format));
    EXPECT_EQ(ReportText(report, format), ReadData("expected-" + name + ".txt")) << name;
  }
}

TEST_F(MonthReportTest, TheAavsoFileReadAtItsFixedColumns) {
  const std::vector<std::string> lines = Lines(AavsoReport(December()));
  ASSERT_GE(lines.size(), 12u);
  EXPECT_TRUE(lines[0].starts_with("*********"));
  EXPECT_EQ(lines[1], "Solar data from: LUMA");
  EXPECT_EQ(lines[2], "Ada Lumen");
  EXPECT_EQ(lines[3], "Box 12");
  EXPECT_EQ(lines[5], "For the month of: DEC 2026");
  EXPECT_EQ(lines[7], "Day see   UT   g    s     W  ng  sg   ns   ss Obs.");
  // The Section's reader cuts each row at its character positions (1-based, inclusive).
  struct TField { const char* name; std::size_t first, last; };
  const TField fields[] = {{"Day", 1, 3}, {"see", 7, 7}, {"UT", 9, 12}, {"g", 13, 16},
                           {"s", 17, 21}, {"W", 22, 27}, {"ng", 28, 31}, {"sg", 32, 35},
                           {"ns", 36, 40}, {"ss", 41, 45}, {"Obs", 47, 50}};
  std::map<int, std::map<std::string, std::string>> days;
  for (std::size_t i = 8; i < lines.size(); ++i) {
    std::map<std::string, std::string> row;
    for (const TField& field : fields) {
      std::string cell = lines[i].substr(field.first - 1, field.last - field.first + 1);
      cell.erase(0, cell.find_first_not_of(' '));
      row[field.name] = cell;
    }
    ASSERT_TRUE(IsWholeNumber(row["Day"])) << lines[i];
    // Between the fields only spaces: nothing runs into a neighbour's position.
    for (std::size_t at : {4u, 5u, 6u, 8u, 46u}) EXPECT_EQ(lines[i][at - 1], ' ') << lines[i];
    days[std::stoi(row["Day"])] = row;
  }
  ASSERT_EQ(days.size(), 4u);  // the clouded-out days have no row
  const struct { int day; const char* see; const char* ut; const char* g; const char* s;
                 const char* ng; const char* ss; const char* obs; } expected[] = {
      {1, "G", "0815", "2", "6", "1", "1", "LUMA"},
      {3, "F", "0905", "0", "0", "0", "0", "NOVJ"},  // spotless; seeing 3 on the 1-5 scale
      {12, "E", "2312", "5", "23", "2", "15", "LUMA"},
      {15, "G", "1030", "2", "5", "", "", "NOVJ"},  // the whole disc only: hemispheres blank
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.day);
    auto& row = days[e.day];
    EXPECT_EQ(row["see"], e.see);
    EXPECT_EQ(row["UT"], e.ut);
    EXPECT_EQ(row["g"], e.g);
    EXPECT_EQ(row["s"], e.s);
    EXPECT_EQ(std::stol(row["W"]), 10 * std::stol(row["g"]) + std::stol(row["s"]));
    EXPECT_EQ(row["ng"], e.ng);
    EXPECT_EQ(row["ss"], e.ss);
    EXPECT_EQ(row["Obs"], e.obs);
  }
  EXPECT_EQ(AavsoFileName(December()), "LUMA2612.RAW");
}

TEST_F(MonthReportTest, TheBaaFormReadAsItsSpreadsheetCells) {
  const std::vector<std::string> lines = Lines(BaaReport(December()));
  std::map<std::string, std::vector<std::string>> rows;
  bool inTable = false;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = Split(line, ',');
    if (cells[0] == "Day") inTable = true;
    if (inTable && cells[0] != "Days") {
      ASSERT_EQ(cells.size(), 10u) << line;  // Day UT gn gs g fn fs f R Q
    }
    rows[cells[0]] = cells;
  }
  EXPECT_EQ(rows["Observer"][1], "Ada Lumen");
  EXPECT_EQ(rows["Instrument"][1], "80/1200 mm, projection, Baader AstroSolar");
  EXPECT_EQ(rows["Month"][1], "2026-12");
  // Cells: 2 gn, 3 gs, 4 g, 5 fn, 6 fs, 7 f, 8 R, 9 Q.
  EXPECT_EQ(rows["1"], (std::vector<std::string>{"1", "08:15", "1", "1", "2", "5", "1", "6", "26", "4"}));
  EXPECT_EQ(rows["3"], (std::vector<std::string>{"3", "09:05", "0", "0", "0", "0", "0", "0", "0", "0"}));
  // Q of the 12th: Dao 4, Cro 3, Dkc 4, Bxo 2 and Bxi 2, whose failed check does not
  // change the class the observer gave.
  EXPECT_EQ(rows["12"], (std::vector<std::string>{"12", "23:12", "2", "3", "5", "8", "15", "23", "73", "15"}));
  EXPECT_EQ(rows["15"], (std::vector<std::string>{"15", "10:30", "", "", "2", "", "", "5", "25", "4"}));
  EXPECT_EQ(rows.count("2"), 0u);  // clouded out: no row
  EXPECT_EQ(rows["Total"], (std::vector<std::string>{"Total", "", "3", "4", "9", "13", "16", "34", "124", "23"}));
  // MDF of gn and gs over the three days counted by hemisphere, of g over all four; mean R.
  EXPECT_EQ(rows["MDF"], (std::vector<std::string>{"MDF", "", "1.00", "1.33", "2.25", "", "", "", "31.00", ""}));
  EXPECT_EQ(rows["Days"][1], "4");
}

TEST_F(MonthReportTest, TheCeslopolProtocolReadAsTheNetworksCsv) {
  const TMonthReport report = December();
  const std::string text = CeslopolReport(report);
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // CRLF
  EXPECT_TRUE(text.starts_with("Den;U;T;\xC8.Poz.;Q;Obr.;g;f;r;"));  // Č in Windows-1250
  const std::vector<std::string> lines = Lines(text, "\r\n");
  ASSERT_EQ(lines.size(), 32u);
  std::map<std::string, std::string> data;  // the file's own column: label -> value
  std::map<int, std::vector<std::string>> days;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i], ';');
    ASSERT_EQ(fields.size(), 12u) << lines[i];
    EXPECT_EQ(fields[0], std::to_string(i));
    for (std::size_t f = 1; f < 9; ++f) {
      EXPECT_TRUE(fields[f].empty() || IsWholeNumber(fields[f])) << lines[i];
    }
    if (!fields[10].empty()) data[fields[10]] = fields[11];
    if (!fields[1].empty()) days[static_cast<int>(i)] = fields;
  }
  EXPECT_EQ(data["Stanice"], "097");
  EXPECT_EQ(data["M\xEC" "s\xED" "c"], "12");
  EXPECT_EQ(data["Rok"], "2026");
  EXPECT_EQ(data["1"], "Ada Lumen (LUMA)");
  EXPECT_EQ(data["2"], "Jan Nov\xE1k (NOVJ)");
  ASSERT_EQ(days.size(), 4u);
  //                        Den   U     T     Č.Poz. Q    Obr.  g    f     r
  EXPECT_EQ(days[1], (std::vector<std::string>{"1", "8", "15", "1", "2", "2", "2", "6", "26", "", "Stanice", "097"}));
  EXPECT_EQ(days[3][3], "2");  // NOVJ, number 2 of the list
  EXPECT_EQ(days[3][6], "0");
  EXPECT_EQ(days[12][8], "73");
  EXPECT_EQ(days[15][6], "2");
  EXPECT_EQ(CeslopolFileName(report), "202612_097.csv");
}

TEST_F(MonthReportTest, TheCsvGivesBothAreas) {
  TMonthReport report = December();
  report.days.resize(1);
  report.days[0].observation.groups[0].area = 120.4;
  report.days[0].observation.groups[0].areaMsd = 219.6;
  const std::vector<std::string> lines = Lines(CsvReport(report));
  EXPECT_TRUE(lines[0].starts_with("date,time,group,n,b,l,CMD,LL,area,area_msd,class,"));
  EXPECT_TRUE(lines[1].starts_with("2026-12-01,08:15,a,5,13.00,102.00,0.00,4.0,120,220,Cao,")) << lines[1];
}

TEST_F(MonthReportTest, WhatTheNetworkWouldFind) {
  TMonthReport report = December();
  struct TCase {
    const char* what;
    TReportFormat format;
    const char* message;
    bool refused;
  };
  const TCase cases[] = {
      {"two observations of one day", TReportFormat::Csv,
       "day 1: observed again at 14:00; the 08:15 observation is reported", false},
      {"a class that fails its check", TReportFormat::Baa,
       "day 12: group t: B is a bipolar class, the group has one spot", false},
      {"hemispheres the AAVSO cannot have", TReportFormat::Aavso,
       "day 15: a count of the whole disc: ng, sg, ns and ss stay blank", false},
  };
  for (const TCase& c : cases) {
    bool found = false;
    for (const TReportProblem& problem : ReportProblems(report, c.format)) {
      if (problem.message == c.message) {
        found = true;
        EXPECT_EQ(problem.refused, c.refused) << c.what;
      }
    }
    EXPECT_TRUE(found) << c.what;
  }
  for (TReportFormat format : {TReportFormat::Aavso, TReportFormat::Ceslopol}) {
    for (const TReportProblem& problem : ReportProblems(report, format)) {
      EXPECT_FALSE(problem.refused) << problem.message;
    }
  }
  // Without the quality and with an observer the list does not hold, ČESLOPOL refuses.
  report.days[1].observation.quality.clear();
  report.days[2].observation.observer = "XYZ";
  report.profile.stations.clear();
  std::vector<std::string> refused;
  for (const TReportProblem& problem : ReportProblems(report, TReportFormat::Ceslopol)) {
    if (problem.refused) refused.push_back(problem.message);
  }
  EXPECT_EQ(refused, (std::vector<std::string>{
                         "no station number (station.ceslopol): the network files the protocol under it",
                         "day 3: no quality Q",
                         "day 12: the observer 'XYZ' is not in the station's list of observers"}));
}

TEST_F(MonthReportTest, AnEmptyMonthHasEmptyRowsAndNoMeanToDivideByZero) {
  TMonthReport empty = SelectMonth({}, 2026, 2);
  empty.profile.code = "7";
  EXPECT_TRUE(AavsoReport(empty).ends_with("Obs.\n"));
  const std::vector<std::string> baa = Lines(BaaReport(empty));
  EXPECT_EQ(baa[baa.size() - 2], "MDF,,,,,,,,,");
  const std::string ceslopol = CeslopolReport(empty);
  EXPECT_NE(ceslopol.find("\r\n31;;;;;;;;;;;\r\n"), std::string::npos);
}

TEST(NetworkFormsTest, SeeingAndQualityOnTheNetworksScales) {
  const struct { const char* seeing; char letter; int image; } cases[] = {
      {"E", 'E', 1}, {"good", 'G', 2}, {"3", 'F', 3}, {"P", 'P', 4}, {"5", 'P', 5}, {"", 0, 0}, {"6", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(AavsoSeeingLetter(c.seeing).value_or(0), c.letter) << c.seeing;
    EXPECT_EQ(CeslopolImageNumber(c.seeing).value_or(0), c.image) << c.seeing;
  }
  EXPECT_EQ(CeslopolQuality("1"), 1);
  EXPECT_EQ(CeslopolQuality("6"), std::nullopt);
  EXPECT_EQ(CeslopolQuality("2.5"), std::nullopt);
  EXPECT_EQ(ZurichQualityValue("Axx"), 1);
  EXPECT_EQ(ZurichQualityValue("Fkc"), 6);
  EXPECT_EQ(ZurichQualityValue("Hsx"), 8);
  EXPECT_EQ(ZurichQualityValue("Xyz"), std::nullopt);
}

// Once '?' for every character beyond the Czech, Slovak and Polish letters: the sharp s,
// the degree sign, the Hungarian and Romanian letters, the Czech quotes and the dash.
TEST(Windows1250Test, TheWholeCodePageIsWritten) {
  EXPECT_EQ(ToWindows1250("ß ° Ő ţ „Baader“ – Čas"), "\xDF \xB0 \xD5 \xFE \x84" "Baader\x93 \x96 \xC8" "as");
  // Each of the 123 characters above ASCII goes there and back; the five bytes the code
  // page leaves undefined read as '?'.
  int defined = 0;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::string text = FromWindows1250(one);
    if (text == "?") {
      EXPECT_TRUE(byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98) << byte;
      continue;
    }
    ++defined;
    EXPECT_EQ(ToWindows1250(text), one) << byte;
    EXPECT_TRUE(CharactersOutsideWindows1250(text).empty()) << byte;
  }
  EXPECT_EQ(defined, 123);
}

TEST(Windows1250Test, ACharacterItLacksIsNamed) {
  EXPECT_EQ(ToWindows1250("日本🌞 ok \xFF"), "??? ok ?");
  EXPECT_EQ(CharactersOutsideWindows1250("日本🌞 日 ok \xFF"),
            (std::vector<std::string>{"'日' (U+65E5)", "'本' (U+672C)", "'🌞' (U+1F31E)",
                                      "a byte 0xFF that is no UTF-8"}));
  // A surrogate written as UTF-8 and an overlong form are no characters.
  EXPECT_EQ(ToWindows1250("\xED\xA0\x80|\xC0\xAF"), "???|??");
}

TEST_F(MonthReportTest, TheProtocolNamesEachCharacterItCannotWrite) {
  TMonthReport report = December();
  report.profile.filter = "Baader „AstroSolar“ 日";
  report.profile.observers[1].name = "Jan Novák 🌞";
  std::vector<std::string> warnings;
  for (const TReportProblem& problem : ReportProblems(report, TReportFormat::Ceslopol)) {
    if (problem.message.find("Windows-1250") != std::string::npos) {
      EXPECT_FALSE(problem.refused) << problem.message;
      warnings.push_back(problem.message);
    }
  }
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "the instrument: '日' (U+65E5) is not in Windows-1250, the protocol's code page: "
                          "it is written as a question mark",
                          "observer 2: '🌞' (U+1F31E) is not in Windows-1250, the protocol's code page: "
                          "it is written as a question mark"}));
  const std::string text = CeslopolReport(report);
  EXPECT_NE(text.find("Baader \x84" "AstroSolar\x93 ?"), std::string::npos);
}

// The AAVSO's reader takes the columns by position: a count wider than its column once
// ran into the next (g 1, s 100000 read back as s 10000 and W 010001).
TEST_F(MonthReportTest, ACountWiderThanItsAavsoColumnRefusesTheFile) {
  const struct {
    const char* what;
    long g, f;
    const char* message;  // empty: written
  } cases[] = {
      {"the largest that fit", 999, 9999, ""},
      {"1,000 groups", 1000, 1000, "day 1: g = 1000 does not fit the AAVSO's column g, which holds at most 999"},
      {"10,000 spots", 2, 10000, "day 1: s = 10000 does not fit the AAVSO's column s, which holds at most 9999"},
  };
  for (const auto& c : cases) {
    TMonthReport report = December();
    TDayCount& count = report.days[0].count;
    count.g = c.g;
    count.f = c.f;
    count.R = 10 * c.g + c.f;
    count.gN = c.g;
    count.fN = c.f;
    count.gS = count.fS = 0;
    if (*c.message == '\0') {
      EXPECT_NO_THROW(AavsoReport(report)) << c.what;
      continue;
    }
    try {
      AavsoReport(report);
      ADD_FAILURE() << c.what << ": written";
    } catch (const EReportError& error) {
      EXPECT_EQ(error.Message(), c.message) << c.what;
    }
  }
}

// 23:59:45 on the 31st once became 00:00 of the next year's first day.
TEST(MonthReportDaysTest, AnObservationBelongsToTheDayOfItsOwnTime) {
  const struct {
    const char* time;
    int month, day, hour, minute;
  } cases[] = {
      {"2026-12-31 23:59:45", 202612, 31, 23, 59},
      {"2026-12-31 23:59:59", 202612, 31, 23, 59},
      {"2027-01-01 00:00:00", 202701, 1, 0, 0},
      {"2026-12-31 23:59:29", 202612, 31, 23, 59},
      {"2026-12-31 12:30:30", 202612, 31, 12, 31},
      {"2026-02-28 23:59:50", 202602, 28, 23, 59},
  };
  for (const auto& c : cases) {
    TObservation observation{};
    observation.time = c.time;
    observation.julianDay = ParseInstant(c.time).julianDay;
    EXPECT_EQ(MonthOfObservation(observation), c.month) << c.time;
    const TMonthReport report = SelectMonth({observation}, c.month / 100, c.month % 100);
    ASSERT_EQ(report.days.size(), 1u) << c.time;
    EXPECT_EQ(report.days[0].day, c.day) << c.time;
    EXPECT_EQ(report.days[0].hour, c.hour) << c.time;
    EXPECT_EQ(report.days[0].minute, c.minute) << c.time;
  }
}

}  // namespace
}  // namespace heliopos
