// A byte-at-a-time state machine: a record's bytes may arrive in any number of pieces,
// so nothing may depend on seeing a whole line at once.

#include "observing/tables/DelimitedReader.h"

namespace heliopos {

TDelimitedReader::TDelimitedReader(char separator, std::size_t maxRecordBytes)
    : separator_(separator), maxRecordBytes_(maxRecordBytes) {}

void TDelimitedReader::Feed(std::string_view bytes, TRecordSink& sink) {
  for (char ch : bytes) Take(ch, sink);
}

void TDelimitedReader::Finish(TRecordSink& sink) {
  pendingCr_ = false;  // a CR at the very end is the end of a CRLF-less last line
  if (recordBytes_ == 0) return;
  EndRecord(sink, state_ == kQuoted ? TRecordState::QuoteNotClosed : TRecordState::Complete);
}

void TDelimitedReader::Append(char ch) {
  if (!tooLong_) text_ += ch;
}

void TDelimitedReader::EndField() {
  if (!tooLong_) fieldEnds_.push_back(text_.size());
  fieldStart_ = text_.size();
  state_ = kFieldStart;
}

void TDelimitedReader::EndRecord(TRecordSink& sink, TRecordState state) {
  EndField();
  fields_.clear();
  if (tooLong_) {
    state = TRecordState::TooLong;
  } else {
    std::size_t start = 0;
    for (std::size_t end : fieldEnds_) {
      fields_.emplace_back(text_.data() + start, end - start);
      start = end;
    }
  }
  sink.OnRecord(TRecord{fields_, recordLine_, state});

  text_.clear();
  fieldEnds_.clear();
  fields_.clear();
  fieldStart_ = 0;
  tooLong_ = false;
  recordBytes_ = 0;
  recordLine_ = linesEnded_ + 1;
}

void TDelimitedReader::Count() {
  if (++recordBytes_ > maxRecordBytes_ && !tooLong_) {
    // From here on only the quoting is followed, to find where the record ends.
    tooLong_ = true;
    text_.clear();
    fieldEnds_.clear();
    fieldStart_ = 0;
  }
}

void TDelimitedReader::Take(char ch, TRecordSink& sink) {
  if (pendingCr_) {
    pendingCr_ = false;
    if (ch == '\n') {
      ++linesEnded_;
      EndRecord(sink, TRecordState::Complete);
      return;
    }
    // A lone CR is text: taken as any other character would be in this state.
    Count();
    if (state_ == kFieldStart || state_ == kQuoteInQuoted) state_ = kUnquoted;
    Append('\r');
  }

  if (state_ != kQuoted) {
    if (ch == '\n') {
      ++linesEnded_;
      EndRecord(sink, TRecordState::Complete);
      return;
    }
    // Part of the line end when a line feed follows: not counted, not kept, until then.
    if (ch == '\r') {
      pendingCr_ = true;
      return;
    }
  }

  Count();
  if (ch == '\n') ++linesEnded_;  // inside quotes: part of the field, but still a line

  switch (state_) {
    case kFieldStart:
      if (ch == '"') {
        // Spaces before the opening quote are not part of a quoted field.
        if (!tooLong_) text_.resize(fieldStart_);
        state_ = kQuoted;
      } else if (ch == separator_) {
        EndField();
      } else {
        Append(ch);
        if (ch != ' ') state_ = kUnquoted;
      }
      break;
    case kUnquoted:
      if (ch == separator_) {
        EndField();
      } else {
        Append(ch);
      }
      break;
    case kQuoted:
      if (ch == '"') {
        state_ = kQuoteInQuoted;
      } else {
        Append(ch);
      }
      break;
    case kQuoteInQuoted:
      if (ch == '"') {
        Append('"');  // "" inside quotes is one quote
        state_ = kQuoted;
      } else if (ch == separator_) {
        EndField();
      } else {
        Append(ch);
        state_ = kUnquoted;
      }
      break;
  }
}

}  // namespace heliopos
