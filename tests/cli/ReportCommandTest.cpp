// heliopos-cli report and butterfly: the four layouts, the pictures, and their failures.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "computation/FormatSettings.h"
#include "tests/cli/DayCommandTestSupport.h"

namespace {

using heliopos::cli::kExitInputOutput;
using heliopos::cli::kExitSomeFailed;
using heliopos::cli::kExitSuccess;
using heliopos::cli::kExitUsage;
using namespace heliopos::cli::testing_support;

using ReportCommandTest = DayCommandTest;

// Runs the report on one month's table in every layout against a fixed profile. It then checks the
// --plot picture, a plot path whose directory is absent, and, off Windows, a device that takes no
// data.
TEST_F(ReportCommandTest, ReportInEachFormatAndItsPicture) {
  const std::string month = DataPath("reports/month-2026-12.tsv");
  const std::string profile = DataPath("reports/profile.ini");
  // Each layout is compared byte for byte with its own expected-<format>.txt file, so any change
  // to a writer's output means that file must be regenerated.
  for (const char* format : {"aavso", "baa", "ceslopol", "csv"}) {
    const TRun run = RunWith(heliopos::cli::RunReport,
                             {"--format", format, "--profile", profile, "--month", "2026-12", month});
    // The warning checked next goes to standard error, so it leaves the standard output compared
    // below untouched; success means warnings alone never refuse a day.
    EXPECT_EQ(run.status, kExitSuccess) << format << ": " << run.err;
    // Each day the network would question is named; none is refused.
    EXPECT_NE(run.err.find("heliopos-cli: warning: day 12: group t: B is a bipolar class"),
              std::string::npos) << format << ": " << run.err;
    EXPECT_EQ(run.out, ReadFile(DataPath(std::string("reports/expected-") + format + ".txt")))
        << format;
  }
  // The picture goes to the test framework's temporary directory. Removing it first ensures the
  // read below sees this run's file and not one left by an earlier run.
  const std::string plot = testing::TempDir() + "day-commands-plot.svg";
  std::remove(plot.c_str());
  // This run passes no --profile, so it shows the baa layout and its picture can be made without
  // one.
  const TRun run = RunWith(heliopos::cli::RunReport,
                           {"--format", "baa", "--month", "2026-12", "--plot", plot, month});
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  const std::string svg = ReadFile(plot);
  // Only the XML prolog and the title text are checked, not the drawing. The title carries the
  // month given with --month.
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 40);
  EXPECT_NE(svg.find("Daily relative number R, 2026-12"), std::string::npos);
  std::remove(plot.c_str());

  // The directory does not exist, so the plot cannot be opened. The status is the input/output
  // exit, not the some-failed one.
  const TRun unwritable = RunWith(heliopos::cli::RunReport,
                                  {"--format", "csv", "--month", "2026-12", "--plot",
                                   "no-such-directory/plot.svg", month});
  EXPECT_EQ(unwritable.status, kExitInputOutput);
  // The warnings of the month come first, then the failure.
  EXPECT_NE(unwritable.err.find("\nheliopos-cli: cannot write 'no-such-directory/plot.svg'"), std::string::npos)
      << unwritable.err;
  // Standard output stays empty when the picture cannot be written, so the report text is withheld
  // along with it.
  EXPECT_EQ(unwritable.out, "");

#ifndef _WIN32
  // A full device: the failure is reported, and the device is written, not replaced.
  const TRun full = RunWith(heliopos::cli::RunReport, {"--format", "csv", "--month", "2026-12",
                                                       "--plot", "/dev/full", month});
  // /dev/full opens but every write to it fails, so the message is the system's text for a full
  // device. ends_with makes it the last line of standard error.
  EXPECT_EQ(full.status, kExitInputOutput);
  EXPECT_TRUE(full.err.ends_with("\nheliopos-cli: cannot write '/dev/full': No space left on device\n"))
      << full.err;
#endif
}

// One day from the shared kDay input, read with an SRS file: the noaa column holds a region number
// for group 1 and stays empty for group 2.
TEST_F(ReportCommandTest, TheCsvReportCarriesTheNoaaNumbers) {
  const TRun run = RunWith(heliopos::cli::RunReport,
                           {"--format", "csv", "--srs", DataPath("srs/20150101SRS.txt"), "-"}, kDay);
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  // The g, f, R columns and their N and S halves repeat the day's totals on every group row. Here
  // 2 groups and 7 spots give R = 10 × 2 + 7 = 27, north 10 × 1 + 1 = 11, and south 10 × 1 + 6 =
  // 16.
  EXPECT_EQ(run.out,
            "date,time,group,n,b,l,CMD,LL,area,area_msd,class,check,noaa,g,f,R,gN,fN,RN,gS,fS,RS\n"
            "2015-01-01,06:00,1,6,-13.50,46.50,0.00,2.0,,,Dai,,12251,2,7,27,1,1,11,1,6,16\n"
            "2015-01-01,06:00,2,1,30.00,200.00,0.00,0.0,,,Hsx,,,2,7,27,1,1,11,1,6,16\n");
}

// Values given on the command line take the place of the profile's. --observer and --name set the
// header's code and name, while Box 12, not given here, still comes from the profile.
TEST_F(ReportCommandTest, TheCommandLineOverTheProfile) {
  const TRun run = RunWith(heliopos::cli::RunReport,
                           {"--format", "aavso", "--profile", DataPath("reports/profile.ini"),
                            "--observer", "KOPP", "--name", "Petr Kopecky", "--month", "2026-12",
                            DataPath("reports/month-2026-12.tsv")});
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_TRUE(run.out.starts_with("********* HELIOPOS\nSolar data from: KOPP\nPetr Kopecky\nBox 12\n"))
      << run.out;
  // The days' own codes stay theirs.
  EXPECT_NE(run.out.find(" NOVJ\n"), std::string::npos);
}

// Butterfly takes several inputs in one run, here a file and "-" for standard input fed with kDay.
// It draws one circle for each group across all of them.
TEST_F(ReportCommandTest, ButterflyFromSeveralFiles) {
  const std::string diagram = testing::TempDir() + "day-commands-butterfly.svg";
  std::remove(diagram.c_str());
  const TRun run = RunWith(heliopos::cli::RunButterfly,
                           {DataPath("reports/month-2026-12.tsv"), "-", "-o", diagram}, kDay);
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  const std::string svg = ReadFile(diagram);
  std::size_t dots = 0;
  // Counts occurrences of "<circle". Each new search starts at at + 1 so the same match is not
  // found twice; any other circle element in the picture would change the count.
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) {
    ++dots;
  }
  // Groups: 1 in November, 2 + 1 on 1 December (two observations), 5 on the 12th, and 2
  // from standard input.
  EXPECT_EQ(dots, 11u);
  // The diagram is removed afterwards so the temporary directory does not keep it for later runs.
  std::remove(diagram.c_str());
}

// The third hostile run's report rows: each input once gave a file with exit 0 that a
// network's reader misreads. Now the report is refused, naming the day and the field, and
// nothing is written.
TEST_F(ReportCommandTest, WhatNoReportCanHoldIsRefused) {
  // The table's header is shared by every row that spots builds. The observer column comes last,
  // so an empty value leaves it blank.
  const std::string header = "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\tobserver\n";
  // Builds one row per group, all on 3 December at 09:00, so the day's totals follow from the
  // arguments. spots(2, 5000) gives s = 10000, and spots(1000, 1) gives g = 1000.
  const auto spots = [&header](int groups, long n, const std::string& observer = "") {
    std::string table = header;
    for (int g = 1; g <= groups; ++g) {
      // The group number runs from 1, and n is that group's spot count. The day's s is the sum of
      // n over all the rows.
      table += "2026-12-03 09:00\t100\t0\t0\t0\t5\t100\t" + std::to_string(g) + '\t' + std::to_string(n) +
               '\t' + observer + '\n';
    }
    return table;
  };
  // Each case gives a description, the arguments, standard input, the exit status and the prefix
  // of the last line of standard error. The quoted observer shows the reader dropping the outer
  // quotes and reading a doubled quote as one. The 300-character code is quoted only in part,
  // ending in "...".
  const struct {
    const char* what;
    std::vector<std::string_view> args;
    std::string input;
    int status;
    const char* err;  // the start of the last line of standard error
  } cases[] = {
      {"n = 100000 in s", {"--format", "aavso", "--observer", "KOPP"}, spots(1, 100000), kExitSomeFailed,
       "heliopos-cli: day 3: s = 100000 does not fit the AAVSO's column s, which holds at most 9999. "
       "Nothing is written.\n"},
      {"10,000 spots", {"--format", "aavso", "--observer", "KOPP"}, spots(2, 5000), kExitSomeFailed,
       "heliopos-cli: day 3: s = 10000 does not fit the AAVSO's column s, which holds at most 9999."},
      {"1,000 groups", {"--format", "aavso", "--observer", "KOPP"}, spots(1000, 1), kExitSomeFailed,
       "heliopos-cli: day 3: g = 1000 does not fit the AAVSO's column g, which holds at most 999."},
      {"a separator and a quote in the observer column", {"--format", "aavso", "--observer", "KOPP"},
       spots(1, 1, "\"HU;ZR\"\"X,1\""), kExitSomeFailed,
       "heliopos-cli: day 3: the observer column: 'HU;ZR\"X,1' is not an observer code"},
      {"a 300-character observer code", {"--format", "aavso", "--observer", "KOPP"}, spots(1, 1, std::string(300, 'A')),
       kExitSomeFailed, "heliopos-cli: day 3: the observer column: 'AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...' is not"},
      {"letters outside ASCII in the observer column", {"--format", "aavso", "--observer", "KOPP"},
       spots(1, 1, "日本🌞"), kExitSomeFailed, "heliopos-cli: day 3: the observer column: '日本🌞' is not an observer code"},
      {"--observer with letters outside ASCII", {"--format", "aavso", "--observer", "日本🌞"}, spots(1, 1), kExitUsage,
       "heliopos-cli: '日本🌞' is not an observer code: a code is 1 to 16 ASCII letters and digits"},
      {"k = 1e308", {"--format", "csv", "--k", "1e308"}, kDay, kExitUsage,
       "heliopos-cli: 'k': 1e+308 is not a personal reduction factor, which is more than 0 and at most 10.\n"},
      {"k = 1e300", {"--format", "csv", "--k", "1e300"}, kDay, kExitUsage,
       "heliopos-cli: 'k': 1e+300 is not a personal reduction factor"},
      {"a negative k", {"--format", "csv", "--set", "k=-0.6"}, kDay, kExitUsage,
       "heliopos-cli: 'k': -0.6 is not a personal reduction factor"},
      {"a line feed in --set", {"--format", "ceslopol", "--set", "filter=a\nb"}, kDay, kExitUsage,
       "heliopos-cli: 'filter': the value holds a line feed (LF), which no report's line can carry.\n"},
      {"a line feed in --name", {"--format", "aavso", "--name", "Jan\nNov"}, kDay, kExitUsage,
       "heliopos-cli: 'name': the value holds a line feed (LF)"},
      {"a bare carriage return in --set", {"--format", "ceslopol", "--set", "address=Box\r12"}, kDay, kExitUsage,
       "heliopos-cli: 'address': the value holds a carriage return (CR)"},
      {"an escape character in --name", {"--format", "baa", "--name", "Jan\x1b[2J"}, kDay, kExitUsage,
       "heliopos-cli: 'name': the value holds the control character U+001B"},
      {"a C1 control character in --set", {"--format", "baa", "--set", "filter=a\xC2\x85z"}, kDay, kExitUsage,
       "heliopos-cli: 'filter': the value holds the control character U+0085"},
  };
  // Limits on the AAVSO columns and on observer codes are some-failed refusals of the day. Bad
  // --k, --set, --name and --observer values are usage errors, reported before any day is read.
  for (const auto& c : cases) {
    const TRun run = RunWith(heliopos::cli::RunReport, c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    // Finds the start of the last line. The search begins two bytes before the end so the final
    // newline is skipped; if the error is shorter than two bytes, it begins at 0.
    const std::size_t last = run.err.rfind('\n', run.err.size() >= 2 ? run.err.size() - 2 : 0);
    // With no earlier newline, the whole error is one line; otherwise the last line begins just
    // after it.
    const std::string lastLine = last == std::string::npos ? run.err : run.err.substr(last + 1);
    EXPECT_TRUE(lastLine.starts_with(c.err)) << c.what << ": " << run.err;
    // Every refusal leaves standard output empty, so a refused report writes nothing at all.
    EXPECT_EQ(run.out, "") << c.what;
  }
}

// Two days with A = 1e200 once drew a synoptic circle whose r="..." held 64 bytes of the
// stack and a title of -9223372036854775808 MSH. The rows are refused where the area is
// read, with the reason, and every picture is written from the rest.
TEST_F(ReportCommandTest, AnAreaLargerThanTheHemisphereIsRefusedWhereItIsRead) {
  // Data rows 2 and 3 carry an area of 1e200, beyond the hemisphere's 1000000 MSH. Row 4 is an
  // ordinary group with area 30, which every output must still carry.
  const std::string table =
      "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\tA\n"
      "2026-12-03 09:00\t100\t10\t90\t0\t5\t100\t1\t1\t1e200\n"
      "2026-12-04 09:00\t100\t10\t90\t0\t5\t100\t1\t1\t1e200\n"
      "2026-12-04 09:00\t100\t20\t90\t0\t5\t100\t2\t1\t30\n";
  // The synoptic chart and the butterfly diagram get separate paths, so one case cannot read the
  // other's file.
  const std::string chart = testing::TempDir() + "writers-synoptic.svg";
  const std::string butterfly = testing::TempDir() + "writers-butterfly.svg";
  // Each case pairs a command with its arguments and the file it writes. An empty file means the
  // output is standard output, as for the report.
  const struct {
    const char* what;
    TCommand command;
    std::vector<std::string_view> args;
    std::string file;
  } cases[] = {
      {"synoptic", heliopos::cli::RunSynoptic, {"-o", chart, "-"}, chart},
      {"butterfly", heliopos::cli::RunButterfly, {"-o", butterfly, "-"}, butterfly},
      {"report", heliopos::cli::RunReport, {"--format", "csv"}, ""},
  };
  for (const auto& c : cases) {
    // For the report case the path is empty, so the remove fails and its result is ignored.
    std::remove(c.file.c_str());
    const TRun run = RunWith(c.command, c.args, table);
    // Refusing some rows gives the some-failed status even though the rest is written.
    EXPECT_EQ(run.status, kExitSomeFailed) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find("standard input: line 2: A: the area corrects to more than the whole "
                           "hemisphere's 1000000 MSH.\n"),
              std::string::npos) << c.what << ": " << run.err;
    // Only the start of the second row's message is checked; its full text is the one checked
    // above.
    EXPECT_NE(run.err.find("line 3: A:"), std::string::npos) << c.what << ": " << run.err;
    // For the pictures the written file is read back; for the report, standard output is checked.
    const std::string written = c.file.empty() ? run.out : ReadFile(c.file);
    // The written output must hold no NUL byte, no minimum 64-bit signed value and no number in
    // exponent form.
    EXPECT_EQ(written.find('\0'), std::string::npos) << c.what;
    EXPECT_EQ(written.find("-9223372036854775808"), std::string::npos) << c.what;
    EXPECT_EQ(written.find("e+"), std::string::npos) << c.what;
    if (!c.file.empty()) std::remove(c.file.c_str());
  }
}

// 2026-12-31 23:59:45 once rounded to 2027-01-01 00:00: the month spanned two, --month
// 2026-12 dropped the 31st and --month 2027-01 reported it on the 1st at 0000.
TEST_F(ReportCommandTest, AnObservationStaysOnItsOwnDay) {
  // The second row is 15 seconds before midnight on the month's last day. The report must keep it
  // on the 31st, writing 23:59, not carry it into the next minute and month.
  const std::string table =
      "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\n"
      "2026-12-30 10:00:00\t100\t0\t0\t0\t5\t100\t1\t2\n"
      "2026-12-31 23:59:45\t100\t0\t0\t0\t5\t100\t1\t3\n";
  // With no --month, the table's single month is used, so baa reports December.
  const TRun run = RunWith(heliopos::cli::RunReport, {"--format", "baa"}, table);
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_NE(run.out.find("Month,2026-12\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n31,23:59,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n30,10:00,"), std::string::npos) << run.out;

  // With --month 2027-01 no row falls in that month, so the run ends with some-failed and exactly
  // one line of error.
  const TRun january = RunWith(heliopos::cli::RunReport, {"--format", "csv", "--month", "2027-01"}, table);
  EXPECT_EQ(january.status, kExitSomeFailed);
  EXPECT_EQ(january.err, "heliopos-cli: no observations in 2027-01: nothing to report.\n");
  // Only the data line is checked: day 31 at 2359, 1 group, 3 spots, and a relative number of 10 ×
  // 1 + 3 = 13.
  const TRun december = RunWith(heliopos::cli::RunReport, {"--format", "aavso", "--observer", "KOPP",
                                                           "--month", "2026-12"}, table);
  EXPECT_NE(december.out.find("\n 31     2359   1    3    13"), std::string::npos) << december.out;
}

// ß ° Ő ţ „ “ – are all in Windows-1250: once each was written '?'. A character the
// code page lacks is still '?', and named.
TEST_F(ReportCommandTest, TheProtocolIsWrittenInWindows1250) {
  // Every character of the filter value but the last has a place in the code page; the last does
  // not.
  const TRun run = RunWith(heliopos::cli::RunReport,
                           {"--format", "ceslopol", "--station", "97", "--observer", "KOPP",
                            "--set", "observer=1 KOPP Petr Kopecký", "--set", "filter=„ß°“ – Ő ţ 日"},
                           kDay);
  // The search string is the filter value as encoded in the code page, with its last character
  // written as '?'.
  EXPECT_NE(run.out.find("\x84\xDF\xB0\x93 \x96 \xD5 \xFE ?"), std::string::npos) << run.out;
  // The observer's name is re-encoded in the same way, and the code follows the name in
  // parentheses.
  EXPECT_NE(run.out.find("Petr Kopeck\xFD (KOPP)"), std::string::npos) << run.out;
  // The warning names the field as the instrument, not by the --set key filter, and gives the
  // character with its code point.
  EXPECT_NE(run.err.find("heliopos-cli: warning: the instrument: '日' (U+65E5) is not in Windows-1250, the "
                         "protocol's code page: it is written as a question mark.\n"),
            std::string::npos) << run.err;
}

// A group's l is the mean of its spots' l as reduced, not of their texts rounded to two
// decimals: 329.950 and 329.975 are 329.9625, written 329.96 (329.97 from the texts 329.95
// and 329.98), and the csv writes each group's numbers as the groups command does (a
// spot at 329.955 is 329.96 in both).
TEST_F(ReportCommandTest, TheGroupsPlaceIsAveragedFromUnroundedSpots) {
  // Group 1 has spots at 329.950 and 329.975 with b0 = 5. Group 2 has one spot at 329.955 with b0
  // = -7.
  const std::string table =
      "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\n"
      "2026-12-03 09:00\t100\t0\t0\t0\t5\t329.950\t1\t1\n"
      "2026-12-03 09:00\t100\t0\t0\t0\t5\t329.975\t1\t1\n"
      "2026-12-03 09:00\t100\t0\t0\t0\t-7\t329.955\t2\t1\n";
  const TRun report = RunWith(heliopos::cli::RunReport, {"--format", "csv"}, table);
  EXPECT_EQ(report.status, kExitSuccess) << report.err;
  // Group 1's row has n = 2 and l = 329.96, the rounded mean of the unrounded spot places.
  EXPECT_NE(report.out.find("\n2026-12-03,09:00,1,2,5.00,329.96,"), std::string::npos) << report.out;
  EXPECT_NE(report.out.find("\n2026-12-03,09:00,2,1,-7.00,329.96,"), std::string::npos) << report.out;
  // The groups command reads the same table with no options and must print the same rounded b and
  // l for both groups.
  const TRun groups = RunWith(heliopos::cli::RunGroups, {}, table);
  EXPECT_NE(groups.out.find("\t1\t2\t5.00\t329.96\t"), std::string::npos) << groups.out;
  EXPECT_NE(groups.out.find("\t2\t1\t-7.00\t329.96\t"), std::string::npos) << groups.out;
}

// Usage and input faults for report and butterfly. Each is checked by its status and by the start
// of standard error.
TEST_F(ReportCommandTest, UsageAndInputFailures) {
  // A table file passed as --profile. Only the error's opening "heliopos-cli: '" is fixed, leaving
  // the rest of its wording free.
  const std::string notAProfile = DataPath("reports/month-2026-12.tsv");
  // Usage errors end with the usage line. A missing AAVSO observer, a ČESLOPOL day without Q and
  // an empty month are some-failed instead. The two-month case adds a February row to kDay.
  const TFailureCase cases[] = {
      {"report: no format", heliopos::cli::RunReport, {}, kDay, kExitUsage,
       "heliopos-cli: report: no --format: choose the network's layout (aavso, baa, ceslopol or csv).\n"
       "usage: heliopos-cli report"},
      {"report: an unknown format", heliopos::cli::RunReport, {"--format", "xyz"}, kDay,
       kExitUsage, "heliopos-cli: report: 'xyz' is not a report format (aavso, baa, ceslopol or csv).\n"
       "usage: heliopos-cli report"},
      {"report: an unknown option", heliopos::cli::RunReport, {"--format", "csv", "--colour"}, kDay,
       kExitUsage, "heliopos-cli: report: '--colour' is not an option of report, or lacks its value.\n"
       "usage: heliopos-cli report"},
      {"report: a bad month", heliopos::cli::RunReport, {"--format", "csv", "--month", "2015-13"},
       kDay, kExitUsage, "heliopos-cli: --month '2015-13' is not a month"},
      {"report: the AAVSO file without its observer", heliopos::cli::RunReport,
       {"--format", "aavso"}, kDay, kExitSomeFailed,
       "heliopos-cli: no observer code: the AAVSO's file is named by it and names it on every line.\n"},
      {"report: an observer code with a space", heliopos::cli::RunReport,
       {"--format", "aavso", "--observer", "A B"}, kDay, kExitUsage,
       "heliopos-cli: 'A B' is not an observer code"},
      {"report: a station number with a slash", heliopos::cli::RunReport,
       {"--format", "ceslopol", "--station", "../97"}, kDay, kExitUsage,
       "heliopos-cli: '../97' must be a code"},
      {"report: a profile that is not one", heliopos::cli::RunReport,
       {"--format", "csv", "--profile", notAProfile}, kDay, kExitUsage,
       "heliopos-cli: '"},
      {"report: a missing profile", heliopos::cli::RunReport,
       {"--format", "csv", "--profile", "no-such-profile.ini"}, kDay, kExitInputOutput,
       "heliopos-cli: cannot read 'no-such-profile.ini': No such file or directory\n"},
      {"report: --set without a value", heliopos::cli::RunReport,
       {"--format", "csv", "--set", "k"}, kDay, kExitUsage,
       "heliopos-cli: --set 'k' is not KEY=VALUE."},
      {"report: --set of no setting", heliopos::cli::RunReport,
       {"--format", "csv", "--set", "colour=red"}, kDay, kExitUsage,
       "heliopos-cli: 'colour' is not a setting of the observer's profile."},
      {"report: ČESLOPOL without the day's quality", heliopos::cli::RunReport,
       {"--format", "ceslopol", "--station", "97", "--set", "observer=1 LUMA", "--observer", "LUMA"},
       kDay, kExitSomeFailed, "heliopos-cli: day 1: no quality Q.\n"},
      {"report: two months without --month", heliopos::cli::RunReport, {"--format", "baa"},
       kDay + "2015-02-01 06:00\t100\t0\t0\t0\t1\t1\t9\t1\t\n", kExitUsage,
       "heliopos-cli: the measurements span 2 months: choose one with --month YYYY-MM."},
      {"butterfly: no output file", heliopos::cli::RunButterfly, {}, kDay, kExitUsage,
       "usage: heliopos-cli butterfly"},
      // Once an empty report and exit 0.
      {"report: a month without observations", heliopos::cli::RunReport,
       {"--format", "csv", "--month", "2015-03"}, kDay, kExitSomeFailed,
       "heliopos-cli: no observations in 2015-03: nothing to report.\n"},
  };
  // Unlike the refusal cases, the match here starts at the beginning of standard error, not at its
  // last line.
  for (const TFailureCase& c : cases) {
    const TRun run = RunWith(c.command, c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_TRUE(run.err.starts_with(c.err)) << c.what << ": " << run.err;
  }
}

}  // namespace
