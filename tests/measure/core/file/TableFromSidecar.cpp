// measure_table_from_sidecar NAME.measure.json: the spot table and the results CSV the
// Linux core computes from a saved measurement's own clicks, for the Windows window test
// to compare with what heliopos-measure.exe saved. Prints the table, a line "--", then
// the CSV.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "computation/Errors.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/model/MeasurementTable.h"

int main(int argc, char** argv) {
  using namespace heliopos::measure;
  if (argc != 2) {
    std::fputs("usage: measure_table_from_sidecar NAME.measure.json\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const TSessionState state = ReadSidecarText(text, FolderOf(argv[1]));
    std::fputs(SpotTableText(state.measurement).c_str(), stdout);
    std::fputs("--\n", stdout);
    std::fputs(ResultsCsvText(state.measurement).c_str(), stdout);
  } catch (const heliopos::Exception& error) {
    std::fprintf(stderr, "measure_table_from_sidecar: %s\n", error.Message().c_str());
    return 1;
  }
  return 0;
}
