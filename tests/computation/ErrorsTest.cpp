// The computation's own errors: what they say and where they sit among the system's errors.

#include "computation/Errors.h"

#include <gtest/gtest.h>

namespace heliopos {
namespace {

TEST(ConvertErrorMessage, IsAnErrorOfTheSystemButNotArithmetic)
{
  const EConvertError error("x");
  const Exception& asBase = error;
  EXPECT_EQ(asBase.Message(), "'x' is not a valid number");
  EXPECT_EQ(dynamic_cast<const EMathError*>(&asBase), nullptr);
}

}  // namespace
}  // namespace heliopos
