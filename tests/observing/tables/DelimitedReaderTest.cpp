// Records of delimited tables: quoting as spreadsheets write it, line ends, the bound on
// a record's length, and independence from how the bytes arrive.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "observing/tables/DelimitedReader.h"

namespace heliopos {
namespace {

// Holds each field as a string, so all the records of a read can be compared with the expected
// list by the defaulted equality.
struct TReadRecord {
  std::vector<std::string> fields;
  // This is the line on which the record starts. A field with quoted line breaks keeps its record
  // on the first line, and the next record counts the lines it used.
  std::size_t line;
  TRecordState state;
  bool operator==(const TReadRecord&) const = default;
};

// gtest uses this to print a record in a failure message, with the state printed as its number.
void PrintTo(const TReadRecord& record, std::ostream* os) {
  *os << "{line " << record.line << ", state " << static_cast<int>(record.state) << ":";
  for (const std::string& field : record.fields) *os << " [" << field << "]";
  *os << "}";
}

// Keeps every record it is given, in the order delivered.
struct TCollector final : TRecordSink {
  std::vector<TReadRecord> records;
  void OnRecord(const TRecord& record) override {
    records.push_back({{record.fields.begin(), record.fields.end()}, record.line, record.state});
  }
};

// Feeds the input in pieces of pieceSize bytes, the last possibly shorter, then calls Finish once.
// That way a record without a final line end is still delivered.
std::vector<TReadRecord> ReadInPieces(std::string_view input, char separator,
                                      std::size_t pieceSize, std::size_t limit = kMaxRecordBytes) {
  TDelimitedReader reader(separator, limit);
  TCollector collector;
  for (std::size_t at = 0; at < input.size(); at += pieceSize) {
    reader.Feed(input.substr(at, pieceSize), collector);
  }
  reader.Finish(collector);
  return collector.records;
}

constexpr TRecordState kComplete = TRecordState::Complete;

struct TCase {
  const char* what;
  std::string_view input;
  char separator;
  std::vector<TReadRecord> expected;
};

TEST(DelimitedReaderTest, ReadsFieldsAsSpreadsheetsWriteThem) {
  using namespace std::string_view_literals;
  const TCase cases[] = {
      {"plain fields, last line without a line end", "a,b\nc,d", ',',
       {{{"a", "b"}, 1, kComplete}, {{"c", "d"}, 2, kComplete}}},
      {"the separator, a line break and a doubled quote inside quotes",
       "\"1,5\",\"say \"\"hi\"\"\",\"two\nlines\"\nnext\n", ',',
       {{{"1,5", "say \"hi\"", "two\nlines"}, 1, kComplete}, {{"next"}, 3, kComplete}}},
      {"spaces before an opening quote are dropped, after the closing one kept",
       "  \"a\"  ;  b  \n", ';', {{{"a  ", "  b  "}, 1, kComplete}}},
      {"a quote inside an unquoted field is a character", "5\" spot;x\n", ';',
       {{{"5\" spot", "x"}, 1, kComplete}}},
      {"text after a closing quote is kept", "\"ab\"c;d\n", ';', {{{"abc", "d"}, 1, kComplete}}},
      {"CRLF line ends; a CR at the very end; a lone CR is text", "a\r\nb\rc\r\nd\r", '\t',
       {{{"a"}, 1, kComplete}, {{"b\rc"}, 2, kComplete}, {{"d"}, 3, kComplete}}},
      {"CRLF inside quotes is kept", "\"a\r\nb\"\r\n", ',', {{{"a\r\nb"}, 1, kComplete}}},
      {"empty lines and empty fields", "\n;\n\"\"\n", ';',
       {{{""}, 1, kComplete}, {{"", ""}, 2, kComplete}, {{""}, 3, kComplete}}},
      {"no record after the final line end, none for no input", "", ',', {}},
      {"a quote never closed runs to the end", "a,\"b\nc", ',',
       {{{"a", "b\nc"}, 1, TRecordState::QuoteNotClosed}}},
      {"NUL bytes are ordinary", "a\0b\tc\n"sv, '\t', {{{std::string("a\0b", 3), "c"}, 1, kComplete}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Pieces of 1 and 2 bytes split quotes, doubled quotes and CR LF pairs across Feed calls,
    // while 1000 gives the whole input at once. The records must be the same for all three.
    for (std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
      SCOPED_TRACE(pieceSize);
      EXPECT_EQ(ReadInPieces(c.input, c.separator, pieceSize), c.expected);
    }
  }
}

// With a limit of 8 bytes, a record over the limit arrives with state TooLong and no fields. It
// keeps its starting line, and reading goes on at the next record.
TEST(DelimitedReaderTest, ARecordOverTheLimitIsHandedOnWithoutItsFields) {
  const TCase cases[] = {
      {"exactly the limit is kept, a CRLF's CR not counted", "abcdefgh\r\n", ',',
       {{{"abcdefgh"}, 1, kComplete}}},
      {"one byte more is too long, and the next line is read", "abcdefghi\nx\n", ',',
       {{{}, 1, TRecordState::TooLong}, {{"x"}, 2, kComplete}}},
      {"a long quoted field ends where its quotes end", "\"a\nb\nc,d,e,f\"\nx", ',',
       {{{}, 1, TRecordState::TooLong}, {{"x"}, 4, kComplete}}},
      {"too long at the end of the input", "x\n0123456789", ',',
       {{{"x"}, 1, kComplete}, {{}, 2, TRecordState::TooLong}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t pieceSize : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
      SCOPED_TRACE(pieceSize);
      EXPECT_EQ(ReadInPieces(c.input, c.separator, pieceSize, 8), c.expected);
    }
  }

  // A quote never closed: the rest of the input is one record, held to the limit.
  TDelimitedReader reader(',', 8);
  TCollector collector;
  reader.Feed("\"", collector);
  for (int i = 0; i < 100; ++i) {
    reader.Feed("0123456789,\n", collector);
    EXPECT_LE(reader.BufferedBytes(), 8u);
  }
  EXPECT_TRUE(collector.records.empty());
}

}  // namespace
}  // namespace heliopos
