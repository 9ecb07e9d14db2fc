#pragma once
// What the computation's tests share: the program's arithmetic mode for every test, and
// a scope that sets the result separator and puts the previous one back.

#include <gtest/gtest.h>

#include "computation/ArithmeticMode.h"
#include "computation/FormatSettings.h"

namespace heliopos::testing_support {

// Every test runs in the mode the program runs in.
class ArithmeticModeEnvironment : public ::testing::Environment {
public:
  void SetUp() override { SetArithmeticMode(); }
};

// Registered once per test program that includes this header.
[[maybe_unused]] inline ::testing::Environment* const kArithmeticMode =
    ::testing::AddGlobalTestEnvironment(new ArithmeticModeEnvironment);

// Sets the result separator for one scope and puts the previous one back, whatever
// the test does in between.
class DecimalSeparatorScope {
public:
  explicit DecimalSeparatorScope(char separator) : saved_(DecimalSeparator()) {
    SetDecimalSeparator(separator);
  }
  ~DecimalSeparatorScope() { SetDecimalSeparator(saved_); }
  DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
  DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

private:
  char saved_;
};

}  // namespace heliopos::testing_support
