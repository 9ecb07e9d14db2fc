// Whole drawings: the spot table's header, its rows, and the reductions it applies.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>
#include <string>
#include <string_view>

#include "observing/Angles.h"
#include "observing/reduction/ExactReduction.h"
#include "observing/tables/FixedText.h"
#include "tests/support/ComputationTestSupport.h"
#include "computation/FormatSettings.h"
#include "computation/HeliographicReduction.h"
#include "computation/NumberText.h"
#include "observing/sun/SolarEphemeris.h"
#include "observing/tables/SpotTable.h"
#include "observing/tables/DelimitedReader.h"

namespace heliopos {
namespace {

// Every test writes with "." unless it says otherwise, and leaves the separator as found.
class SpotTableTest : public ::testing::Test {
private:
  testing_support::DecimalSeparatorScope separator_{'.'};
};

std::string HeaderErrorOf(std::string_view table, TReduction reduction) {
  try {
    ReduceSpotTable(table, reduction);
  } catch (const ESpotTableError& error) {
    return error.what();
  }
  return "(no error)";
}

// ---------------------------------------------------------------------------------------
// Header

struct THeaderErrorCase {
  const char* what;
  const char* table;
  TReduction reduction;
  const char* message;
};

TEST_F(SpotTableTest, HeaderProblemsStopTheWholeRun) {
  const THeaderErrorCase cases[] = {
      {"missing Vz", "time\tR\tQ\n2013-04-01\t100\t0\n", TReduction::Drawing,
       "the header has no 'Vz' column"},
      {"missing R, semicolons", "time;Vz;Q\n", TReduction::Drawing,
       "the header has no 'R' column"},
      {"names are case-sensitive: r is a column of the user's, not R",
       "time\tr\tVz\tQ\n", TReduction::Drawing, "the header has no 'R' column"},
      {"duplicate column", "time\tR\tVz\tQ\tR\n", TReduction::Drawing,
       "column 'R' appears twice in the header"},
      {"b0 and its alias B0 together", "time\tR\tVz\tQ\tb0\tB0\n", TReduction::Drawing,
       "column 'b0' appears twice in the header"},
      {"a nameless column before the last name", "time;R; ;Vz;Q\n", TReduction::Drawing,
       "column 3 of the header has no name"},
      {"a column of the user's twice, spaces around one", "R;Vz;Q;time;notes; notes\n",
       TReduction::Drawing, "column 'notes' appears twice in the header"},
      {"a quoted name that is never closed", "R,Vz,Q,\"notes\n", TReduction::Drawing,
       "a quoted name in the header is never closed"},
      {"no time and no L0 column", "R\tVz\tQ\tP\tb0\n", TReduction::Drawing,
       "the header has no 'time' column, and without one P, b0 and L0 must all be columns"},
      {"no time, exact reduction without S", "R\tVz\tQ\tP\tb0\tL0\n", TReduction::Exact,
       "the header has no 'time' column, and without one the exact reduction needs an 'S' "
       "column for the Sun's semi-diameter"},
      {"empty input", "", TReduction::Drawing,
       "the table is empty: the first line must name its columns (time, R, Vz, Q, P, b0, "
       "L0, S, name)"},
      {"blank lines only", "\n\r\n\n", TReduction::Drawing,
       "the table is empty: the first line must name its columns (time, R, Vz, Q, P, b0, "
       "L0, S, name)"},
  };
  for (const THeaderErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HeaderErrorOf(c.table, c.reduction), c.message);
  }
}

struct TTableCase {
  const char* what;
  const char* table;
  const char* expected;
};

void ExpectTables(const TTableCase* begin, const TTableCase* end, TReduction reduction) {
  for (const TTableCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    EXPECT_EQ(ReduceSpotTable(c->table, reduction).text, c->expected);
  }
}

// Rows with the orientation given, so no ephemeris is involved. The worked example of the
// window (b 9.82, l 222.92 for R 120, L0 250,3, b0 -3,2, P -18.5, Vz 60,4, Q 45,7) has
// l - L0 = -27.3802...
TEST_F(SpotTableTest, HeaderChoosesSeparatorAndColumnOrder) {
  const TTableCase cases[] = {
      {"tab-separated, commas and points mixed",
       "name\tR\tL0\tb0\tP\tVz\tQ\nA\t120\t250,3\t-3,2\t-18.5\t60,4\t45,7\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
       "A\t\t9.82\t222.92\t-27.38\t-18.500\t-3.200\t250.300\t\n"},
      {"semicolon-separated, columns in another order, B0 alias, spaces around names",
       "Q; Vz ;B0;L0;P;R;name\r\n45,7;60,4;-3,2;250,3;-18.5;120;A\r\n",
       "name;time;b;l;CMD;P;B0;L0;error\r\n"
       "A;;9,82;222,92;-27,38;-18,500;-3,200;250,300;\r\n"},
      {"a header with a tab is tab-separated even when names hold semicolons",
       "R\tVz\tQ\tP\tb0\tL0\tname\n100\t0\t0\t0\t5\t200\tx;y\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
       "x;y\t\t5.00\t200.00\t0.00\t0.000\t5.000\t200.000\t\n"},
      {"header only", "time\tR\tVz\tQ\n", "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"},
      {"a spreadsheet's byte order mark is not part of the first name, and comes back",
       "\xEF\xBB\xBFR;Vz;Q;P;b0;L0\n100;0;0;0;5;200\n",
       "\xEF\xBB\xBFname;time;b;l;CMD;P;B0;L0;error\n;;5.00;200.00;0.00;0.000;5.000;200.000;\n"},
  };
  ExpectTables(std::begin(cases), std::end(cases), TReduction::Drawing);
}

TEST_F(SpotTableTest, DecimalCommaOutputStaysParseableWithSemicolons) {
  SetDecimalSeparator(',');
  const TSpotTableResult result =
      ReduceSpotTable("R;L0;b0;P;Vz;Q\n120;250,3;-3,2;-18.5;60,4;45,7\n", TReduction::Drawing);
  EXPECT_EQ(result.text,
            "name;time;b;l;CMD;P;B0;L0;error\n"
            ";;9,82;222,92;-27,38;-18,500;-3,200;250,300;\n");
}

// ---------------------------------------------------------------------------------------
// Tables as spreadsheets write them

// A spreadsheet's comma-separated export: decimal commas in quotes, cells with spaces
// around them, a notes column holding a comma, a doubled quote and a line break, CRLF
// line ends and a trailing comma. The spots reduce, the notes come back as they were, and
// the output is written as the export was (its first decimal is a comma: "60,4"),
// whatever the user's own separator.
TEST_F(SpotTableTest, CommaSeparatedTableReducesAndKeepsTheNotes) {
  const char* const table =
      "name,R,Vz,Q,P,b0,L0,notes,\r\n"
      "A, 120 ,\"60,4\" ,\"45,7\",-18.5 ,\"-3,2\",\"250,3\",\"umbra, \"\"big\"\"\nsecond line\",\r\n"
      "B,100,101,0,0,0,0,beyond the limb\r\n";
  const char* const expected =
      "name,time,b,l,CMD,P,B0,L0,error,notes\r\n"
      "A,,\"9,82\",\"222,92\",\"-27,38\",\"-18,500\",\"-3,200\",\"250,300\",,"
      "\"umbra, \"\"big\"\"\nsecond line\"\r\n"
      "B,,,,,,,,the spot lies outside the disc (Vz > R),beyond the limb\r\n";
  for (char userSeparator : {'.', ','}) {
    SCOPED_TRACE(userSeparator);
    SetDecimalSeparator(userSeparator);
    EXPECT_EQ(ReduceSpotTable(table, TReduction::Drawing).text, expected);
  }
}

// The table fed to the stream in pieces of pieceSize bytes.
std::string ReduceInPieces(std::string_view table, std::size_t pieceSize,
                           std::size_t maxRecordBytes = kMaxRecordBytes) {
  TSpotTableStream stream(TReduction::Drawing, maxRecordBytes);
  std::string out;
  for (std::size_t at = 0; at < table.size(); at += pieceSize) {
    stream.Feed(table.substr(at, pieceSize), out);
  }
  stream.Finish(out);
  return out;
}

// The output of a spreadsheet's table is written in the input's own dialect, whatever the
// user's decimal separator; a tab-separated table keeps the tools' own.
TEST_F(SpotTableTest, OutputTakesTheDialectOfTheInput) {
  struct TCase {
    const char* what;
    char userSeparator;
    const char* table;
    const char* expected;
  };
  const TCase cases[] = {
      {"a Czech spreadsheet: semicolons, decimal commas, CRLF and a byte order mark", '.',
       "\xEF\xBB\xBFname;R;Vz;Q;P;b0;L0\r\nA;120;60,4;45,7;-18,5;-3,2;250,3\r\n",
       "\xEF\xBB\xBFname;time;b;l;CMD;P;B0;L0;error\r\n"
       "A;;9,82;222,92;-27,38;-18,500;-3,200;250,300;\r\n"},
      {"comma-separated with decimal points", ',',
       "name,R,Vz,Q,P,b0,L0\nA,120,60.4,45.7,-18.5,-3.2,250.3\n",
       "name,time,b,l,CMD,P,B0,L0,error\nA,,9.82,222.92,-27.38,-18.500,-3.200,250.300,\n"},
      {"comma-separated with quoted decimal commas: quoted again", '.',
       "R,Vz,Q,P,b0,L0\n100,\"0,0\",0,0,5,200\n",
       "name,time,b,l,CMD,P,B0,L0,error\n,,\"5,00\",\"200,00\",\"0,00\",\"0,000\",\"5,000\","
       "\"200,000\",\n"},
      {"tab-separated: the user's separator, LF and no mark, whatever the input's", ',',
       "\xEF\xBB\xBFname\tR\tVz\tQ\tP\tb0\tL0\r\nA\t120\t60.4\t45.7\t-18.5\t-3.2\t250.3\r\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\nA\t\t9,82\t222,92\t-27,38\t-18,500\t-3,200\t"
       "250,300\t\n"},
      {"mixed line ends: the header's CRLF decides", '.',
       "R;Vz;Q;P;b0;L0\r\n100;0;0;0;5;200\n100;0;0;0;5;200\r\n",
       "name;time;b;l;CMD;P;B0;L0;error\r\n;;5.00;200.00;0.00;0.000;5.000;200.000;\r\n"
       ";;5.00;200.00;0.00;0.000;5.000;200.000;\r\n"},
      {"mixed line ends: the header's LF decides", '.',
       "R;Vz;Q;P;b0;L0\n100;0;0;0;5;200\r\n",
       "name;time;b;l;CMD;P;B0;L0;error\n;;5.00;200.00;0.00;0.000;5.000;200.000;\n"},
      {"an old Mac program's CR line ends come back", '.',
       "R;Vz;Q;P;b0;L0\r100;0;0;0;5,5;200\r",
       "name;time;b;l;CMD;P;B0;L0;error\r;;5,50;200,00;0,00;0,000;5,500;200,000;\r"},
      {"whole numbers only: the user's separator", ',', "R;Vz;Q;P;b0;L0\n100;0;0;0;5;200\n",
       "name;time;b;l;CMD;P;B0;L0;error\n;;5,00;200,00;0,00;0,000;5,000;200,000;\n"},
      {"a later row's mark decides for the rows before it, in their order", '.',
       "name;R;Vz;Q;P;b0;L0\nA;100;0;0;0;5;200\nB;100;101;0;0;0;0\nC;100;0;0;0;5,5;200\n"
       "D;100;0;0;0;5.5;200\n",
       "name;time;b;l;CMD;P;B0;L0;error\nA;;5,00;200,00;0,00;0,000;5,000;200,000;\n"
       "B;;;;;;;;the spot lies outside the disc (Vz > R)\n"
       "C;;5,50;200,00;0,00;0,000;5,500;200,000;\nD;;5,50;200,00;0,00;0,000;5,500;200,000;\n"},
      {"the first number field with a mark decides, in the row's order", ',',
       "L0;b0;R;Vz;Q;P\n200.5;5,5;100;0;0;0\n",
       "name;time;b;l;CMD;P;B0;L0;error\n;;5.50;200.50;0.00;0.000;5.500;200.500;\n"},
      {"points of the time and of the user's own columns are no decimal marks", '.',
       "time;R;Vz;Q;P;b0;L0;notes\n15.12.2026 10:30;100;0;0;0;5,5;200;v. 2.1\n",
       "name;time;b;l;CMD;P;B0;L0;error;notes\n;15.12.2026 10:30;5,50;200,00;0,00;0,000;5,500;"
       "200,000;;v. 2.1\n"},
      {"a field that is no number shows no mark", '.',
       "R;Vz;Q;P;b0;L0\n100;5,O;0;0;5;200\n100;0;0;0;5,5;200\n",
       "name;time;b;l;CMD;P;B0;L0;error\n;;;;;;;;'5,O' is not a valid number.\n"
       ";;5,50;200,00;0,00;0,000;5,500;200,000;\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetDecimalSeparator(c.userSeparator);
    EXPECT_EQ(ReduceSpotTable(c.table, TReduction::Drawing).text, c.expected);
    EXPECT_EQ(ReduceInPieces(c.table, 1), c.expected);
  }
}

// Rows of a spreadsheet's table wait for the first that shows its decimal mark, in memory
// that stays bounded: past the limit they are written with the user's separator.
TEST_F(SpotTableTest, RowsWaitingForTheirDecimalMarkAreBounded) {
  TSpotTableStream stream(TReduction::Drawing, 4096);
  std::string out;
  stream.Feed("R;Vz;Q;P;b0;L0\n100;0;0;0;5;200\n", out);
  EXPECT_EQ(out, "name;time;b;l;CMD;P;B0;L0;error\n");
  EXPECT_GT(stream.HeldBytes(), 0u);
  stream.Feed("100;0;0;0;5,5;200\n", out);
  EXPECT_EQ(out, "name;time;b;l;CMD;P;B0;L0;error\n;;5,00;200,00;0,00;0,000;5,000;200,000;\n"
                 ";;5,50;200,00;0,00;0,000;5,500;200,000;\n");
  EXPECT_EQ(stream.HeldBytes(), 0u);

  TSpotTableStream wholeNumbers(TReduction::Drawing, 4096);
  std::string written;
  wholeNumbers.Feed("R;Vz;Q;P;b0;L0\n", written);
  for (int i = 0; i < 2000; ++i) {
    wholeNumbers.Feed("100;0;0;0;5;200\n", written);
    ASSERT_LE(wholeNumbers.HeldBytes(), 4096u);
  }
  EXPECT_NE(written.find("\n;;5.00;200.00;"), std::string::npos);
  wholeNumbers.Feed("100;0;0;0;5,5;200\n", written);
  wholeNumbers.Finish(written);
  EXPECT_EQ(wholeNumbers.Rows(), 2001u);
  EXPECT_TRUE(written.ends_with(";;5.50;200.00;0.00;0.000;5.500;200.000;\n")) << "decided";

  // Answering each row at once: the user's separator until a row shows the table's.
  TSpotTableStream typed(TReduction::Drawing);
  typed.AnswerEachRowAtOnce();
  std::string answered;
  typed.Feed("R;Vz;Q;P;b0;L0\n100;0;0;0;5;200\n", answered);
  EXPECT_EQ(answered, "name;time;b;l;CMD;P;B0;L0;error\n;;5.00;200.00;0.00;0.000;5.000;200.000;\n");
  typed.Feed("100;0;0;0;5,5;200\n", answered);
  EXPECT_TRUE(answered.ends_with(";;5,50;200,00;0,00;0,000;5,500;200,000;\n")) << answered;
}

// What the reader hands on, field by field, for the output of a table: the user's own
// columns read back exactly as they went in.
struct TFieldCollector final : TRecordSink {
  std::vector<std::vector<std::string>> records;
  void OnRecord(const TRecord& record) override {
    records.emplace_back(record.fields.begin(), record.fields.end());
  }
};

TEST_F(SpotTableTest, OwnColumnsSurviveARoundTrip) {
  const std::string table =
      "observer;R;Vz;Q;P;b0;L0;notes\n"
      "\"Novák; J.\";100;0;0;0;5;200;  \"quoted\" text \n"
      "K;100;100;0;0;5;200;on the limb\n"
      "L;100;0\n";
  const TSpotTableResult result = ReduceSpotTable(table, TReduction::Drawing);
  EXPECT_EQ(result.text,
            "name;time;b;l;CMD;P;B0;L0;error;observer;notes\n"
            ";;5.00;200.00;0.00;0.000;5.000;200.000;;\"Novák; J.\";quoted text \n"
            ";;;;;;;;\"the spot lies on the limb (Vz = R); --exact handles it.\";K;on the limb\n"
            ";;;;;;;;line 4 has 3 fields, the header has 8.;;\n");

  TDelimitedReader reader(';');
  TFieldCollector collector;
  reader.Feed(result.text, collector);
  reader.Finish(collector);
  ASSERT_EQ(collector.records.size(), 4u);
  EXPECT_EQ(collector.records[1][9], "Novák; J.");
  EXPECT_EQ(collector.records[1][10], "quoted text ");
  EXPECT_EQ(collector.records[2][8], "the spot lies on the limb (Vz = R); --exact handles it.");
  EXPECT_EQ(collector.records[2][10], "on the limb");
}

TEST_F(SpotTableTest, SpacesAroundCellsAndTrailingSeparatorsAreIgnored) {
  const TTableCase cases[] = {
      {"spaces around numbers and names; a trailing separator on header and rows",
       "R ;Vz; Q;P;b0;L0;\n 100 ; 0 ;0 ;0; 5;200 ;\n",
       "name;time;b;l;CMD;P;B0;L0;error\n;;5.00;200.00;0.00;0.000;5.000;200.000;\n"},
      {"a trailing separator on the header alone",
       "R\tVz\tQ\tP\tb0\tL0\t\n100\t0\t0\t0\t5\t200\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n\t\t5.00\t200.00\t0.00\t0.000\t5.000\t200.000\t\n"},
      {"the empty columns a spreadsheet adds after the last one",
       "R,Vz,Q,P,b0,L0,,,\n100,0,0,0,5,200,,,\n100,0,0,0,5,200\n",
       "name,time,b,l,CMD,P,B0,L0,error\n,,5.00,200.00,0.00,0.000,5.000,200.000,\n"
       ",,5.00,200.00,0.00,0.000,5.000,200.000,\n"},
      {"a field after the last column that is not empty is still one too many",
       "R;Vz;Q;P;b0;L0\n100;0;0;0;5;200;x\n",
       "name;time;b;l;CMD;P;B0;L0;error\n;;;;;;;;line 2 has 7 fields, the header has 6.\n"},
      {"rows with nothing in them are skipped, and still counted as lines",
       "R;Vz;Q;P;b0;L0\n;;;;;\n  \n100;0\n",
       "name;time;b;l;CMD;P;B0;L0;error\n;;;;;;;;line 4 has 2 fields, the header has 6.\n"},
      {"empty rows before the header are skipped and counted",
       ";;;\n\r\nR,Vz,Q,P,b0,L0\n100,0\n",
       "name,time,b,l,CMD,P,B0,L0,error\n,,,,,,,,\"line 4 has 2 fields, the header has 6.\"\n"},
      {"a tab inside a number is not a space",
       "R;Vz;Q;P;b0;L0\n100\t;0;0;0;5;200\n",
       "name;time;b;l;CMD;P;B0;L0;error\n;;;;;;;;'100\t' is not a valid number.\n"},
  };
  ExpectTables(std::begin(cases), std::end(cases), TReduction::Drawing);
}

TEST_F(SpotTableTest, HeaderChoosesTheDialect) {
  const TTableCase cases[] = {
      {"a comma in a name does not make a semicolon header comma-separated",
       "R;Vz;Q;P;b0;L0;Vz, mm\n100;0;0;0;5;200;0,0\n",
       "name;time;b;l;CMD;P;B0;L0;error;Vz, mm\n;;5.00;200.00;0.00;0.000;5.000;200.000;;0,0\n"},
      {"an unquoted decimal comma in a comma-separated table splits the field",
       "R,Vz,Q,P,b0,L0\n100,0,0,0,5,200,5\n",
       "name,time,b,l,CMD,P,B0,L0,error\n,,,,,,,,\"line 2 has 7 fields, the header has 6 (a "
       "decimal comma must be quoted there: \"\"250,3\"\")\"\n"},
      {"tab-separated fields may be quoted too",
       "R\tVz\tQ\tP\tb0\tL0\tname\n100\t0\t0\t0\t5\t200\t\"a\tb\"\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n\"a\tb\"\t\t5.00\t200.00\t0.00\t0.000\t5.000\t200.000\t\n"},
  };
  ExpectTables(std::begin(cases), std::end(cases), TReduction::Drawing);
}

// ---------------------------------------------------------------------------------------
// Rows

TEST_F(SpotTableTest, BadRowsKeepTheirPlaceAndTheRunGoesOn) {
  const TSpotTableResult result = ReduceSpotTable(
      "name\tR\tVz\tQ\tP\tb0\tL0\n"
      "good\t120\t60,4\t45,7\t-18.5\t-3,2\t250,3\n"
      "short\t100\t50\n"
      "\n"
      "long\t100\t50\t0\t0\t0\t0\textra\n"
      "off disc\t100\t101\t0\t0\t0\t0\n"
      "limb\t100\t100\t0\t0\t0\t0\n"
      "text\t100\t5O\t0\t0\t0\t0\n"
      "good again\t100\t50\t270\t0\t0\t350\n",
      TReduction::Drawing);
  EXPECT_EQ(result.text,
            "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
            "good\t\t9.82\t222.92\t-27.38\t-18.500\t-3.200\t250.300\t\n"
            "\t\t\t\t\t\t\t\tline 3 has 3 fields, the header has 7.\n"
            "\t\t\t\t\t\t\t\tline 5 has 8 fields, the header has 7.\n"
            "off disc\t\t\t\t\t\t\t\tthe spot lies outside the disc (Vz > R)\n"
            "limb\t\t\t\t\t\t\t\tthe spot lies on the limb (Vz = R); --exact handles it.\n"
            "text\t\t\t\t\t\t\t\t'5O' is not a valid number.\n"
            "good again\t\t0.00\t20.00\t30.00\t0.000\t0.000\t350.000\t\n");
  EXPECT_EQ(result.rows, 7u);
  EXPECT_EQ(result.failedRows, 5u);
}

// Spots the reduction cannot place say why in the error column, in the observer's words.
TEST_F(SpotTableTest, ImpossibleSpotsSayWhatIsWrong) {
  struct TCase {
    const char* what;
    TReduction reduction;
    const char* row;  // R;Vz;Q;P;b0;L0;S, written with semicolons for reading
    const char* error;
  };
  const TCase cases[] = {
      {"outside the disc", TReduction::Drawing, "100;100.5;0;0;0;0;16",
       "the spot lies outside the disc (Vz > R)"},
      {"outside the disc, negative lengths compared by size", TReduction::Drawing,
       "-100;100.5;0;0;0;0;16", "the spot lies outside the disc (Vz > R)"},
      {"on the limb", TReduction::Drawing, "100;100;30;0;0;0;16",
       "the spot lies on the limb (Vz = R); --exact handles it."},
      {"no radius", TReduction::Drawing, "0;5;0;0;0;0;16", "R is 0: the drawn disc has no radius."},
      {"a pole at the disc centre", TReduction::Drawing, "100;0;0;0;90;0;16",
       "the spot lies at a pole of the Sun (b = 90 or -90), where the window's reduction "
       "fails; --exact handles it."},
      {"a number beyond the double range names its text", TReduction::Drawing,
       "100;0;1e400;0;0;0;16",
       "'1e400' is too large a number (numbers go up to about 1.8E308)"},
      {"P - Q beyond the double range", TReduction::Drawing, "100;0;-1.7e308;1.7e308;0;0;16",
       "a number of the spot is too large for the reduction (P - Q or Vz / R leaves the "
       "range of numbers)"},
      {"exact: outside the disc", TReduction::Exact, "100;100.5;0;0;0;0;16",
       "the spot lies outside the disc (Vz > R)"},
      {"exact: the limb is on the Sun", TReduction::Exact, "100;100;90;0;0;0;16", ""},
      {"exact: its own limits", TReduction::Exact, "100;0;0;0;0;0;6000",
       "S must lie between 0 and 5400 arc minutes."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Tab-separated, so that the semicolon of a message is no separator.
    std::string row = c.row;
    for (char& ch : row) ch = ch == ';' ? '\t' : ch;
    const std::string text =
        ReduceSpotTable("R\tVz\tQ\tP\tb0\tL0\tS\n" + row + "\n", c.reduction).text;
    const std::size_t lastField = text.rfind('\t');
    ASSERT_NE(lastField, std::string::npos);
    EXPECT_EQ(text.substr(lastField + 1), std::string(c.error) + "\n");
  }
}

TEST_F(SpotTableTest, EmptyFieldsReadLikeEmptyWindowFields) {
  // An empty R and Vz read as 0, as in the window, and fail for the same reason.
  const TSpotTableResult result =
      ReduceSpotTable("R;Vz;Q;P;b0;L0\n;;;0;0;0\n", TReduction::Drawing);
  EXPECT_EQ(result.text,
            "name;time;b;l;CMD;P;B0;L0;error\n"
            ";;;;;;;;R is 0: the drawn disc has no radius.\n");
  EXPECT_EQ(result.failedRows, 1u);
}

// ---------------------------------------------------------------------------------------
// The table as a stream


TEST_F(SpotTableTest, TheOutputDoesNotDependOnHowTheInputArrives) {
  const std::string table =
      "\xEF\xBB\xBF\n;;\r\nname,R,Vz,Q,P,b0,L0,notes\r\n"
      "A,120,\"60,4\",\"45,7\",-18.5,\"-3,2\",\"250,3\",\"two\r\nlines, \"\"quoted\"\"\"\r\n"
      "\r\n"
      "B,100,101,0,0,0,0,x\r\n"
      "C,100,0\r";
  const std::string whole = ReduceSpotTable(table, TReduction::Drawing).text;
  EXPECT_EQ(whole,
            "\xEF\xBB\xBFname,time,b,l,CMD,P,B0,L0,error,notes\r\n"
            "A,,\"9,82\",\"222,92\",\"-27,38\",\"-18,500\",\"-3,200\",\"250,300\",,"
            "\"two\r\nlines, \"\"quoted\"\"\"\r\n"
            "B,,,,,,,,the spot lies outside the disc (Vz > R),x\r\n"
            ",,,,,,,,\"line 8 has 3 fields, the header has 8.\",\r\n");
  for (std::size_t pieceSize : {1u, 2u, 3u, 7u, 64u}) {
    SCOPED_TRACE(pieceSize);
    EXPECT_EQ(ReduceInPieces(table, pieceSize), whole);
  }
}

TEST_F(SpotTableTest, ALineOverTheLimitIsOneErrorRowAndTheReadingGoesOn) {
  // A limit of 32 bytes stands for the 1 MiB of the command line.
  const std::string table =
      "name;R;Vz;Q;P;b0;L0\n"
      "A;100;0;0;0;5;200;" + std::string(40, ' ') + "\n"
      "B;100;0;0;0;5;200\n"
      "C;100;0;0;0;5;\"" + std::string(40, ';') + "\n\";200\n"
      "D;100;0;0;0;5;200\n"
      "E;100;0;0;0;5;\"200\n";
  const std::string good = ";;5.00;200.00;0.00;0.000;5.000;200.000;\n";
  for (std::size_t pieceSize : {1u, 5u, 1000u}) {
    SCOPED_TRACE(pieceSize);
    EXPECT_EQ(ReduceInPieces(table, pieceSize, 32),
              "name;time;b;l;CMD;P;B0;L0;error\n"
              ";;;;;;;;line 2 is longer than 32 bytes.\n"
              "B" + good +
              ";;;;;;;;line 4 is longer than 32 bytes.\n"
              "D" + good +
              ";;;;;;;;line 7 opens a quoted field that is never closed: the table ends inside "
              "it.\n");
  }
  EXPECT_EQ(HeaderErrorOf("R;Vz;Q;" + std::string((std::size_t{1} << 20), 'x') + "\n",
                          TReduction::Drawing),
            "the header line is longer than 1 MiB");
}

TEST_F(SpotTableTest, MemoryStaysBoundedWhateverTheInput) {
  // Lines without end, before and after the header: what is held never passes the limit.
  for (const std::string& start : {std::string(), std::string("R;Vz;Q;P;b0;L0\n"),
                                   std::string("R;Vz;Q;P;b0;L0\n\"")}) {
    TSpotTableStream stream(TReduction::Drawing, 4096);
    std::string out;
    bool stopped = false;
    try {
      stream.Feed(start, out);
      for (int i = 0; i < 1000; ++i) {
        stream.Feed(std::string(1000, 'x'), out);
        ASSERT_LE(stream.BufferedBytes(), 4097u);
      }
    } catch (const ESpotTableError& error) {
      // Before a header, a line without end is a header too long to keep.
      EXPECT_TRUE(start.empty()) << error.what();
      EXPECT_EQ(error.Message(), "the header line is longer than 4096 bytes");
      stopped = true;
    }
    EXPECT_EQ(stopped, start.empty());
  }
}

// ---------------------------------------------------------------------------------------
// Orientation from the ephemeris, and the given values that override it

std::string Fixed3(double value) { return NumberToFixedText(value, 3); }

TEST_F(SpotTableTest, GivenOrientationOverridesTheEphemerisValueByValue) {
  const std::string time = "2013-04-01 00:00 TT";
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(time));
  struct TCase {
    const char* what;
    const char* P;
    const char* b0;
    const char* L0;
    double usedP, usedB0, usedL0;
  };
  const TCase cases[] = {
      {"nothing given", "", "", "", sun.P, sun.B0, sun.L0},
      {"P alone", "10", "", "", 10.0, sun.B0, sun.L0},
      {"b0 alone", "", "-1,5", "", sun.P, -1.5, sun.L0},
      {"L0 alone", "", "", "123.25", sun.P, sun.B0, 123.25},
      {"a blank field is not given", "  ", "", "", sun.P, sun.B0, sun.L0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Tab-separated, so that the output's numbers are the user's whatever the row's mark.
    const std::string table = std::string("time\tR\tVz\tQ\tP\tb0\tL0\n") + time +
                              "\t100\t40\t250\t" + c.P + "\t" + c.b0 + "\t" + c.L0 + "\n";
    const TSpotPosition spot =
        ReduceDrawnSpot(100, c.usedL0, c.usedB0, c.usedP, 40, 250);
    const std::string expected = "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n\t" + time + "\t" +
                                 NumberToText(spot.b) + "\t" + NumberToText(spot.l) + "\t" +
                                 NumberToText(spot.CMD) + "\t" + Fixed3(c.usedP) + "\t" +
                                 Fixed3(c.usedB0) + "\t" + Fixed3(c.usedL0) + "\t\n";
    EXPECT_EQ(ReduceSpotTable(table, TReduction::Drawing).text, expected);
  }
}

TEST_F(SpotTableTest, TimeIsReadOnlyWhenTheEphemerisIsNeeded) {
  const TTableCase cases[] = {
      {"all three given: the time is passed through, never parsed",
       "time\tR\tVz\tQ\tP\tb0\tL0\nyesterday\t100\t0\t0\t0\t5\t200\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
       "\tyesterday\t5.00\t200.00\t0.00\t0.000\t5.000\t200.000\t\n"},
      {"P missing: the time must be one",
       "time\tR\tVz\tQ\tb0\tL0\nyesterday\t100\t0\t0\t5\t200\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
       "\tyesterday\t\t\t\t\t\t\t'yesterday' is not a valid time (expected "
       "YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])\n"},
      {"P missing and no time",
       "time\tR\tVz\tQ\tb0\tL0\n \t100\t0\t0\t5\t200\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
       "\t \t\t\t\t\t\t\tno time for the Sun's orientation: give a time, or P, b0 and L0.\n"},
      {"a time outside the ephemeris",
       "time\tR\tVz\tQ\n2300-01-01\t100\t0\t0\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
       "\t2300-01-01\t\t\t\t\t\t\t2300-01-01 is outside the years 1800-2200.\n"},
      // Its Julian Day rounds to 1800-01-01 0h; the date as written is in 1799.
      {"the last moment of 1799",
       "time\tR\tVz\tQ\n1799-12-31 23:59:59.99999\t100\t0\t0\n",
       "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
       "\t1799-12-31 23:59:59.99999\t\t\t\t\t\t\t1799-12-31 is outside the years "
       "1800-2200.\n"},
  };
  ExpectTables(std::begin(cases), std::end(cases), TReduction::Drawing);
}

TEST_F(SpotTableTest, ReadsLinesEndedByCarriageReturnsAlone) {
  // The table of an old Mac program: each line ends in a CR alone. Read whole and a byte
  // at a time (a CR at the end of a piece may still be the first half of a CRLF), it
  // gives the rows the same table with line feeds gives.
  const std::string withLineFeeds =
      "name\tR\tVz\tQ\tP\tb0\tL0\nA\t120\t60,4\t45,7\t-18.5\t-3,2\t250,3\n"
      "B\t100\t0\t0\t0\t5\t200\n";
  const std::string expected = ReduceSpotTable(withLineFeeds, TReduction::Drawing).text;
  ASSERT_NE(expected.find("\nA\t\t9.82\t222.92\t"), std::string::npos) << expected;
  const struct {
    const char* name;
    std::string table;
  } rows[] = {
      {"carriage returns", "name\tR\tVz\tQ\tP\tb0\tL0\rA\t120\t60,4\t45,7\t-18.5\t-3,2\t250,3\r"
                           "B\t100\t0\t0\t0\t5\t200\r"},
      {"carriage returns, no last one", "name\tR\tVz\tQ\tP\tb0\tL0\rA\t120\t60,4\t45,7\t-18.5\t"
                                        "-3,2\t250,3\rB\t100\t0\t0\t0\t5\t200"},
      {"CRLF", "name\tR\tVz\tQ\tP\tb0\tL0\r\nA\t120\t60,4\t45,7\t-18.5\t-3,2\t250,3\r\n"
               "B\t100\t0\t0\t0\t5\t200\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReduceSpotTable(row.table, TReduction::Drawing).text, expected);
    TSpotTableStream stream(TReduction::Drawing);
    std::string out;
    for (const char c : row.table) stream.Feed(std::string_view(&c, 1), out);
    stream.Finish(out);
    EXPECT_EQ(out, expected);
  }
}

TEST_F(SpotTableTest, DecidesTheLineEndsAlikeHoweverTheInputIsCut) {
  // The first carriage return lies beyond a line's worth of bytes (16 here), after an
  // empty row of spaces (which, as a line of its own, would be dropped however long):
  // whole or a byte at a time, the table is read with line feeds, as one line too long.
  const std::string table = std::string(26, ' ') + "\rR\tVz\tQ\r100\t0\t0\r";
  auto outcome = [&](std::size_t pieceSize) {
    TSpotTableStream stream(TReduction::Drawing, 16);
    std::string out;
    try {
      for (std::size_t at = 0; at < table.size(); at += pieceSize) {
        stream.Feed(std::string_view(table).substr(at, pieceSize), out);
      }
      stream.Finish(out);
    } catch (const ESpotTableError& error) {
      return std::string("error: ") + error.what();
    }
    return out;
  };
  const std::string whole = outcome(table.size());
  EXPECT_EQ(whole, "error: the header line is longer than 16 bytes");
  EXPECT_EQ(outcome(1), whole);
  EXPECT_EQ(outcome(7), whole);
}

TEST_F(SpotTableTest, TakesTheLastMomentOf2200AsTheDateIsWritten) {
  // Its Julian Day rounds to 2201-01-01 0h; the year written is 2200, which is covered.
  const TSpotTableResult result = ReduceSpotTable(
      "time\tR\tVz\tQ\n2200-12-31 23:59:59.99999\t100\t0\t0\n", TReduction::Drawing);
  const std::string header = "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n";
  ASSERT_TRUE(result.text.starts_with(header)) << result.text;
  std::vector<std::string> fields;
  std::string row = result.text.substr(header.size());
  ASSERT_TRUE(row.ends_with("\n")) << row;
  row.pop_back();
  for (std::size_t start = 0;;) {
    const std::size_t tab = row.find('\t', start);
    fields.push_back(row.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  ASSERT_EQ(fields.size(), 9u) << row;
  EXPECT_EQ(fields[8], "") << "the error field";
  for (std::size_t i = 2; i < 8; ++i) EXPECT_NE(fields[i], "") << "field " << i;
}

TEST_F(SpotTableTest, ExactReductionWithoutTimeNeedsS) {
  const TSpotTableResult result = ReduceSpotTable(
      "name;time;R;Vz;Q;P;b0;L0;S\n"
      "with S;;100;0;0;0;5;200;16\n"
      "without S;;100;0;0;0;5;200;\n",
      TReduction::Exact);
  EXPECT_EQ(result.text,
            "name;time;b;l;CMD;P;B0;L0;error\n"
            "with S;;5.00;200.00;0.00;0.000;5.000;200.000;\n"
            "without S;;;;;;;;no time for the Sun's orientation: give a time, or P, b0, L0 "
            "and S.\n");
  EXPECT_EQ(result.failedRows, 1u);
}

TEST_F(SpotTableTest, RowsOfOneTimeShareTheEphemerisAndAFailedTimeDoesNotStick) {
  // The second row's bad time must not be answered from the first row's ephemeris, and
  // the third row (the first row's time again) must get it.
  const std::string time = "2013-04-01 00:00 TT";
  const TSpotTableResult result = ReduceSpotTable(
      "time\tR\tVz\tQ\n" + time + "\t100\t0\t0\n2013-13-01\t100\t0\t0\n" + time +
          "\t100\t0\t0\n",
      TReduction::Drawing);
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(time));
  const TSpotPosition centre = ReduceDrawnSpot(100, sun.L0, sun.B0, sun.P, 0, 0);
  const std::string good = "\t" + time + "\t" + NumberToText(centre.b) + "\t" +
                           NumberToText(centre.l) + "\t0.00\t" + Fixed3(sun.P) + "\t" +
                           Fixed3(sun.B0) + "\t" + Fixed3(sun.L0) + "\t\n";
  EXPECT_EQ(result.text, "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n" + good +
                             "\t2013-13-01\t\t\t\t\t\t\t'2013-13-01' is not a valid time "
                             "(expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])\n" +
                             good);
}

// ---------------------------------------------------------------------------------------
// The default reduction is the window's, bit for bit

TEST_F(SpotTableTest, DefaultReductionIsTheWindowsToTheLastBit) {
  struct TCase {
    const char* what;
    double R, L0, b0, P, Vz, Q;
  };
  const TCase cases[] = {
      {"worked example", 120, 250.3, -3.2, -18.5, 60.4, 45.7},
      {"l above 360 before reduction", 100, 350, 0, 0, 50, 270},
      {"l below 0 before reduction", 100, 10, 0, 0, 50, 90},
      {"near the limb", 50, 0.5, 7.25, 26.3, 49.99, 300},
      {"large L0", 1, 1e10, -7.1, 359, 0.3, 1e5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const THeliographicPosition window = HeliographicCoordinates(c.R, c.L0, c.b0, c.P, c.Vz, c.Q);
    const TSpotPosition spot = ReduceDrawnSpot(c.R, c.L0, c.b0, c.P, c.Vz, c.Q);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(spot.b), std::bit_cast<std::uint64_t>(window.b));
    // l differs from the window's only by whole turns, and CMD is l - L0 of the window.
    const long double turns = (static_cast<long double>(window.l) - spot.l) / 360.0L;
    EXPECT_EQ(turns, std::nearbyint(turns));
    EXPECT_GE(spot.l, 0.0);
    EXPECT_LT(spot.l, 360.0);
    EXPECT_EQ(spot.CMD, static_cast<double>(static_cast<long double>(window.l) - c.L0));
  }
}

TEST_F(SpotTableTest, LongitudeTextNeverShows360) {
  // 359.996 shows as 360.00 with two decimals; in [0, 360) that is 0.00.
  EXPECT_EQ(ReduceSpotTable("R;Vz;Q;P;b0;L0\n100;0;0;0;0;359.996\n", TReduction::Drawing).text,
            "name;time;b;l;CMD;P;B0;L0;error\n;;0.00;0.00;0.00;0.000;0.000;359.996;\n");
}

TEST_F(SpotTableTest, ExactTableRowsUseTheExactReduction) {
  const TSpotPosition spot = ReduceDrawnSpotExact(100, 350, 7.25, 0, 99.5, 20, 16.26);
  // North-east, beyond 90 deg east of the central meridian, and l reduced from 350 + CMD.
  EXPECT_LT(spot.CMD, -90.0);
  EXPECT_EQ(spot.l, LongitudeIn0To360(350.0L + spot.CMD));
  EXPECT_EQ(ReduceSpotTable("name\tR\tVz\tQ\tP\tb0\tL0\tS\n"
                            "far\t100\t99,5\t20\t0\t7.25\t350\t16.26\n"
                            "off\t100\t101\t20\t0\t7.25\t350\t16.26\n",
                            TReduction::Exact)
                .text,
            "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
            "far\t\t" + NumberToText(spot.b) + "\t" + NumberToText(spot.l) + "\t" +
                NumberToText(spot.CMD) + "\t0.000\t7.250\t350.000\t\n"
            "off\t\t\t\t\t\t\t\tthe spot lies outside the disc (Vz > R)\n");
}

TEST_F(SpotTableTest, FarMeridianTextNeverShowsMinus180) {
  // A hair east of due north, beyond the pole that leans towards us: CMD is a little
  // above -180, which two decimals would show as -180.00; in (-180, 180] that is 180.00.
  const TSpotPosition spot = ReduceDrawnSpotExact(100, 100, 7.25, 0, 99.5, 0.0001, 16.26);
  ASSERT_LT(spot.CMD, -179.995);
  EXPECT_EQ(ReduceSpotTable("R;Vz;Q;P;b0;L0;S\n100;99.5;0.0001;0;7.25;100;16.26\n",
                            TReduction::Exact)
                .text,
            "name;time;b;l;CMD;P;B0;L0;error\n;;" + NumberToText(spot.b) +
                ";280.00;180.00;0.000;7.250;100.000;\n");
}

}  // namespace
}  // namespace heliopos

// ---------------------------------------------------------------------------------------
// Areas

namespace heliopos {
namespace {

struct TAreaRowCase {
  const char* what;
  const char* row;     // R Vz Q A, with P, b0 and L0 of 0
  const char* output;  // the output row
};

TEST_F(SpotTableTest, AnAreaColumnGivesTheCorrectedAreaAfterCMD) {
  const TAreaRowCase cases[] = {
      // pi x 10^-6 x 400 on a disc of radius 1: 400 millionths of the disc (MSD, wherever
      // the spot lies), 200 MSH at the centre and 200 / 0.6 at r/R 0.8.
      {"disc centre", "1\t0\t0\t0.00125663706", "0.00\t0.00\t0.00\t200\t400\t0.000\t0.000\t0.000\t"},
      {"r/R 0.8, east", "1\t0.8\t90\t0.00125663706", "0.00\t306.87\t-53.13\t333\t400\t0.000\t0.000\t0.000\t"},
      {"no area in the row", "1\t0\t0\t", "0.00\t0.00\t0.00\t\t\t0.000\t0.000\t0.000\t"},
      {"near the east limb: the area with a warning", "1\t0.99\t90\t0.00125663706",
       "0.00\t278.11\t-81.89\t1418\t400\t0.000\t0.000\t0.000\tthe spot lies beyond 0.98 of the "
       "radius, where the area's correction for foreshortening is unreliable."},
      {"a negative area", "1\t0\t0\t-2",
       "\t\t\t\t\t\t\t\tA: the area must be a number of 0 or more."},
  };
  for (const TAreaRowCase& c : cases) {
    const TSpotTableResult result =
        ReduceSpotTable(std::string("R\tVz\tQ\tA\tP\tb0\tL0\n") + c.row + "\t0\t0\t0\n",
                        TReduction::Drawing);
    EXPECT_EQ(result.text, std::string("name\ttime\tb\tl\tCMD\tarea\tarea_msd\tP\tB0\tL0\terror\n\t\t") +
                               c.output + '\n')
        << c.what;
  }
}

}  // namespace
}  // namespace heliopos
