#include "observing/reports/ObserverProfile.h"

#include <charconv>
#include <cstdlib>

#include "computation/NumberText.h"

namespace heliopos {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

double ReadProfileNumber(std::string_view key, std::string_view value) {
  try {
    return TextToNumber(value);
  } catch (const Exception&) {
    throw EProfileError("'" + std::string(key) + "': " + QuotedExcerpt(value) +
                        " is not a number");
  }
}

// "1 LUMA Ada Lumen": the number, the code, and the rest as the name.
TStationObserver ReadStationObserver(std::string_view value) {
  TStationObserver observer;
  const std::size_t numberEnd = value.find_first_of(" \t");
  const std::string_view number = value.substr(0, numberEnd);
  const auto [end, code] =
      std::from_chars(number.data(), number.data() + number.size(), observer.number);
  if (code != std::errc() || end != number.data() + number.size() || observer.number < 1) {
    throw EProfileError("'observer': " + QuotedExcerpt(value) +
                        " does not start with the observer's number (1, 2, ...)");
  }
  std::string_view rest =
      numberEnd == std::string_view::npos ? std::string_view() : Trim(value.substr(numberEnd));
  const std::size_t codeEnd = rest.find_first_of(" \t");
  observer.code = std::string(rest.substr(0, codeEnd));
  if (observer.code.empty()) {
    throw EProfileError("'observer': " + QuotedExcerpt(value) +
                        " gives no code after the number");
  }
  if (codeEnd != std::string_view::npos) observer.name = std::string(Trim(rest.substr(codeEnd)));
  return observer;
}

std::string ShortestText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The shortest form of any double is at most 24 characters.
  if (result.ec != std::errc()) return "NAN";
  return std::string(buffer, result.ptr);
}

// The name of the first control character in the text (C0, DEL, or C1 as UTF-8), empty
// when it has none.
std::string ControlCharacterIn(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\r') return "a carriage return (CR)";
    if (byte == '\n') return "a line feed (LF)";
    if (byte == '\t') return "a tab";
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const unsigned code = c1 ? static_cast<unsigned char>(text[i + 1]) : byte;
      return std::string("the control character U+00") + kHex[code >> 4] + kHex[code & 0xF];
    }
  }
  return {};
}

}  // namespace

std::string ObserverCodeProblem(std::string_view code) {
  const auto isLetterOrDigit = [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
  };
  bool good = !code.empty() && code.size() <= kLongestObserverCode && isLetterOrDigit(code.front()) &&
              isLetterOrDigit(code.back());
  for (char ch : code) good = good && (isLetterOrDigit(ch) || ch == '-' || ch == '_' || ch == '.');
  if (good) return {};
  // The code itself is shown only when it cannot break the message's own line.
  const std::string shown =
      ControlCharacterIn(code).empty() ? QuotedExcerpt(code) + " is not an observer code"
                                       : "an observer code holds " + ControlCharacterIn(code) + ": it is not a code";
  return shown + ": a code is 1 to " + std::to_string(kLongestObserverCode) +
         " ASCII letters and digits, with '-', '_' or '.' between them";
}

std::string PersonalFactorProblem(double k) {
  if (k > 0.0 && k <= kLargestPersonalFactor) return {};
  return ShortestText(k) + " is not a personal reduction factor, which is more than 0 and at most 10";
}

void SetProfileValue(TObserverProfile& profile, std::string_view key, std::string_view value) {
  key = Trim(key);
  value = Trim(value);
  // Every value ends up on a report's line: a control character would break or shift it.
  // (The texts are not repeated in the message, where the same character would break it.)
  if (const std::string control = ControlCharacterIn(key); !control.empty()) {
    throw EProfileError("a setting's name holds " + control);
  }
  if (const std::string control = ControlCharacterIn(value); !control.empty()) {
    throw EProfileError("'" + std::string(key) + "': the value holds " + control +
                        ", which no report's line can carry");
  }
  if (key == "name") profile.name = std::string(value);
  else if (key == "code") profile.code = std::string(value);
  else if (key == "address") profile.address.emplace_back(value);
  else if (key.starts_with("station.") && key.size() > 8) {
    const std::string network(key.substr(8));
    for (TStationNumber& station : profile.stations) {
      if (station.network == network) {
        station.number = std::string(value);
        return;
      }
    }
    profile.stations.push_back({network, std::string(value)});
  } else if (key == "aperture") profile.apertureMm = ReadProfileNumber(key, value);
  else if (key == "focal_length") profile.focalLengthMm = ReadProfileNumber(key, value);
  else if (key == "filter") profile.filter = std::string(value);
  else if (key == "method") {
    if (value == "projection") profile.method = TObservingMethod::Projection;
    else if (value == "direct") profile.method = TObservingMethod::Direct;
    else throw EProfileError("'method': " + QuotedExcerpt(value) + " is neither projection nor direct");
  } else if (key == "k") {
    const double k = ReadProfileNumber(key, value);
    if (const std::string problem = PersonalFactorProblem(k); !problem.empty()) {
      throw EProfileError("'k': " + problem);
    }
    profile.k = k;
  } else if (key == "site") {
    try {
      profile.site = SiteFromText(value);
    } catch (const ESiteError& error) {
      throw EProfileError("'site': " + error.Message());
    }
  } else if (key == "observer") {
    TStationObserver observer = ReadStationObserver(value);
    for (const TStationObserver& other : profile.observers) {
      if (other.number == observer.number || other.code == observer.code) {
        throw EProfileError("'observer': number " + std::to_string(observer.number) + " or code '" +
                            observer.code + "' is in the list twice");
      }
    }
    profile.observers.push_back(std::move(observer));
  } else {
    throw EProfileError(QuotedExcerpt(key) + " is not a setting of the observer's profile");
  }
}

TObserverProfile ReadObserverProfile(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  TObserverProfile profile;
  std::vector<std::string> seen;
  std::size_t lineNumber = 0, start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (equals == std::string_view::npos) {
      throw EProfileError(where + QuotedExcerpt(line) + " is not 'key = value'");
    }
    const std::string key(Trim(line.substr(0, equals)));
    if (key != "address" && key != "observer") {
      for (const std::string& other : seen) {
        if (other == key) throw EProfileError(where + "'" + key + "' is given twice");
      }
      seen.push_back(key);
    }
    try {
      SetProfileValue(profile, key, line.substr(equals + 1));
    } catch (const EProfileError& error) {
      throw EProfileError(where + error.Message());
    }
  }
  return profile;
}

std::string ObserverProfileText(const TObserverProfile& profile) {
  std::string out = "# heliopos: the observer's profile\n";
  auto line = [&out](std::string_view key, std::string_view value) {
    if (!value.empty()) out += std::string(key) + " = " + std::string(value) + '\n';
  };
  line("name", profile.name);
  line("code", profile.code);
  for (const std::string& address : profile.address) line("address", address);
  for (const TStationNumber& station : profile.stations) line("station." + station.network, station.number);
  if (profile.apertureMm) line("aperture", ShortestText(*profile.apertureMm));
  if (profile.focalLengthMm) line("focal_length", ShortestText(*profile.focalLengthMm));
  line("filter", profile.filter);
  if (profile.method != TObservingMethod::Unknown) {
    line("method", profile.method == TObservingMethod::Projection ? "projection" : "direct");
  }
  if (profile.k) line("k", ShortestText(*profile.k));
  if (profile.site) {
    line("site", ShortestText(profile.site->latitude) + "," + ShortestText(profile.site->longitude) + "," +
                     ShortestText(profile.site->height));
  }
  for (const TStationObserver& observer : profile.observers) {
    std::string value = std::to_string(observer.number) + ' ' + observer.code;
    if (!observer.name.empty()) value += ' ' + observer.name;
    line("observer", value);
  }
  return out;
}

std::string StationNumber(const TObserverProfile& profile, std::string_view network) {
  for (const TStationNumber& station : profile.stations) {
    if (station.network == network) return station.number;
  }
  return {};
}

std::optional<TStationObserver> ObserverOfDay(const TObserverProfile& profile,
                                              std::string_view dayCode) {
  const std::string_view code = dayCode.empty() ? std::string_view(profile.code) : dayCode;
  for (const TStationObserver& observer : profile.observers) {
    if (!code.empty() && observer.code == code) return observer;
  }
  return std::nullopt;
}

std::string InstrumentText(const TObserverProfile& profile) {
  std::string out;
  auto add = [&out](const std::string& part) {
    if (part.empty()) return;
    if (!out.empty()) out += ", ";
    out += part;
  };
  if (profile.apertureMm || profile.focalLengthMm) {
    add((profile.apertureMm ? ShortestText(*profile.apertureMm) : std::string("?")) + '/' +
        (profile.focalLengthMm ? ShortestText(*profile.focalLengthMm) : std::string("?")) + " mm");
  }
  if (profile.method == TObservingMethod::Projection) add("projection");
  if (profile.method == TObservingMethod::Direct) add("direct");
  add(profile.filter);
  return out;
}

#ifdef _WIN32
namespace {

// UTF-8 of the environment's UTF-16 (a lone surrogate, which no folder name holds, as
// U+FFFD): the folder names the user's own name, in any script.
std::string Utf8FromWide(const wchar_t* text) {
  std::string out;
  for (const wchar_t* p = text; *p != L'\0'; ++p) {
    char32_t c = static_cast<char16_t>(*p);
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(p[1]) - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace
#endif

std::string DefaultProfilePath() {
#ifdef _WIN32
  // The wide environment: the narrow one is in the ANSI code page, which turns a user
  // name's letters outside it (Jiří under a Western code page) into question marks.
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || *appData == L'\0') return {};
  return Utf8FromWide(appData) + "\\heliopos\\observer.ini";
#else
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    return std::string(config) + "/heliopos/observer.ini";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return std::string(home) + "/.config/heliopos/observer.ini";
#endif
}

}  // namespace heliopos
