#include "measure/core/image/DecodeBudget.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>

#include "measure/core/image/FileAccess.h"
#include "measure/core/image/ImageDimensions.h"
#include "measure/core/image/ImageLoadError.h"

namespace heliopos::measure {

namespace {

constexpr std::uint64_t kMiB = 1ull << 20;

struct TBudget {
  std::mutex lock;
  std::condition_variable released;
  std::uint64_t total = 0;  // 0: not yet known
  std::uint64_t held = 0;
  // The decodes under way by the order they began: the oldest never waits, so that one
  // always ends and gives its bytes back to those queued behind it.
  std::uint64_t nextTicket = 0;
  std::set<std::uint64_t> active;
};

TBudget& Budget() {
  static TBudget budget;
  return budget;
}

std::uint64_t MachineBudget() {
  const std::uint64_t physical = PhysicalMemoryBytes();
  if (physical == 0) return 1024 * kMiB;
  return std::clamp<std::uint64_t>(physical / 4, 512 * kMiB, 1536 * kMiB);
}

// The budget's total, with its lock held.
std::uint64_t TotalOf(TBudget& budget) {
  if (budget.total == 0) budget.total = MachineBudget();
  return budget.total;
}

}  // namespace

std::uint64_t DecodeBudgetBytes() {
  TBudget& budget = Budget();
  std::lock_guard<std::mutex> guard(budget.lock);
  return TotalOf(budget);
}

void SetDecodeBudgetBytes(std::uint64_t bytes) {
  TBudget& budget = Budget();
  std::lock_guard<std::mutex> guard(budget.lock);
  budget.total = bytes;
  budget.released.notify_all();
}

TDecodeReservation::TDecodeReservation(const std::string& fileName, std::uint64_t bytes, std::uint64_t limit)
    : fileName_(fileName), limit_(limit) {
  TBudget& budget = Budget();
  std::unique_lock<std::mutex> guard(budget.lock);
  const std::uint64_t total = TotalOf(budget);
  const std::uint64_t most = std::min(limit_, total);
  if (bytes > most) {
    throw EImageLoadError(fileName_, "the image takes " + MegabytesText(bytes) + " to decode, more than the " +
                                         MegabytesText(most) + " this program decodes images in");
  }
  budget.released.wait(guard, [&] { return budget.held + bytes <= TotalOf(budget) || budget.held == 0; });
  budget.held += bytes;
  bytes_ = bytes;
  ticket_ = budget.nextTicket++;
  budget.active.insert(ticket_);
}

TDecodeReservation::~TDecodeReservation() {
  ShrinkTo(0);
  TBudget& budget = Budget();
  std::lock_guard<std::mutex> guard(budget.lock);
  budget.active.erase(ticket_);
  budget.released.notify_all();
}

std::uint64_t TDecodeReservation::Available() const {
  TBudget& budget = Budget();
  std::lock_guard<std::mutex> guard(budget.lock);
  const std::uint64_t most = std::min(limit_, TotalOf(budget));
  return most > bytes_ ? most - bytes_ : 0;
}

void TDecodeReservation::Grow(std::uint64_t more, const char* what) {
  TBudget& budget = Budget();
  std::unique_lock<std::mutex> guard(budget.lock);
  const std::uint64_t total = TotalOf(budget);
  const std::uint64_t most = std::min(limit_, total);
  if (more > most || bytes_ + more > most) {
    throw EImageLoadError(fileName_, "the image takes " + MegabytesText(bytes_ + more) + " to decode (" +
                                         std::string(what) + " " + MegabytesText(more) + "), more than the " +
                                         MegabytesText(most) + " this program decodes images in");
  }
  // The rest of the budget is held by other images: wait for them, unless this decode
  // began before every other one still under way (then the others may be waiting for it).
  budget.released.wait(guard, [&] {
    return budget.held + more <= TotalOf(budget) || *budget.active.begin() == ticket_;
  });
  budget.held += more;
  bytes_ += more;
}

void TDecodeReservation::ShrinkTo(std::uint64_t bytes) {
  if (bytes >= bytes_) return;
  TBudget& budget = Budget();
  std::lock_guard<std::mutex> guard(budget.lock);
  budget.held -= bytes_ - bytes;
  bytes_ = bytes;
  budget.released.notify_all();
}

}  // namespace heliopos::measure
