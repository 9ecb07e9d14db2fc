// The light an image was taken in, from its header's cards: which channels the spot
// search reads, and the name a refusal gives the others.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observing/disc/ImageChannel.h"

namespace heliopos {
namespace {

struct TChannelCase {
  const char* what;
  std::vector<THeaderCard> cards;
  TLightKind kind;
  const char* name;      // ChannelName
  const char* evidence;  // what in the header said it
};

void PrintTo(const TChannelCase& c, std::ostream* out) { *out << c.what; }

class ImageChannelTest : public ::testing::TestWithParam<TChannelCase> {};

TEST_P(ImageChannelTest, HeaderNamesTheChannel) {
  const TChannelCase& c = GetParam();
  const TImageChannel channel = ImageChannelOf(c.cards);
  EXPECT_EQ(channel.kind, c.kind);
  EXPECT_EQ(ChannelName(channel), c.name);
  EXPECT_EQ(channel.evidence, c.evidence);
  const bool spots = c.kind == TLightKind::WhiteLight || c.kind == TLightKind::Continuum;
  EXPECT_EQ(SpotsCanBeFound(channel), spots);
  EXPECT_EQ(SpotSearchRefusal(channel).empty(), spots);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ImageChannelTest,
    ::testing::Values(
        TChannelCase{"no_header_is_white_light", {}, TLightKind::WhiteLight, "white light", ""},
        TChannelCase{"camera_header_without_light_is_white_light",
                     {{"INSTRUME", "'ZWO ASI178MM'"}, {"EXPTIME", "0.001"}}, TLightKind::WhiteLight, "white light",
                     ""},
        TChannelCase{"aia_193_angstrom",
                     {{"TELESCOP", "'SDO/AIA'"}, {"INSTRUME", "'AIA_2'"}, {"WAVELNTH", "193"},
                      {"WAVEUNIT", "'angstrom'"}, {"WAVE_STR", "'193_THIN'"}},
                     TLightKind::Euv, "EUV 193 \xC3\x85", "WAVELNTH = 193, WAVEUNIT = angstrom"},
        TChannelCase{"aia_4500_is_continuum", {{"WAVELNTH", "4500"}, {"WAVEUNIT", "'angstrom'"}},
                     TLightKind::Continuum, "continuum 4500 \xC3\x85", "WAVELNTH = 4500, WAVEUNIT = angstrom"},
        TChannelCase{"aia_1600_is_ultraviolet", {{"WAVE_STR", "'1600'"}}, TLightKind::Ultraviolet,
                     "ultraviolet 1600 \xC3\x85", "WAVE_STR = 1600"},
        TChannelCase{"eit_without_unit", {{"TELESCOP", "'SOHO'"}, {"INSTRUME", "'EIT'"}, {"WAVELNTH", "195"}},
                     TLightKind::Euv, "EUV 195 \xC3\x85", "WAVELNTH = 195"},
        TChannelCase{"eit_without_wavelength", {{"INSTRUME", "'EIT'"}}, TLightKind::Euv, "EUV", "INSTRUME = EIT"},
        TChannelCase{"halpha_in_nanometres", {{"WAVELNTH", "656.28"}, {"WAVEUNIT", "'nm'"}}, TLightKind::HAlpha,
                     "H\xCE\xB1 6562.8 \xC3\x85", "WAVELNTH = 656.28, WAVEUNIT = nm"},
        TChannelCase{"halpha_by_filter_name", {{"FILTER", "'H-alpha'"}}, TLightKind::HAlpha, "H\xCE\xB1",
                     "FILTER = H-alpha"},
        TChannelCase{"ca_ii_k", {{"WAVELNTH", "3933.7"}, {"WAVEUNIT", "'Angstrom'"}}, TLightKind::CaIIK,
                     "Ca II K 3933.7 \xC3\x85", "WAVELNTH = 3933.7, WAVEUNIT = Angstrom"},
        TChannelCase{"ca_ii_k_by_wave_str", {{"WAVE_STR", "'Ca II K'"}}, TLightKind::CaIIK, "Ca II K",
                     "WAVE_STR = Ca II K"},
        TChannelCase{"hmi_continuum_wins_over_the_line",
                     {{"TELESCOP", "'SDO/HMI'"}, {"WAVELNTH", "6173.0"}, {"WAVEUNIT", "''"},
                      {"CONTENT", "'CONTINUUM INTENSITY'"}},
                     TLightKind::Continuum, "continuum", "CONTENT = CONTINUUM INTENSITY"},
        TChannelCase{"hmi_magnetogram",
                     {{"TELESCOP", "'SDO/HMI'"}, {"WAVELNTH", "6173.0"}, {"CONTENT", "'MAGNETOGRAM'"},
                      {"BUNIT", "'Gauss'"}},
                     TLightKind::Magnetogram, "a magnetogram", "CONTENT = MAGNETOGRAM"},
        TChannelCase{"magnetogram_by_its_unit", {{"BUNIT", "'Mx/cm^2'"}, {"WAVELNTH", "6768"}},
                     TLightKind::Magnetogram, "a magnetogram", "BUNIT = Mx/cm^2"},
        TChannelCase{"dopplergram", {{"CONTENT", "'DOPPLERGRAM'"}}, TLightKind::Dopplergram, "a Dopplergram",
                     "CONTENT = DOPPLERGRAM"},
        TChannelCase{"dopplergram_by_its_unit", {{"BUNIT", "'m/s'"}}, TLightKind::Dopplergram, "a Dopplergram",
                     "BUNIT = m/s"},
        TChannelCase{"helioviewer_measurement_magnetogram", {{"HV_MEASUREMENT", "'magnetogram'"}},
                     TLightKind::Magnetogram, "a magnetogram", "HV_MEASUREMENT = magnetogram"},
        TChannelCase{"helioviewer_measurement_171", {{"HV_MEASUREMENT", "171"}}, TLightKind::Euv,
                     "EUV 171 \xC3\x85", "HV_MEASUREMENT = 171"},
        TChannelCase{"rhessi_energy", {{"TELESCOP", "'RHESSI'"}, {"ENERGY_L", "12.0"}}, TLightKind::XRay, "X-ray",
                     "ENERGY_L = 12.0 keV"},
        TChannelCase{"helium_10830", {{"WAVELNTH", "1.083"}, {"WAVEUNIT", "'um'"}}, TLightKind::OtherLine,
                     "a chromospheric line 10830 \xC3\x85", "WAVELNTH = 1.083, WAVEUNIT = um"},
        TChannelCase{"unknown_unit_says_nothing", {{"WAVELNTH", "540"}, {"WAVEUNIT", "'furlong'"}},
                     TLightKind::WhiteLight, "white light", ""}));

TEST(ImageChannel, RefusalNamesTheChannelAndTheInstrument) {
  const std::vector<THeaderCard> cards{{"TELESCOP", "'SDO/AIA'"}, {"INSTRUME", "'AIA_2'"}, {"WAVELNTH", "193"},
                                       {"WAVEUNIT", "'angstrom'"}};
  EXPECT_EQ(SpotSearchRefusal(ImageChannelOf(cards)),
            "spots are found on white-light and continuum images only, and this is EUV 193 \xC3\x85 "
            "(WAVELNTH = 193, WAVEUNIT = angstrom; SDO/AIA)");
}

TEST(ImageChannel, OverrideTakesWhiteLightAndContinuumOnly) {
  EXPECT_EQ(ChannelOverride("white-light"), TLightKind::WhiteLight);
  EXPECT_EQ(ChannelOverride("White Light"), TLightKind::WhiteLight);
  EXPECT_EQ(ChannelOverride("continuum"), TLightKind::Continuum);
  EXPECT_EQ(ChannelOverride("euv"), std::nullopt);
  EXPECT_EQ(ChannelOverride(""), std::nullopt);
}

}  // namespace
}  // namespace heliopos
