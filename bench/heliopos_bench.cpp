// Timings of the computation's hot paths: the whole compute command on the worked example,
// and the two number-text conversions on typical and awkward values.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "computation/ArithmeticMode.h"
#include "computation/ComputeCommand.h"
#include "computation/FormatSettings.h"
#include "computation/NumberText.h"

namespace {

void BM_ComputeFromFields(benchmark::State& state) {
  for (auto _ : state) {
    heliopos::TResultTexts result =
        heliopos::ComputeFromFields("120", "250,3", "-3,2", "-18.5", "60,4", "45,7");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_ComputeFromFields);

constexpr std::string_view kTexts[] = {
    "120",                      // a short integer
    "-18.5",                    // a typical field
    "250,3",                    // a decimal comma
    "1.7976931348623157e308",   // the largest double, long and near the range's end
    "0.000000000000001234567",  // many digits after the point
};

void BM_TextToNumber(benchmark::State& state) {
  const std::string_view text = kTexts[state.range(0)];
  state.SetLabel(std::string(text));
  for (auto _ : state) {
    std::string_view input = text;
    benchmark::DoNotOptimize(input);
    double value = heliopos::TextToNumber(input);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_TextToNumber)->DenseRange(0, static_cast<std::int64_t>(std::size(kTexts)) - 1);

constexpr double kValues[] = {
    222.92357,                // a longitude
    -0.004,                   // rounds to zero
    1234567.891,              // eight significant digits
    1.7976931348623157e308,   // the general form
};

void BM_NumberToText(benchmark::State& state) {
  const double value = kValues[state.range(0)];
  state.SetLabel(heliopos::NumberToText(value));
  for (auto _ : state) {
    double input = value;
    benchmark::DoNotOptimize(input);
    std::string text = heliopos::NumberToText(input);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_NumberToText)->DenseRange(0, static_cast<std::int64_t>(std::size(kValues)) - 1);

}  // namespace

int main(int argc, char** argv) {
  heliopos::SetArithmeticMode();
  heliopos::SetDecimalSeparator('.');
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
