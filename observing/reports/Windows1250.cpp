#include "observing/reports/Windows1250.h"

#include <algorithm>
#include <array>
#include <optional>

#include "observing/Utf8Character.h"

namespace heliopos {

namespace {

// The characters of the bytes 0x80-0xFF, 0 where the code page defines none (Microsoft's
// table of code page 1250, as published with the Unicode Consortium's mappings).
constexpr char16_t kHighHalf[128] = {
    0x20AC, 0, 0x201A, 0, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

struct TCharacterByte {
  char16_t character;
  unsigned char byte;
};

// The same table by character, for writing.
const std::array<TCharacterByte, 123>& ByCharacter() {
  static const std::array<TCharacterByte, 123> kTable = [] {
    std::array<TCharacterByte, 123> table{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < 128; ++i) {
      if (kHighHalf[i] != 0) table[n++] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    }
    std::sort(table.begin(), table.end(),
              [](const TCharacterByte& a, const TCharacterByte& b) { return a.character < b.character; });
    return table;
  }();
  return kTable;
}

std::optional<unsigned char> ByteOf(char32_t code) {
  if (code < 0x80) return static_cast<unsigned char>(code);
  const auto& table = ByCharacter();
  const auto found = std::lower_bound(table.begin(), table.end(), code,
                                      [](const TCharacterByte& entry, char32_t c) { return entry.character < c; });
  if (found == table.end() || found->character != code) return std::nullopt;
  return found->byte;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Hex(unsigned long value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

}  // namespace

std::string ToWindows1250(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const TUtf8Character decoded = Utf8CharacterAt(utf8, i);
    const std::optional<unsigned char> byte = decoded.code ? ByteOf(*decoded.code) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
    i += decoded.length;
  }
  return out;
}

std::vector<std::string> CharactersOutsideWindows1250(std::string_view utf8) {
  std::vector<std::string> lacking;
  const auto add = [&lacking](std::string name) {
    if (std::find(lacking.begin(), lacking.end(), name) == lacking.end()) lacking.push_back(std::move(name));
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const TUtf8Character decoded = Utf8CharacterAt(utf8, i);
    if (!decoded.code) {
      add("a byte 0x" + Hex(static_cast<unsigned char>(utf8[i]), 2) + " that is no UTF-8");
    } else if (!ByteOf(*decoded.code)) {
      add("'" + std::string(utf8.substr(i, decoded.length)) + "' (U+" +
          Hex(*decoded.code, *decoded.code > 0xFFFF ? 5 : 4) + ")");
    }
    i += decoded.length;
  }
  return lacking;
}

std::string FromWindows1250(std::string_view bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out += ch;
      continue;
    }
    const char16_t code = kHighHalf[byte - 0x80];
    AppendUtf8(out, code != 0 ? code : U'?');
  }
  return out;
}

}  // namespace heliopos
