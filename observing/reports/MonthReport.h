#pragma once
// A month of observations in the layouts the observers' networks take, with the problems
// a network would find in it.
//
// Each observing day is reported by its first observation (the earliest time of the
// day, UT): a network takes one count a day. The details of each layout that no
// published form settles are chosen in NetworkForms.h, in one place.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "observing/day/DayGroups.h"
#include "observing/reports/ObserverProfile.h"

namespace heliopos {

// A report its format cannot hold: a value wider than its fixed column, an observer code
// that would move the fields. The message names the day and the field; nothing of the
// report is written.
class EReportError : public Exception {
public:
  explicit EReportError(const std::string& message) : Exception(message) {}
};

struct TReportDay {
  int day;       // of the month, 1-31: the day its own time falls in
  int hour, minute;  // UT of the observation, to the nearest minute but never past 23:59
  std::string date;  // "YYYY-MM-DD"
  TObservation observation;
  TDayCount count;
  std::vector<std::string> laterTimes;  // "HH:MM" of the day's other observations
};

struct TMonthReport {
  int year, month;
  std::vector<TReportDay> days;  // in day order, one per observing day
  // The observer, his stations and instrument; profile.code is the code the AAVSO's file
  // is named by, profile.k the factor of the csv's kR.
  TObserverProfile profile;
  // What the input could not give (a row without a time, a table that did not reduce),
  // as the reader named it: the report's problems begin with these.
  std::vector<std::string> inputProblems;
};

enum class TReportFormat { Aavso, Baa, Ceslopol, Csv };

// "aavso", "baa", "ceslopol", "csv"; nullopt for any other name.
std::optional<TReportFormat> ReportFormatNamed(std::string_view name);
std::string_view ReportFormatName(TReportFormat format);

// The calendar month of an observation: year * 100 + month (202612).
int MonthOfObservation(const TObservation& observation);

// The month's days from the observations (any order, any months: the others are left).
TMonthReport SelectMonth(const std::vector<TObservation>& observations, int year, int month);

// The AAVSO Solar Section's monthly file as its SUNKEY program writes it: the header block
// (the program line, "Solar data from: CODE", the name and address lines, "For the month
// of: DEC 2026", the column header) and one row a day at fixed character positions
// (NetworkForms.h): day, seeing E/G/F/P, UT hhmm, g s W ng sg ns ss and the observer.
// The hemispheres' four cells are blank for a count of the whole disc.
// Raises EReportError for a count wider than its column (1,000 groups, 10,000 spots) or
// an observer code (the profile's or a day's) that ObserverCodeProblem refuses.
std::string AavsoReport(const TMonthReport& report);

// The file name the AAVSO takes: observer code + YYMM + ".RAW" ("LUMA2612.RAW").
std::string AavsoFileName(const TMonthReport& report);

// The BAA Solar Section's white-light form as comma-separated text: the observer's block,
// one row a day "Day,UT,gn,gs,g,fn,fs,f,R,Q", then the month's block: the totals, and
// the mean daily frequency (MDF) of gn, gs and g with the month's mean R. A count of the
// whole disc leaves its day's gn, gs, fn and fs empty and out of their totals and MDF.
// Q is the quality number, the sum over the day's groups of their Zurich classes' values
// (Ventura & Tanti, JBAA 98, 282, 1988), empty when a group has no class.
std::string BaaReport(const TMonthReport& report);

// The Czech-Slovak-Polish network's monthly protocol: "Den;U;T;Č.Poz.;Q;Obr.;g;f;r" in
// Windows-1250 with CRLF line ends, one row for each day 1-31 (a day without an
// observation has every field but the day empty), and to the right, after an empty
// column, the file's own data: station, month, year, instrument and the numbered list of
// the station's observers. Č.Poz. is the day's observer's number in that list, Q the
// day's quality, Obr. the image as NetworkForms.h reads it from the seeing.
std::string CeslopolReport(const TMonthReport& report);

// "YYYYMM_STATION.csv", the name the network files a month under (the station's number
// from the profile's station.ceslopol).
std::string CeslopolFileName(const TMonthReport& report);

// Everything, comma-separated with a point for decimals (each number as heliopos-cli
// groups writes it), one row per group of each day
// (and one row with empty group fields for a day without spots): the day, time and
// group, its spots, b, l, CMD, LL, area in MSH and MSD, class, check and NOAA number,
// then the day's g f R gN fN RN gS fS RS, and kR when the profile has a k.
std::string CsvReport(const TMonthReport& report);

// The report in a format, and the name the network files it under (the csv's
// "YYYY-MM.csv"). ReportText raises EReportError as the format's writer does.
std::string ReportText(const TMonthReport& report, TReportFormat format);
std::string ReportFileName(const TMonthReport& report, TReportFormat format);

// What a network would find wrong in the month's report.
struct TReportProblem {
  int day = 0;          // the day it concerns, 0 for the whole month
  std::string message;  // without a final full stop
  // The network would refuse the file (a required field empty); otherwise a warning.
  bool refused = false;
};

// The input's problems, then for each day: two observations of one day, groups whose
// class fails its check, and what the format needs that the day does not give.
std::vector<TReportProblem> ReportProblems(const TMonthReport& report, TReportFormat format);

}  // namespace heliopos
