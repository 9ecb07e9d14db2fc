#include "observing/day/McIntoshClass.h"

#include <cmath>
#include <numbers>

#include "computation/NumberText.h"
#include "observing/tables/FixedText.h"

namespace heliopos {

namespace {

bool OneOf(char ch, std::string_view set) { return set.find(ch) != std::string_view::npos; }

}  // namespace

bool IsMcIntoshClass(std::string_view text) {
  if (text.size() != 3) return false;
  const char z = text[0], p = text[1], c = text[2];
  constexpr std::string_view kPenumbrae = "rsahk";
  switch (z) {
    case 'A': return p == 'x' && c == 'x';
    case 'B': return p == 'x' && OneOf(c, "oi");
    case 'C': return OneOf(p, kPenumbrae) && OneOf(c, "oi");
    case 'D':
    case 'E':
    case 'F': return OneOf(p, kPenumbrae) && OneOf(c, "oic") && !(p == 'r' && c == 'c');
    case 'H': return OneOf(p, kPenumbrae) && c == 'x';
    default: return false;
  }
}

std::string McIntoshClassCase(std::string_view text) {
  std::string result(text);
  if (result.size() != 3) return result;
  auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; };
  auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
  result[0] = upper(result[0]);
  result[1] = lower(result[1]);
  result[2] = lower(result[2]);
  return result;
}

double LargePenumbraArea() {
  return (1.0 - std::cos(1.25 * std::numbers::pi / 180.0)) * 1e6;
}

std::string CheckMcIntoshClass(std::string_view className, double longitudeExtent,
                               long spots, double largestSpotArea) {
  std::string check;
  auto add = [&](const std::string& text) {
    if (!check.empty()) check += "; ";
    check += text;
  };
  if (!IsMcIntoshClass(className)) return check;
  const char z = className[0], p = className[1];
  const std::string extent = NumberToFixedText(longitudeExtent, 1);
  if (z == 'D' && longitudeExtent > 10.0) {
    add("D needs an extent of at most 10 deg, the group spans " + extent);
  } else if (z == 'E' && !(longitudeExtent > 10.0 && longitudeExtent <= 15.0)) {
    add("E needs an extent of more than 10 and at most 15 deg, the group spans " + extent);
  } else if (z == 'F' && !(longitudeExtent > 15.0)) {
    add("F needs an extent of more than 15 deg, the group spans " + extent);
  }
  if ((p == 'h' || p == 'k') && largestSpotArea >= 0.0 &&
      largestSpotArea < LargePenumbraArea()) {
    add(std::string(1, p) + " needs a penumbra more than 2.5 deg north-south, the largest "
        "spot covers " + NumberToFixedText(largestSpotArea, 0) + " MSH (a round one needs " +
        NumberToFixedText(LargePenumbraArea(), 0) + ")");
  }
  if (OneOf(z, "BCDEF") && spots < 2) {
    add(std::string(1, z) + " is a bipolar class, the group has one spot");
  }
  return check;
}

}  // namespace heliopos
