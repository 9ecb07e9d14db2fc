#include "observing/disc/ImageChannel.h"

#include <array>
#include <charconv>
#include <cmath>

namespace heliopos {

namespace {

// The text of a card: a string's text, else the value as it stands (a number); empty when
// the header lacks the keyword.
std::string CardText(std::span<const THeaderCard> cards, std::string_view keyword) {
  for (const THeaderCard& card : cards) {
    if (SameHeaderKeyword(card.keyword, keyword)) return HeaderStringValue(card.value).value_or(card.value);
  }
  return {};
}

// Upper case with blanks, hyphens, underscores and dots left out: "Ca II K" -> "CAIIK",
// "H-alpha" -> "HALPHA", "Mx/cm^2" -> "MX/CM^2".
std::string Folded(std::string_view text) {
  std::string folded;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '_' || c == '.') continue;
    folded += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return folded;
}

bool Has(const std::string& folded, std::string_view part) { return folded.find(part) != std::string::npos; }

// The number a text begins with ("193_THIN" -> 193, "6173.3" -> 6173.3), if any.
std::optional<double> LeadingNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data() || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

// Ångströms in one WAVEUNIT; nullopt for a unit this does not know. No unit: angstrom,
// as SDO, SOHO and the ground's solar headers write WAVELNTH.
std::optional<double> AngstromsPer(std::string_view unit) {
  const std::string u = Folded(unit);
  if (u.empty() || u == "A" || u == "ANGSTROM" || u == "ANGSTROMS" || u == "\xC3\x85") return 1.0;
  if (u == "NM" || u == "NANOMETER" || u == "NANOMETRE") return 10.0;
  if (u == "UM" || u == "MICRON" || u == "MICRONS" || u == "\xC2\xB5M" || u == "\xCE\xBCM") return 1e4;
  if (u == "MM") return 1e7;
  if (u == "CM") return 1e8;
  if (u == "M") return 1e10;
  return std::nullopt;
}

// A wavelength as the messages write it: "193 Å", "6562.8 Å" (to 0.1 Å).
std::string AngstromText(double angstroms) {
  const double rounded = std::round(angstroms * 10.0) / 10.0;
  std::array<char, 32> text{};
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), rounded);
  return std::string(text.data(), error == std::errc() ? end : text.data()) + " \xC3\x85";
}

struct TLine {
  double angstroms;
  TLightKind kind;
};
// The chromospheric lines an observer images the Sun in; a filter within 3 Å of one
// shows the chromosphere, where the spot search would take plage and filaments for spots.
constexpr std::array<TLine, 7> kLines{{{3933.7, TLightKind::CaIIK},
                                       {3968.5, TLightKind::CaIIH},
                                       {4861.3, TLightKind::OtherLine},
                                       {5875.6, TLightKind::OtherLine},
                                       {6562.8, TLightKind::HAlpha},
                                       {8542.1, TLightKind::OtherLine},
                                       {10830.3, TLightKind::OtherLine}}};

TLightKind KindOfWavelength(double angstroms) {
  if (angstroms < 50) return TLightKind::XRay;
  if (angstroms < 1200) return TLightKind::Euv;
  if (angstroms < 3500) return TLightKind::Ultraviolet;
  for (const TLine& line : kLines) {
    if (std::abs(angstroms - line.angstroms) <= 3.0) return line.kind;
  }
  return TLightKind::Continuum;
}

// The product a CONTENT or HV_MEASUREMENT names, if any.
std::optional<TLightKind> KindOfProduct(const std::string& folded) {
  if (Has(folded, "MAGNET")) return TLightKind::Magnetogram;
  if (Has(folded, "DOPPLER") || Has(folded, "VELOCITY")) return TLightKind::Dopplergram;
  if (Has(folded, "CONTINUUM")) return TLightKind::Continuum;
  if (Has(folded, "WHITELIGHT")) return TLightKind::WhiteLight;
  return std::nullopt;
}

// A line a WAVE_STR, FILTER or HV_MEASUREMENT names in words, if any.
std::optional<TLightKind> KindOfLineName(const std::string& folded) {
  if (Has(folded, "HALPHA") || Has(folded, "H\xCE\xB1") || folded == "HA") return TLightKind::HAlpha;
  if (Has(folded, "CAIIK") || Has(folded, "CAK") || Has(folded, "CALCIUMK")) return TLightKind::CaIIK;
  if (Has(folded, "CAIIH") || Has(folded, "CALCIUMH")) return TLightKind::CaIIH;
  if (folded.starts_with("HEI") || Has(folded, "HBETA")) return TLightKind::OtherLine;
  return std::nullopt;
}

// A BUNIT of a magnetic field or of a velocity.
std::optional<TLightKind> KindOfUnit(const std::string& folded) {
  for (const char* field : {"G", "GAUSS", "MX/CM^2", "MX/CM2", "MXCM^2", "MXCM2", "T", "TESLA"}) {
    if (folded == field) return TLightKind::Magnetogram;
  }
  for (const char* velocity : {"M/S", "MS1", "MS^1", "KM/S", "KMS1", "CM/S", "CMS1"}) {
    if (folded == velocity) return TLightKind::Dopplergram;
  }
  return std::nullopt;
}

// An instrument that images only the corona, by a word of TELESCOP, INSTRUME or DETECTOR.
std::optional<TLightKind> KindOfInstrument(const std::string& names) {
  std::string word;
  const auto judge = [](const std::string& w) -> std::optional<TLightKind> {
    for (const char* euv : {"EIT", "EUVI", "SWAP", "SUVI", "EUI", "FSI", "HRIEUV"}) {
      if (w == euv) return TLightKind::Euv;
    }
    for (const char* xray : {"XRT", "SXT", "RHESSI", "HESSI", "STIX"}) {
      if (w == xray) return TLightKind::XRay;
    }
    return std::nullopt;
  };
  for (char c : names + " ") {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (letter) {
      word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      continue;
    }
    if (const auto kind = judge(word)) return kind;
    word.clear();
  }
  return std::nullopt;
}

std::string Evidence(std::string_view keyword, const std::string& text) {
  return std::string(keyword) + " = " + text;
}

// "SDO/AIA" from TELESCOP 'SDO/AIA' and INSTRUME 'AIA_3'; "SOHO EIT" from 'SOHO', 'EIT'.
std::string InstrumentOf(std::span<const THeaderCard> cards) {
  std::string telescope = CardText(cards, "TELESCOP"), instrument = CardText(cards, "INSTRUME");
  const std::string stem = instrument.substr(0, instrument.find('_'));
  if (telescope.empty()) return instrument;
  if (stem.empty() || Has(Folded(telescope), Folded(stem))) return telescope;
  return telescope + " " + instrument;
}

}  // namespace

TImageChannel ImageChannelOf(std::span<const THeaderCard> cards) {
  TImageChannel channel;
  channel.instrument = InstrumentOf(cards);
  const auto decided = [&](TLightKind kind, std::string evidence, std::optional<double> angstroms = std::nullopt) {
    channel.kind = kind;
    channel.evidence = std::move(evidence);
    if (angstroms) channel.wavelength = AngstromText(*angstroms);
    return channel;
  };

  // The product: what a magnetogram or Dopplergram says it is, whatever its wavelength.
  const std::string content = CardText(cards, "CONTENT");
  const std::string measurement = CardText(cards, "HV_MEASUREMENT");
  for (const auto& [keyword, text] : {std::pair{"CONTENT", content}, std::pair{"HV_MEASUREMENT", measurement}}) {
    if (const auto kind = KindOfProduct(Folded(text))) return decided(*kind, Evidence(keyword, text));
  }
  const std::string unit = CardText(cards, "BUNIT");
  if (const auto kind = KindOfUnit(Folded(unit))) return decided(*kind, Evidence("BUNIT", unit));

  // The wavelength.
  const std::string wavelength = CardText(cards, "WAVELNTH");
  const std::string waveUnit = CardText(cards, "WAVEUNIT");
  if (const auto value = LeadingNumber(wavelength)) {
    if (const auto per = AngstromsPer(waveUnit)) {
      const double angstroms = *value * *per;
      return decided(KindOfWavelength(angstroms),
                     Evidence("WAVELNTH", wavelength) + (waveUnit.empty() ? "" : ", " + Evidence("WAVEUNIT", waveUnit)),
                     angstroms);
    }
  }
  for (const char* keyword : {"WAVE_STR", "FILTER", "HV_MEASUREMENT"}) {
    const std::string text = CardText(cards, keyword);
    if (const auto kind = KindOfLineName(Folded(text))) return decided(*kind, Evidence(keyword, text));
  }
  for (const auto& [keyword, text] : {std::pair{"WAVE_STR", CardText(cards, "WAVE_STR")}, std::pair{"HV_MEASUREMENT", measurement}}) {
    if (const auto angstroms = LeadingNumber(text)) {
      return decided(KindOfWavelength(*angstroms), Evidence(keyword, text), *angstroms);
    }
  }

  // X-rays counted in energy, and the instruments that see only the corona.
  for (const char* keyword : {"ENERGY_L", "ENERGY_H"}) {
    const std::string energy = CardText(cards, keyword);
    if (!energy.empty()) return decided(TLightKind::XRay, Evidence(keyword, energy + " keV"));
  }
  for (const char* keyword : {"INSTRUME", "DETECTOR", "TELESCOP"}) {
    const std::string names = CardText(cards, keyword);
    if (const auto kind = KindOfInstrument(names)) return decided(*kind, Evidence(keyword, names));
  }
  return channel;  // nothing said: white light
}

bool SpotsCanBeFound(const TImageChannel& channel) {
  return channel.kind == TLightKind::WhiteLight || channel.kind == TLightKind::Continuum;
}

std::string ChannelName(const TImageChannel& channel) {
  const std::string at = channel.wavelength.empty() ? "" : " " + channel.wavelength;
  switch (channel.kind) {
    case TLightKind::WhiteLight: return "white light";
    case TLightKind::Continuum: return "continuum" + at;
    case TLightKind::Euv: return "EUV" + at;
    case TLightKind::Ultraviolet: return "ultraviolet" + at;
    case TLightKind::XRay: return "X-ray" + at;
    case TLightKind::HAlpha: return "H\xCE\xB1" + at;
    case TLightKind::CaIIK: return "Ca II K" + at;
    case TLightKind::CaIIH: return "Ca II H" + at;
    case TLightKind::OtherLine: return "a chromospheric line" + at;
    case TLightKind::Magnetogram: return "a magnetogram";
    case TLightKind::Dopplergram: return "a Dopplergram";
  }
  return {};
}

std::string SpotSearchRefusal(const TImageChannel& channel) {
  if (SpotsCanBeFound(channel)) return {};
  std::string why = channel.evidence;
  if (!channel.instrument.empty()) why += (why.empty() ? "" : "; ") + channel.instrument;
  return "spots are found on white-light and continuum images only, and this is " + ChannelName(channel) +
         (why.empty() ? "" : " (" + why + ")");
}

std::optional<TLightKind> ChannelOverride(std::string_view name) {
  const std::string folded = Folded(name);
  if (folded == "WHITELIGHT") return TLightKind::WhiteLight;
  if (folded == "CONTINUUM") return TLightKind::Continuum;
  return std::nullopt;
}

}  // namespace heliopos
