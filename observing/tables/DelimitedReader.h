#pragma once
// Records of a delimited table (tab-, semicolon- or comma-separated) read as the bytes
// arrive, in bounded memory, with the quoting spreadsheets write (RFC 4180).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace heliopos {

// The longest record (or line) the command-line tools keep: a longer one is reported
// and skipped, so that a file without line ends cannot fill the memory.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;  // 1 MiB

enum class TRecordState {
  Complete,        // the fields as read
  TooLong,         // more than the reader's limit of bytes: no fields are kept
  QuoteNotClosed,  // the input ended inside a quoted field, which runs to the end
};

struct TRecord {
  std::span<const std::string_view> fields;  // the field texts, quotes removed; valid only
                                             // during OnRecord
  std::size_t line;                          // the input line the record starts on, from 1
  TRecordState state;
};

class TRecordSink {
public:
  virtual void OnRecord(const TRecord& record) = 0;

protected:
  ~TRecordSink() = default;
};

// Splits a byte stream into records of fields.
//
// Notes:
// 1. A record ends at a line feed outside quotes; a carriage return just before it (CRLF)
//    or just before the end of the input is dropped. Every other byte is part of a field.
// 2. A field that starts with a double quote (after any spaces, which are then dropped)
//    is quoted: up to the closing quote, the separator and line ends are text and ""
//    is one quote. Text after the closing quote is kept as it stands ("ab"c reads abc).
//    A quote inside an unquoted field is an ordinary character.
// 3. An empty line is a record of one empty field. The empty piece after the last line
//    feed is no record.
// 4. A record longer than maxRecordBytes (its bytes before the line end, a CRLF's CR not
//    counted) is handed on
//    as TooLong, with no fields, once its end is reached; reading goes on after it. The
//    reader never holds more than maxRecordBytes of field text.
// 5. The records do not depend on how the input is cut into pieces for Feed.
class TDelimitedReader {
public:
  explicit TDelimitedReader(char separator, std::size_t maxRecordBytes = kMaxRecordBytes);

  // Reads the bytes and hands each record they complete to sink, in order.
  void Feed(std::string_view bytes, TRecordSink& sink);

  // The end of the input: hands on the last record when it has no line end.
  void Finish(TRecordSink& sink);

  char Separator() const { return separator_; }

  // The field text held for the record being read: at most maxRecordBytes.
  std::size_t BufferedBytes() const { return text_.size(); }

private:
  enum TState { kFieldStart, kUnquoted, kQuoted, kQuoteInQuoted };

  void Take(char ch, TRecordSink& sink);
  void Count();
  void Append(char ch);
  void EndField();
  void EndRecord(TRecordSink& sink, TRecordState state);

  char separator_;
  std::size_t maxRecordBytes_;
  TState state_ = kFieldStart;
  bool pendingCr_ = false;  // a CR outside quotes, dropped if a line feed follows
  bool tooLong_ = false;
  std::size_t recordBytes_ = 0;
  std::size_t linesEnded_ = 0;
  std::size_t recordLine_ = 1;
  std::size_t fieldStart_ = 0;  // where the current field's text begins in text_
  std::string text_;            // the field texts of the record, one after another
  std::vector<std::size_t> fieldEnds_;
  std::vector<std::string_view> fields_;
};

}  // namespace heliopos
