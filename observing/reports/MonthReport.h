#pragma once
// A month of observations in the layouts the observers' networks take.
//
// Each observing day is reported by its first observation (the earliest time of the
// day, UT): a network takes one count a day.

#include <string>
#include <string_view>
#include <vector>

#include "observing/day/DayGroups.h"

namespace heliopos {

struct TReportDay {
  int day;       // of the month, 1-31
  int hour, minute;  // UT of the observation, to the nearest minute
  std::string date;  // "YYYY-MM-DD"
  TObservation observation;
  TDayCount count;
};

struct TMonthReport {
  int year, month;
  std::vector<TReportDay> days;  // in day order, one per observing day
  std::string observer;          // the observer's code or number, as given
  bool haveK = false;
  double k = 1.0;                // the observer's personal reduction factor
};

// The calendar month of an observation: year * 100 + month (202612).
int MonthOfObservation(const TObservation& observation);

// The month's days from the observations (any order, any months: the others are left).
TMonthReport SelectMonth(const std::vector<TObservation>& observations, int year, int month);

// The American relative sunspot number's monthly file (AAVSO): one line a day,
// "Day see UT g s W ng sg ns ss Obs", e.g. "12 E 2312 5 23 73 2 3 8 15 HUZR", W = 10 g + s,
// ng and sg the northern and southern groups, ns and ss their spots. see is the
// observation's seeing as given, "-" without one; Obs the observer code.
std::string AavsoReport(const TMonthReport& report);

// The file name the AAVSO takes: observer code + YYMM + ".RAW" ("HUZR2612.RAW").
std::string AavsoFileName(const TMonthReport& report);

// The BAA Solar Section's fields: a header line, one line a day "YYYY-MM-DD HH:MM gn gs g
// fn fs f R", and a last line "MDF x.xx", the month's mean daily frequency of groups
// (groups per observing day, two decimals).
std::string BaaReport(const TMonthReport& report);

// The Czech-Slovak-Polish network's monthly table: semicolon-separated, Windows-1250,
// CRLF line ends, the header "Den;U;T;Č.Poz.;Q;Obr.;g;f;r" and one row for each day 1-31:
// day, hour, minute, observer number, quality, picture, groups, spots and R. Quality
// and picture are the network's own assessments and stay empty; a day without an
// observation has every field but the day empty.
std::string CeslopolReport(const TMonthReport& report);

// "YYYYMM_<observer>", the name the network files a month under.
std::string CeslopolFileName(const TMonthReport& report);

// Everything, comma-separated with a point for decimals, one row per group of each day
// (and one row with empty group fields for a day without spots): the day, time and
// group, its spots, b, l, CMD, LL, area, class, check and NOAA number, then the day's
// g f R gN fN RN gS fS RS, and kR when a k is given.
std::string CsvReport(const TMonthReport& report);

}  // namespace heliopos
