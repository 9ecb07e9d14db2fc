// libFuzzer target over the spot-table reader. The first byte chooses the reduction
// (bit 0), the decimal separator of the results (bit 1) and the size of the pieces the
// table arrives in (bits 2-7); the second byte the longest line kept (16 to 1036 bytes,
// standing for the command line's 1 MiB); the rest is the table. Every input must:
//   - give the same output, whole or in pieces;
//   - fail only with ESpotTableError, for the header, before any output;
//   - otherwise write a header and one row per row read, every row with the header's
//     number of fields once read back in the table's dialect (its byte order mark and
//     its line ends, a CR alone among them, as the input had them), the error field
//     empty exactly for the rows that did not fail;
//   - never hold more than the longest line's bytes (and a CR) while reading.
// Anything else (another exception, a sanitizer report) aborts the run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "computation/Errors.h"
#include "computation/FormatSettings.h"
#include "observing/reduction/SpotArea.h"
#include "observing/sun/ObservationTime.h"
#include "observing/tables/DelimitedReader.h"
#include "observing/tables/SpotTable.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_spot_table: %s: [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

struct TRun {
  std::string out;
  bool headerError = false;
  std::string message;
  std::size_t rows = 0;
  std::size_t failedRows = 0;
};

TRun Reduce(std::string_view table, heliopos::TReduction reduction, std::size_t pieceSize,
            std::size_t maxRecordBytes) {
  TRun run;
  heliopos::TSpotTableStream stream(reduction, maxRecordBytes);
  try {
    for (std::size_t at = 0; at < table.size(); at += pieceSize) {
      stream.Feed(table.substr(at, pieceSize), run.out);
      if (stream.BufferedBytes() > maxRecordBytes + 1) Fail("memory not bounded", table);
    }
    stream.Finish(run.out);
  } catch (const heliopos::ESpotTableError& error) {
    run.headerError = true;
    run.message = error.Message();
    if (!run.out.empty()) Fail("output before a header error", run.out);
  }
  run.rows = stream.Rows();
  run.failedRows = stream.FailedRows();
  return run;
}

struct TCollector final : heliopos::TRecordSink {
  std::vector<std::vector<std::string>> records;
  bool allComplete = true;
  void OnRecord(const heliopos::TRecord& record) override {
    if (record.state != heliopos::TRecordState::Complete) allComplete = false;
    records.emplace_back(record.fields.begin(), record.fields.end());
  }
};

constexpr std::string_view kOutputNames[] = {"name", "time", "b",  "l",    "CMD",
                                             "P",    "B0",   "L0", "error"};
// With an A column the area stands after CMD, in MSH and then in MSD.
constexpr std::string_view kOutputNamesWithArea[] = {"name", "time", "b",  "l",  "CMD",
                                                     "area", "area_msd", "P", "B0", "L0", "error"};

void CheckOutput(const TRun& run) {
  // The output is written in the input's dialect: a byte order mark before the header
  // when the input had one, and the header's own line end after every row.
  std::string out = run.out;
  if (out.starts_with("\xEF\xBB\xBF")) out.erase(0, 3);
  if (out.size() < 5 || !out.starts_with("name")) Fail("no output header", run.out);
  // Every row ends in the line end, so the output's last byte tells which: lines that end
  // in a CR alone are read back as the reader reads LF-ended ones.
  if (out.ends_with('\r')) std::replace(out.begin(), out.end(), '\r', '\n');
  const char separator = out[4];
  heliopos::TDelimitedReader reader(separator, std::size_t{1} << 24);
  TCollector collector;
  reader.Feed(out, collector);
  reader.Finish(collector);
  if (!collector.allComplete) Fail("output that does not read back", run.out);
  if (collector.records.size() != run.rows + 1) Fail("not one output row per row", run.out);

  const std::vector<std::string>& header = collector.records[0];
  if (header.size() < 9) Fail("short output header", run.out);
  const bool withArea = header[5] == "area";
  const std::span<const std::string_view> names =
      withArea ? std::span<const std::string_view>(kOutputNamesWithArea)
               : std::span<const std::string_view>(kOutputNames);
  if (header.size() < names.size()) Fail("short output header", run.out);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (header[i] != names[i]) Fail("output header names", run.out);
  }
  const std::size_t errorAt = names.size() - 1;
  const std::string nearLimbWarning = heliopos::WithFullStop(heliopos::kNearLimbWarning);
  std::size_t failed = 0;
  for (std::size_t r = 1; r < collector.records.size(); ++r) {
    const std::vector<std::string>& row = collector.records[r];
    if (row.size() != header.size()) Fail("row with a wrong number of fields", run.out);
    // A failed row has its reason and no numbers; a good one has b, l and CMD, and an
    // error field empty but for the near-limb warning of its area.
    if (row[2].empty()) {
      ++failed;
      if (row[errorAt].empty()) Fail("failed row without its reason", run.out);
      for (std::size_t i = 2; i < errorAt; ++i) {
        if (!row[i].empty()) Fail("failed row with numbers", run.out);
      }
    } else {
      if (row[3].empty() || row[4].empty()) Fail("good row without b, l, CMD", run.out);
      // The warnings a good row may carry: a date without a time, a near-limb area.
      std::string rest = row[errorAt];
      const std::string dateOnly = heliopos::WithFullStop(heliopos::kDateOnlyWarning);
      if (rest.starts_with(dateOnly)) rest.erase(0, dateOnly.size() + (rest.size() > dateOnly.size()));
      if (!rest.empty() && !(withArea && rest == nearLimbWarning)) {
        Fail("good row with an error", run.out);
      }
    }
  }
  if (failed != run.failedRows) Fail("failed rows miscounted", run.out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const heliopos::TReduction reduction =
      (data[0] & 1) != 0 ? heliopos::TReduction::Exact : heliopos::TReduction::Drawing;
  heliopos::SetDecimalSeparator((data[0] & 2) != 0 ? ',' : '.');
  const std::size_t pieceSize = 1 + (data[0] >> 2);
  const std::size_t maxRecordBytes = 16 + std::size_t{data[1]} * 4;
  const std::string_view table(reinterpret_cast<const char*>(data) + 2, size - 2);

  const TRun whole = Reduce(table, reduction, table.size() + 1, maxRecordBytes);
  const TRun pieces = Reduce(table, reduction, pieceSize, maxRecordBytes);
  if (whole.out != pieces.out || whole.message != pieces.message ||
      whole.rows != pieces.rows || whole.failedRows != pieces.failedRows) {
    Fail("output depends on the pieces", table);
  }
  if (whole.headerError) {
    if (whole.rows != 0) Fail("rows after a header error", table);
  } else {
    CheckOutput(whole);
  }
  return 0;
}
