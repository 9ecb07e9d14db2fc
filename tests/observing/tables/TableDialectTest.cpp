// A table's separator from its header line, and fields written so that they read back.

#include <gtest/gtest.h>

#include <string>

#include "observing/tables/TableDialect.h"

namespace heliopos {
namespace {

TEST(TableDialectTest, HeaderLineChoosesTheSeparator) {
  struct TCase {
    const char* what;
    const char* header;
    char separator;
  };
  const TCase cases[] = {
      {"a tab wins over semicolons and commas", "R\tVz;mm\tQ,deg", '\t'},
      {"a semicolon wins over commas", "R;Vz, mm;Q", ';'},
      {"commas alone: comma-separated values", "R,Vz,Q", ','},
      {"a quoted name holding a comma still counts", "\"R, mm\",Vz,Q", ','},
      {"a single name: semicolons", "R", ';'},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SeparatorOfHeader(c.header), c.separator);
  }
}

TEST(TableDialectTest, FieldsAreQuotedOnlyWhereNeeded) {
  struct TCase {
    const char* what;
    const char* value;
    char separator;
    const char* written;
  };
  const TCase cases[] = {
      {"plain text as it is", "9.82", ',', "9.82"},
      {"a decimal comma in a comma-separated table", "9,82", ',', "\"9,82\""},
      {"a decimal comma in a semicolon table needs nothing", "9,82", ';', "9,82"},
      {"a semicolon of a message in a semicolon table", "limb; --exact", ';', "\"limb; --exact\""},
      {"quotes are doubled", "5\" spot", '\t', "\"5\"\" spot\""},
      {"line breaks", "a\r\nb", '\t', "\"a\r\nb\""},
      {"spaces around need nothing", " a ", ',', " a "},
      {"the empty field", "", ',', ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out = "x";
    AppendTableField(out, c.value, c.separator);
    EXPECT_EQ(out, std::string("x") + c.written);
  }
}

}  // namespace
}  // namespace heliopos
