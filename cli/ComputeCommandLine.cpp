// heliopos-cli over the compute command: one spot from the arguments, or a whole stream of
// spots from standard input, one per line.

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <charconv>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cli/BlockRelay.h"
#include "cli/HandOver.h"
#include "cli/Commands.h"
#include "computation/ArithmeticMode.h"
#include "computation/ComputeCommand.h"
#include "computation/Errors.h"
#include "computation/HeliographicReduction.h"
#include "computation/NumberText.h"
#include "observing/tables/DelimitedReader.h"

namespace heliopos::cli {

namespace {

constexpr std::size_t kFieldCount = 6;

// What one block of input holds at most: a block of a file, a pipe's buffer, a line typed.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// Blocks read and parsed ahead of the one being reduced and written.
constexpr std::size_t kBlocksInFlight = 4;

// One input line read: its six numbers, or the error line that answers it.
struct TParsedSpot {
  std::array<double, kFieldCount> numbers{};
  std::string error;  // "error: REASON.\n", or empty
};

// One block of input lines, parsed, in their order; the last block carries the end.
struct TParsedBlock {
  std::vector<TParsedSpot> spots;
  std::size_t count = 0;  // the spots in use (the rest keep their memory for the next block)
  bool last = false;
  std::string readError;  // the last block's: why reading failed, or empty at the end of the input

  TParsedSpot& Next() {
    if (count == spots.size()) spots.emplace_back();
    TParsedSpot& spot = spots[count++];
    spot.error.clear();
    return spot;
  }
};

void SetError(TParsedSpot& spot, std::string_view message) {
  spot.error = "error: ";
  spot.error += WithFullStop(std::string(message));
  spot.error += '\n';
}

// The first half of the compute command (ComputeFromFields) for one line without its
// newline: the fields split at the tabs and read as numbers in the order R, L0, b0, P,
// Vz, Q, the first that fails giving the line's error.
void ParseLine(std::string_view line, TParsedSpot& spot) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

  // Fields are what the tabs separate; an empty line has none.
  std::array<std::string_view, kFieldCount> fields{};
  std::size_t fieldCount = 0;
  if (!line.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
      if (fieldCount < kFieldCount) fields[fieldCount] = line.substr(start, end - start);
      ++fieldCount;
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }

  if (fieldCount != kFieldCount) {
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), fieldCount);
    std::string message = "expected 6 tab-separated fields, got ";
    message.append(digits.data(), written.ptr);
    SetError(spot, message);
    return;
  }
  try {
    for (std::size_t k = 0; k < kFieldCount; ++k) spot.numbers[k] = TextToNumber(fields[k]);
  } catch (const Exception& error) {
    SetError(spot, error.Message());
  }
}

// The second half: the reduction of the six numbers and the texts of b and l, or the
// line's error. Returns false when the line failed.
bool AppendSpotResult(const TParsedSpot& spot, std::string& output) {
  if (!spot.error.empty()) {
    output += spot.error;
    return false;
  }
  try {
    const auto& [R, L0, b0, P, Vz, Q] = spot.numbers;
    const THeliographicPosition position = HeliographicCoordinates(R, L0, b0, P, Vz, Q);
    output += NumberToText(position.b);
    output += '\t';
    output += NumberToText(position.l);
    output += '\n';
    return true;
  } catch (const Exception& error) {
    output += "error: ";
    output += WithFullStop(error.Message());
    output += '\n';
    return false;
  }
}

// A line with nothing but spaces and tabs (and the CR of a CRLF end): skipped, as the
// tables skip their blank rows, so that an empty line at the end of a pasted column or a
// spreadsheet's empty row is no error.
bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The reduction of a block shared with the free cores: the block's spots cut into as many
// runs as there are cores taking part, each reduced into its own text, the texts then
// written in the input's order, so that the answers are those of one thread, byte for
// byte. A block of few spots (a line typed) is reduced here alone.
class TSpotReducers {
public:
  // helpers  threads beside this one (0: this one reduces alone)
  explicit TSpotReducers(std::size_t helpers) : helpers_(helpers), texts_(helpers + 1), failed_(helpers + 1, 0) {}
  ~TSpotReducers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  TSpotReducers(const TSpotReducers&) = delete;
  TSpotReducers& operator=(const TSpotReducers&) = delete;

  // Appends the answers of the block's spots to output, in order; true when any failed.
  bool Reduce(const TParsedBlock& block, std::string& output) {
    // Below this many spots a run, the hand-over would cost more than it saves.
    constexpr std::size_t kLeastRun = 128;
    // The helpers start with the first block that needs them: a person typing, or a
    // stream of few lines, never starts them.
    if (!started_ && block.count >= 2 * kLeastRun) {
      started_ = true;
      try {
        for (std::size_t k = 1; k <= helpers_; ++k) threads_.emplace_back([this, k] { Help(k); });
      } catch (const std::system_error&) {
        // Fewer threads than asked: the runs are cut for those there are.
      }
    }
    const std::size_t parts = std::min(threads_.size() + 1, std::max<std::size_t>(1, block.count / kLeastRun));
    if (parts == 1) return ReduceRun(block, 0, block.count, output);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      block_ = &block;
      parts_ = parts;
      pending_ = parts - 1;
      ++generation_;
    }
    start_.notify_all();
    bool anyFailed = ReduceRun(block, 0, block.count / parts, output);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [&] { return pending_ == 0; });
    }
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    for (std::size_t k = 1; k < parts; ++k) {
      output += texts_[k];
      texts_[k].clear();
      anyFailed |= failed_[k] != 0;
    }
    return anyFailed;
  }

private:
  static bool ReduceRun(const TParsedBlock& block, std::size_t begin, std::size_t end, std::string& output) {
    bool anyFailed = false;
    for (std::size_t k = begin; k < end; ++k) anyFailed |= !AppendSpotResult(block.spots[k], output);
    return anyFailed;
  }

  void Help(std::size_t k) {
    // The arithmetic mode is each thread's own.
    SetArithmeticMode();
    std::uint64_t seen = 0;
    for (;;) {
      std::size_t parts = 0;
      const TParsedBlock* block = nullptr;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        start_.wait(lock, [&] { return stop_ || generation_ != seen; });
        if (stop_) return;
        seen = generation_;
        parts = parts_;
        block = block_;
      }
      if (k < parts) {
        try {
          failed_[k] = ReduceRun(*block, block->count * k / parts, block->count * (k + 1) / parts, texts_[k]) ? 1 : 0;
        } catch (...) {
          std::lock_guard<std::mutex> lock(mutex_);
          if (!error_) error_ = std::current_exception();
        }
        {
          std::lock_guard<std::mutex> lock(mutex_);
          --pending_;
        }
        done_.notify_one();
      }
    }
  }

  const std::size_t helpers_;
  bool started_ = false;
  std::vector<std::thread> threads_;
  std::vector<std::string> texts_;  // each helper's run of answers
  std::vector<char> failed_;        // each helper's run had a failed line
  std::mutex mutex_;
  std::condition_variable start_, done_;
  std::uint64_t generation_ = 0;  // one more for each block handed out
  const TParsedBlock* block_ = nullptr;
  std::size_t parts_ = 0, pending_ = 0;
  bool stop_ = false;
  std::exception_ptr error_;
};

// The reading thread: blocks of what the input has ready, split into lines (a line may
// run on into later blocks, up to the record limit) and parsed, handed over in order.
void ReadAndParse(TInput& in, THandOver<TParsedBlock>& handOver) {
  // The arithmetic mode is the thread's own, and the numbers are read in it.
  SetArithmeticMode();
  std::vector<char> buffer(kBlockSize);
  // The start of a line whose end lies in a later block, unless it has grown too long,
  // when only its end is looked for.
  std::string partialLine;
  bool overlong = false;
  std::unique_ptr<TParsedBlock> block = handOver.TakeEmpty();
  if (!block) return;

  auto endLine = [&](std::string_view line) {
    if (overlong) {
      SetError(block->Next(), "the line is longer than 1 MiB");
    } else if (!IsBlankLine(line)) {
      ParseLine(line, block->Next());
    }
    partialLine.clear();
    overlong = false;
  };

  try {
    for (;;) {
      const std::size_t got = in.Read(buffer.data(), buffer.size());
      if (got == 0) break;
      std::string_view data(buffer.data(), got);
      // A line begun in an earlier block (or one grown too long) ends at the block's
      // first line end.
      if (!partialLine.empty() || overlong) {
        const std::size_t newline = data.find('\n');
        const std::string_view piece = data.substr(0, newline);
        // A CR at the end may be the first half of a CRLF line end, which the limit
        // does not count.
        const bool endsWithCr = piece.empty() ? !partialLine.empty() && partialLine.back() == '\r'
                                              : piece.back() == '\r';
        if (!overlong && partialLine.size() + piece.size() > kMaxRecordBytes + (endsWithCr ? 1 : 0)) {
          overlong = true;
          partialLine.clear();
        }
        if (newline == std::string_view::npos) {
          if (!overlong) partialLine.append(piece);
          continue;
        }
        if (overlong) {
          endLine(piece);
        } else {
          partialLine.append(piece);
          endLine(partialLine);
        }
        data.remove_prefix(newline + 1);
      }
      // The block's whole lines: each shorter than the block, so never too long.
      while (!data.empty()) {
        const std::size_t newline = data.find('\n');
        if (newline == std::string_view::npos) break;
        if (const std::string_view line = data.substr(0, newline); !IsBlankLine(line)) ParseLine(line, block->Next());
        data.remove_prefix(newline + 1);
      }
      // The start of a line that ends in a later block.
      partialLine.append(data);
      // What was read is answered at once, however little: a person typing sees it.
      if (block->count > 0) {
        handOver.Hand(std::move(block));
        // Less than a block was ready (a line typed, a pipe that has no more yet): its
        // answers are written before the input is asked for more, as a person typing
        // expects, and a failed write stops the reading there. A full block means
        // more is waiting, which is read and parsed while this one is reduced.
        if (got < buffer.size()) handOver.WaitUntilAllBack();
        block = handOver.TakeEmpty();
        if (!block) return;  // writing failed: nothing more is wanted
      }
    }
    // A last line without a newline is still a line; an empty one after the final
    // newline is not.
    if (!partialLine.empty() || overlong) endLine(partialLine);
  } catch (const EInputError& error) {
    // What was read before is answered; the line cut short by the failure is not.
    block->readError = "heliopos-cli: " + error.Message() + "\n";
  }
  block->last = true;
  handOver.Hand(std::move(block));
}

}  // namespace

int RunCompute(std::span<const std::string_view> fieldTexts, std::ostream& out, std::ostream& err) {
  if (fieldTexts.size() != kFieldCount) {
    err << "heliopos-cli: expected the six fields R L0 b0 P Vz Q\n";
    return kExitUsage;
  }
  try {
    const TResultTexts result = ComputeFromFields(fieldTexts[0], fieldTexts[1], fieldTexts[2],
                                                  fieldTexts[3], fieldTexts[4], fieldTexts[5]);
    out << result.textB << '\t' << result.textL << '\n';
    return 0;
  } catch (const Exception& error) {
    err << WithFullStop(error.Message()) << '\n';
    return 1;
  }
}

int RunBatch(TInput& in, std::ostream& out, std::ostream& err) {
  if (in.IsTerminal()) {
    err << "heliopos-cli: reading spots, one per line: R L0 b0 P Vz Q separated by tabs; "
           "Ctrl+D ends\n";
    err.flush();
  }

  // Reading and parsing on a thread of their own, beside the reduction and the writing
  // here; the blocks come over in input order, so the answers keep it.
  THandOver<TParsedBlock> handOver(kBlocksInFlight);
  std::exception_ptr readerFailed;
  std::thread reader([&] {
    try {
      ReadAndParse(in, handOver);
    } catch (...) {
      readerFailed = std::current_exception();
      auto last = std::make_unique<TParsedBlock>();
      last->last = true;
      handOver.Hand(std::move(last));
    }
  });

  // However this thread leaves, the reader is stopped and waited for first.
  struct TJoin {
    THandOver<TParsedBlock>& handOver;
    std::thread& reader;
    ~TJoin() {
      handOver.Stop();
      if (reader.joinable()) reader.join();
    }
  } join{handOver, reader};

  // The reduction on every core the reader and this thread leave free.
  const unsigned cores = std::thread::hardware_concurrency();
  TSpotReducers reducers(cores > 2 ? cores - 2 : 0);
  std::string output;
  output.reserve(2 * kBlockSize);
  bool anyFailed = false;
  std::string readError;
  bool written = true;
  for (;;) {
    std::unique_ptr<TParsedBlock> block = handOver.TakeFull();
    anyFailed |= reducers.Reduce(*block, output);
    const bool last = block->last;
    readError = block->readError;
    if (!HandOn(output, out)) {
      written = false;
      break;
    }
    if (last) break;
    block->count = 0;
    block->readError.clear();
    handOver.GiveBack(std::move(block));
  }
  // A failed write stops the reading at its next block.
  handOver.Stop();
  reader.join();
  if (readerFailed) std::rethrow_exception(readerFailed);
  if (!written) return kExitInputOutput;
  if (!readError.empty()) {
    err << readError;
    return kExitInputOutput;
  }
  return anyFailed ? kExitSomeFailed : kExitSuccess;
}

}  // namespace heliopos::cli
