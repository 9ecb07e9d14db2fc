#include "observing/day/DayTable.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "computation/NumberText.h"
#include "observing/sun/ObservationTime.h"
#include "observing/tables/DelimitedReader.h"
#include "observing/tables/SpotTable.h"
#include "observing/tables/TableDialect.h"

namespace heliopos {

namespace {

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool AllBlank(std::span<const std::string_view> fields) {
  for (std::string_view field : fields) {
    if (!TrimSpaces(field).empty()) return false;
  }
  return true;
}

std::string LineText(std::size_t line) { return "line " + std::to_string(line); }

// Collects the records of one text: the spot table's output row read back.
class TCollectingSink final : public TRecordSink {
public:
  void OnRecord(const TRecord& record) override {
    fields.assign(record.fields.begin(), record.fields.end());
  }
  std::vector<std::string> fields;
};

// The day's reader over the spot table's rows.
class TDayRowSink final : public TRecordSink {
public:
  TDayRowSink(TDayTable& table, TReduction reduction, char separator)
      : table_(table), reduction_(reduction), separator_(separator) {}

  void OnRecord(const TRecord& record) override {
    if (!spotTable_) {
      if (record.state != TRecordState::Complete) {
        throw EDayTableError("the header line cannot be read");
      }
      if (AllBlank(record.fields)) return;
      TakeHeader(record.fields);
      return;
    }
    switch (record.state) {
      case TRecordState::TooLong:
        Fail(record.line, LineText(record.line) + " is too long");
        return;
      case TRecordState::QuoteNotClosed:
        Fail(record.line, LineText(record.line) + " opens a quoted field that is never closed");
        return;
      case TRecordState::Complete:
        if (AllBlank(record.fields)) return;
        TakeRow(record.fields, record.line);
        return;
    }
  }

private:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

  void TakeHeader(std::span<const std::string_view> fields) {
    try {
      spotTable_ = std::make_unique<TSpotTable>(fields, separator_, reduction_);
    } catch (const ESpotTableError& error) {
      throw EDayTableError(error.Message());
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string_view name = TrimSpaces(fields[i]);
      if (name == "time") time_ = i;
      else if (name == "group") group_ = i;
      else if (name == "n") count_ = i;
      else if (name == "class") class_ = i;
      else if (name == "seeing") seeing_ = i;
      else if (name == "observer") observer_ = i;
      else if (name == "quality") quality_ = i;
      else if (name == "R") radius_ = i;
      else if (name == "Vz") distance_ = i;
      else if (name == "Q") angle_ = i;
      else if (name == "b0" || name == "B0") latitude_ = i;
      else if (name == "A") hasAreas_ = true;
    }
    if (time_ == kAbsent) {
      throw EDayTableError("the header has no 'time' column: the day's numbers are per observation");
    }
    table_.hasGroups = group_ != kAbsent;
  }

  static std::string_view Field(std::span<const std::string_view> fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string_view();
  }

  void Fail(std::size_t line, std::string message) {
    table_.errors.push_back({line, std::move(message)});
  }

  void TakeRow(std::span<const std::string_view> fields, std::size_t line) {
    TDaySpot spot{};
    spot.line = line;
    spot.time = std::string(TrimSpaces(Field(fields, time_)));
    spot.group = std::string(TrimSpaces(Field(fields, group_)));
    spot.className = std::string(TrimSpaces(Field(fields, class_)));
    spot.seeing = std::string(TrimSpaces(Field(fields, seeing_)));
    spot.observer = std::string(TrimSpaces(Field(fields, observer_)));
    spot.quality = std::string(TrimSpaces(Field(fields, quality_)));
    spot.count = 1;
    const std::string_view countText = TrimSpaces(Field(fields, count_));
    if (!countText.empty()) {
      long value = -1;
      const auto [end, code] =
          std::from_chars(countText.data(), countText.data() + countText.size(), value);
      if (code != std::errc() || end != countText.data() + countText.size() || value < 0 ||
          value > 100000) {
        Fail(line, LineText(line) + ": n " + QuotedExcerpt(countText) +
                       " is not a count of spots (a whole number from 0 to 100000)");
        return;
      }
      spot.count = value;
    }
    std::string timeWarning;
    try {
      spot.julianDay = ParseObservationTime(spot.time, &timeWarning).julianDay;
    } catch (const Exception& error) {
      Fail(line, LineText(line) + ": " + error.Message());
      return;
    }
    if (!timeWarning.empty()) table_.warnings.push_back({line, LineText(line) + ": " + timeWarning});

    if (spot.count == 0 && spot.group.empty()) {
      // An observation without spots: nothing to reduce.
      table_.spots.push_back(std::move(spot));
      return;
    }
    if (spot.group.empty() && table_.hasGroups) {
      Fail(line, LineText(line) + ": the spot has no group");
      return;
    }
    if (!spot.group.empty() && TrimSpaces(Field(fields, radius_)).empty() &&
        TrimSpaces(Field(fields, distance_)).empty() && TrimSpaces(Field(fields, angle_)).empty()) {
      // A count of the whole disc: the group and its spots without a place.
      spot.placed = false;
      spot.b = spot.l = spot.CMD = 0.0;
      table_.spots.push_back(std::move(spot));
      return;
    }

    if (const std::string refusal = OutOfRange(fields); !refusal.empty()) {
      Fail(line, LineText(line) + ": " + refusal);
      return;
    }

    std::string row;
    const bool good = spotTable_->AppendRow(fields, line, row);
    TDelimitedReader reader(separator_);
    TCollectingSink sink;
    reader.Feed(row, sink);
    reader.Finish(sink);
    // name time b l CMD [area area_msd] P B0 L0 error ...
    const std::size_t errorField = hasAreas_ ? 10 : 8;
    if (sink.fields.size() <= errorField) {
      Fail(line, LineText(line) + ": the row cannot be read");
      return;
    }
    if (!good) {
      // The spot table ends its messages with a full stop; these are ended by whoever
      // shows them.
      std::string message = sink.fields[errorField];
      if (message.ends_with('.')) message.pop_back();
      Fail(line, LineText(line) + ": " + message);
      return;
    }
    spot.name = std::string(TrimSpaces(sink.fields[0]));
    // The numbers as reduced, not the row's rounded texts: the groups average them.
    const TSpotTable::TReducedSpot& reduced = spotTable_->LastReduced();
    if (!std::isfinite(reduced.b) || !std::isfinite(reduced.l) || !std::isfinite(reduced.CMD)) {
      Fail(line, LineText(line) + ": the spot's position is no finite number");
      return;
    }
    spot.b = reduced.b;
    spot.l = reduced.l;
    spot.CMD = reduced.CMD;
    if (reduced.hasArea) {
      spot.area = reduced.area;
      spot.areaMsd = reduced.areaMsd;
    }
    table_.spots.push_back(std::move(spot));
  }

  // A value the reduction would take without a word but that no observation has: a
  // negative radius or distance (the spot mirrored through the centre), a b0 beyond the
  // pole. The calculator and the six-field form keep the computation as it is; a day's
  // row is an observation. Empty when the row's values can be; a text that is no number
  // is left to the spot table, which names it.
  std::string OutOfRange(std::span<const std::string_view> fields) const {
    const auto number = [&](std::size_t index) -> std::optional<double> {
      const std::string_view text = TrimSpaces(Field(fields, index));
      if (index == kAbsent || text.empty()) return std::nullopt;
      try {
        return TextToNumber(text);
      } catch (const Exception&) {
        return std::nullopt;
      }
    };
    const auto quoted = [&](std::size_t index) { return QuotedExcerpt(TrimSpaces(Field(fields, index))); };
    if (const auto R = number(radius_); R && *R < 0) return "R " + quoted(radius_) + " is negative: a disc's radius is 0 or more";
    if (const auto Vz = number(distance_); Vz && *Vz < 0) {
      return "Vz " + quoted(distance_) + " is negative: a distance from the centre is 0 or more";
    }
    if (const auto b0 = number(latitude_); b0 && std::abs(*b0) > 90) {
      return "b0 " + quoted(latitude_) + " lies beyond the poles: a latitude is from -90 to 90 degrees";
    }
    return {};
  }

  TDayTable& table_;
  TReduction reduction_;
  char separator_;
  std::unique_ptr<TSpotTable> spotTable_;
  std::size_t time_ = kAbsent, group_ = kAbsent, count_ = kAbsent, class_ = kAbsent,
              seeing_ = kAbsent, observer_ = kAbsent, quality_ = kAbsent, radius_ = kAbsent,
              distance_ = kAbsent, angle_ = kAbsent, latitude_ = kAbsent;
  bool hasAreas_ = false;
};

}  // namespace

TDayTable ReadDayTable(std::string_view text, TReduction reduction) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // The header line chooses the dialect: the first line with more than separators.
  std::size_t start = 0;
  std::string_view header;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t;,\r") != std::string_view::npos) {
      header = line;
      break;
    }
    start = end + 1;
  }
  if (header.empty()) {
    throw EDayTableError("the table is empty: the first line must name its columns");
  }
  TDayTable table;
  const char separator = SeparatorOfHeader(header);
  TDelimitedReader reader(separator);
  TDayRowSink sink(table, reduction, separator);
  reader.Feed(text, sink);
  reader.Finish(sink);
  table.tables = 1;
  for (TDaySpot& spot : table.spots) spot.grouped = table.hasGroups;
  return table;
}

void AppendDayTable(TDayTable& a, TDayTable&& b) {
  for (TDaySpot& spot : b.spots) {
    spot.table += a.tables;
    a.spots.push_back(std::move(spot));
  }
  a.tables += b.tables;
  for (TDayRowError& error : b.errors) a.errors.push_back(std::move(error));
  for (TDayRowError& warning : b.warnings) a.warnings.push_back(std::move(warning));
  a.hasGroups = a.hasGroups || b.hasGroups;
}

}  // namespace heliopos
