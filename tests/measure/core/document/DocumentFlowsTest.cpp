// The document's flows, each against a script of the window's answers: what is asked, in
// which order, in whose words, and what the document holds after. Both windows run these
// flows, so a scenario here is one both windows go through.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>

#include "measure/core/document/Document.h"
#include "measure/core/file/SessionFile.h"
#include "tests/support/WholeFiles.h"

namespace heliopos::measure {
namespace {

namespace fs = std::filesystem;

class TMemoryPreferences : public TPreferences {
public:
  explicit TMemoryPreferences(std::map<std::string, std::string>* store) : store_(store) {}
  std::optional<std::string> Read(const std::string& key) const override {
    const auto found = store_->find(key);
    return found == store_->end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void Write(const std::string& key, const std::string& value) override { (*store_)[key] = value; }
  void Remove(const std::string& key) override { store_->erase(key); }

private:
  std::map<std::string, std::string>* store_;
};

// One step of a script: the ask expected (its kind, a part of its English, a file it
// names) and the window's reply to it.
struct TStep {
  TAskKind kind;
  std::string says;  // a part of the ask's English, or empty
  std::string file;  // the ask's file (a name relative to the test's folder), or empty
  TReply reply;
};

// A flow's scenario: the document made ready, the flow, the steps, the result and what
// the document holds after.
struct TFlowCase {
  const char* name;
  std::function<void(TDocument&, const fs::path&)> prepare;
  std::function<TFlow(TDocument&, const fs::path&)> flow;
  std::vector<TStep> steps;
  bool result;
  std::function<void(const TDocument&, const fs::path&)> check;
};

std::ostream& operator<<(std::ostream& out, const TFlowCase& c) { return out << c.name; }

TReply Ok(std::string text = {}) { return {TAnswer::Ok, std::move(text), {}}; }
TReply Answer(TAnswer answer) { return {answer, {}, {}}; }
TReply Read(TImageFacts facts = {}) { return {TAnswer::Ok, {}, std::move(facts)}; }

TImageFacts CameraPhotograph() {
  TImageFacts facts;
  facts.time = "2026-12-16 11:05:30";
  facts.timeNeedsUtcOffset = true;
  return facts;
}

constexpr const char* kTime = "2013-04-01 08:15";

// A measurement of scans/drawing.png with one spot, and its time unless without.
void MeasuredAt(TDocument& document, const fs::path& folder, const char* time) {
  TSessionState state;
  state.measurement.imageFile = (folder / "scans" / "drawing.png").string();
  state.measurement.limbPoints = {{0, 100}, {100, 0}, {200, 100}, {100, 200}};
  state.measurement.timeText = time;
  document.Session().Reset(std::move(state));
  document.Session().AddSpot({120, 90});
}
void Measured(TDocument& document, const fs::path& folder) { MeasuredAt(document, folder, kTime); }

// The same, saved as drawing.tsv, then the document made anew.
void SavedBeside(TDocument& document, const fs::path& folder) {
  Measured(document, folder);
  SaveSession((folder / "drawing.tsv").string(), document.Session().State(), document.Session().Solution());
  document.Session().Reset({});
}

std::string In(const fs::path& folder, const std::string& name) {
  if (name == ".") return folder.string();
  return name.empty() ? name : (folder / name).string();
}

class DocumentFlows : public ::testing::TestWithParam<TFlowCase> {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("heliopos-document-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder / "scans");
    testing_support::WriteWholeFile(folder / "scans" / "drawing.png", "read by the window");
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
  std::map<std::string, std::string> preferences;
};

TEST_P(DocumentFlows, AskInOrderAndLeaveTheDocumentAsAnswered) {
  const TFlowCase& c = GetParam();
  TDocument document(std::make_unique<TMemoryPreferences>(&preferences));
  document.SetDecimalSeparator(',');
  if (c.prepare) c.prepare(document, folder);
  std::size_t next = 0;
  const bool result = Converse(c.flow(document, folder), [&](const TAsk& ask) {
    if (next >= c.steps.size()) {
      ADD_FAILURE() << "asked beyond the script: " << EnglishText(ask.text);
      return Answer(TAnswer::Cancel);
    }
    const TStep& step = c.steps[next++];
    EXPECT_EQ(ask.kind, step.kind) << "step " << next << ": " << EnglishText(ask.text);
    if (!step.says.empty()) {
      EXPECT_NE(EnglishText(ask.text).find(step.says), std::string::npos) << "step " << next << ": " << EnglishText(ask.text);
      for (const TShownText& part : ask.text) {
        if (part.english != "%1") {
          EXPECT_EQ(part.context, kDocumentContext);
        }
      }
    }
    if (!step.file.empty()) {
      EXPECT_EQ(ask.file, In(folder, step.file)) << "step " << next;
    }
    TReply reply = step.reply;
    if (reply.answer == TAnswer::Ok && !reply.text.empty() && reply.text.front() == '@') reply.text = In(folder, reply.text.substr(1));
    return reply;
  });
  EXPECT_EQ(next, c.steps.size()) << "the flow ended before its script";
  EXPECT_EQ(result, c.result);
  if (c.check) c.check(document, folder);
}

const auto kSave = [](TDocument& d, const fs::path&) { return SaveMeasurement(d, false); };
const auto kKeep = [](TDocument& d, const fs::path&) { return KeepUnsavedWork(d); };
const auto kOpenSaved = [](TDocument& d, const fs::path& f) { return OpenFile(d, (f / "drawing.tsv").string()); };
const auto kOpenCamera = [](TDocument& d, const fs::path& f) { return OpenFile(d, (f / "camera.jpg").string()); };

INSTANTIATE_TEST_SUITE_P(
    Flows, DocumentFlows,
    ::testing::Values(
        TFlowCase{"SaveAsksTheNameOnceThenSavesBesideTheImage", Measured, kSave,
                  {{TAskKind::ChooseToSave, "", "scans/drawing.tsv", Ok("@drawing.tsv")},
                   {TAskKind::Status, "Saved ", "", {}}},
                  true,
                  [](const TDocument& d, const fs::path& f) {
                    EXPECT_EQ(d.TableFile(), (f / "drawing.tsv").string());
                    EXPECT_FALSE(d.Session().Modified());
                    EXPECT_TRUE(fs::exists(f / "drawing.measure.json"));
                  }},
        TFlowCase{"SaveWithoutAValidTimeWarnsThatTheTableWillNotReduce",
                  [](TDocument& d, const fs::path& f) { MeasuredAt(d, f, "1.4.2013 25:00"); }, kSave,
                  {{TAskKind::ChooseToSave, "", "", Ok("@drawing.tsv")},
                   {TAskKind::Status, "Saved ", "", {}},
                   {TAskKind::Message, "will not reduce until the time is corrected", "", {}}},
                  true, nullptr},
        TFlowCase{"SaveCancelledInItsDialogSavesNothing", Measured, kSave,
                  {{TAskKind::ChooseToSave, "", "", Answer(TAnswer::Cancel)}}, false,
                  [](const TDocument& d, const fs::path& f) {
                    EXPECT_TRUE(d.Session().Modified());
                    EXPECT_FALSE(fs::exists(f / "drawing.tsv"));
                  }},
        TFlowCase{"SaveIntoAFolderThatIsNotThereSaysWhy", Measured, kSave,
                  {{TAskKind::ChooseToSave, "", "", Ok("@no/such/folder/drawing.tsv")}, {TAskKind::Message, "", "", {}}},
                  false, [](const TDocument& d, const fs::path&) { EXPECT_TRUE(d.TableFile().empty()); }},
        TFlowCase{"SavedWorkIsGivenUpWithoutAQuestion", nullptr, kKeep, {}, true, nullptr},
        TFlowCase{"DiscardCancelledKeepsTheWork", Measured, kKeep,
                  {{TAskKind::Question, "Save the changes to the measurement first?", "", Answer(TAnswer::Cancel)}},
                  false, [](const TDocument& d, const fs::path&) { EXPECT_TRUE(d.Session().Modified()); }},
        TFlowCase{"DiscardGivesTheWorkUp", Measured, kKeep,
                  {{TAskKind::Question, "first?", "", Answer(TAnswer::Discard)}}, true, nullptr},
        TFlowCase{"DiscardAnsweredSaveSavesFirst", Measured, kKeep,
                  {{TAskKind::Question, "first?", "", Answer(TAnswer::Save)},
                   {TAskKind::ChooseToSave, "", "", Ok("@drawing.tsv")},
                   {TAskKind::Status, "Saved ", "", {}}},
                  true, [](const TDocument& d, const fs::path&) { EXPECT_FALSE(d.Session().Modified()); }},
        TFlowCase{"DiscardAnsweredSaveButTheSaveCancelledKeepsTheWork", Measured, kKeep,
                  {{TAskKind::Question, "first?", "", Answer(TAnswer::Save)},
                   {TAskKind::ChooseToSave, "", "", Answer(TAnswer::Cancel)}},
                  false, nullptr},
        TFlowCase{"OpenASavedMeasurementWithItsImage", SavedBeside, kOpenSaved,
                  {{TAskKind::ReadImage, "", "scans/drawing.png", Read()},
                   {TAskKind::TakeImage, "", "scans/drawing.png", {}},
                   {TAskKind::ShowImage, "", "", {}}},
                  true,
                  [](const TDocument& d, const fs::path& f) {
                    EXPECT_EQ(d.Session().Measurement().spots.size(), 1u);
                    EXPECT_EQ(d.TableFile(), (f / "drawing.tsv").string());
                    EXPECT_TRUE(d.Image().has_value());
                    EXPECT_FALSE(d.Session().Modified());
                  }},
        TFlowCase{"AnImageThatCannotBeReadLeavesTheDocumentAsItWas", SavedBeside, kOpenSaved,
                  {{TAskKind::ReadImage, "", "", {TAnswer::Failed, "the file is not an image", {}}},
                   {TAskKind::Message, "the file is not an image", "", {}}},
                  false, [](const TDocument& d, const fs::path&) { EXPECT_TRUE(d.TableFile().empty()); }},
        TFlowCase{"AMissingImageOpensWithoutItWhenSoAnswered",
                  [](TDocument& d, const fs::path& f) {
                    SavedBeside(d, f);
                    fs::remove(f / "scans" / "drawing.png");
                  },
                  kOpenSaved,
                  {{TAskKind::Question, "was not found", "", Answer(TAnswer::OpenWithout)},
                   {TAskKind::TakeImage, "", "", {}},
                   {TAskKind::ShowImage, "", "", {}}},
                  true,
                  [](const TDocument& d, const fs::path&) {
                    EXPECT_FALSE(d.Image().has_value());
                    EXPECT_EQ(d.Session().Measurement().spots.size(), 1u);
                    EXPECT_FALSE(d.Session().Modified());
                  }},
        TFlowCase{"AMissingImageLocatedIsAnEditSavedWithTheNextSave",
                  [](TDocument& d, const fs::path& f) {
                    SavedBeside(d, f);
                    fs::rename(f / "scans" / "drawing.png", f / "found.png");
                  },
                  kOpenSaved,
                  {{TAskKind::Question, "Locate the image?", "", Answer(TAnswer::Locate)},
                   {TAskKind::ChooseToOpen, "", ".", Ok("@found.png")},
                   {TAskKind::ReadImage, "", "found.png", Read()},
                   {TAskKind::TakeImage, "", "found.png", {}},
                   {TAskKind::ShowImage, "", "", {}}},
                  true,
                  [](const TDocument& d, const fs::path& f) {
                    EXPECT_EQ(d.Session().Measurement().imageFile, (f / "found.png").string());
                    EXPECT_TRUE(d.Session().Modified());
                  }},
        TFlowCase{"NoaaRegionsThatCannotBeReadAgainAreSaidInTheDocumentsWords",
                  [](TDocument& d, const fs::path& f) {
                    Measured(d, f);
                    TSessionState state = d.Session().State();
                    state.measurement.regionFile = (f / "gone-SRS.txt").string();
                    SaveSession((f / "drawing.tsv").string(), state);
                  },
                  kOpenSaved,
                  {{TAskKind::ReadImage, "", "", Read()},
                   {TAskKind::TakeImage, "", "", {}},
                   {TAskKind::ShowImage, "", "", {}},
                   {TAskKind::Message, "The NOAA regions could not be read again", "", {}}},
                  true, nullptr},
        TFlowCase{"ACameraClockOffsetTypedWithADecimalCommaIsTakenOffTheTime", nullptr, kOpenCamera,
                  {{TAskKind::ReadImage, "", "camera.jpg", Read(CameraPhotograph())},
                   {TAskKind::CameraOffset, "has no time zone", "", Ok("1,5")},
                   {TAskKind::TakeImage, "", "", {}},
                   {TAskKind::ShowImage, "", "", {}}},
                  true,
                  [](const TDocument& d, const fs::path&) {
                    EXPECT_EQ(d.Session().Measurement().timeText, "2026-12-16 09:35:30");
                  }},
        TFlowCase{"ACameraClockOffsetBeyond14HoursIsAskedAgain", nullptr, kOpenCamera,
                  {{TAskKind::ReadImage, "", "", Read(CameraPhotograph())},
                   {TAskKind::CameraOffset, "", "", Ok("15")},
                   {TAskKind::Message, "Type the hours from -14 to 14", "", {}},
                   {TAskKind::CameraOffset, "", "", Ok("-14")},
                   {TAskKind::TakeImage, "", "", {}},
                   {TAskKind::ShowImage, "", "", {}}},
                  true,
                  [](const TDocument& d, const fs::path&) {
                    EXPECT_EQ(d.Session().Measurement().timeText, "2026-12-17 01:05:30");
                  }},
        TFlowCase{"AnImagesUnreadableTimeIsSaidAfterItOpens", nullptr, kOpenCamera,
                  {{TAskKind::ReadImage, "", "",
                    Read(TImageFacts{"", false, "the header's time could not be read", {}, {}})},
                   {TAskKind::TakeImage, "", "", {}},
                   {TAskKind::ShowImage, "", "", {}},
                   {TAskKind::Message, "could not be read: type the time of the observation", "", {}}},
                  true, nullptr},
        TFlowCase{"NoaaRegionsOpenFromTheFolderUsedLastAndAreSaid",
                  [](TDocument& d, const fs::path& f) {
                    Measured(d, f);
                    d.Preferences().Write("RegionFolder", HELIOPOS_TEST_DATA_DIR "/srs");  // the Windows key before
                  },
                  [](TDocument& d, const fs::path&) { return OpenRegions(d); },
                  {{TAskKind::ChooseToOpen, "", HELIOPOS_TEST_DATA_DIR "/srs", Ok(HELIOPOS_TEST_DATA_DIR "/srs/20150101SRS.txt")},
                   {TAskKind::Message, "", "", {}},  // the file is of another day than the image's
                   {TAskKind::Status, "NOAA regions of 2015-01-01: ", "", {}}},
                  true,
                  [](const TDocument& d, const fs::path&) {
                    EXPECT_FALSE(d.Session().Measurement().regions.empty());
                    EXPECT_EQ(d.Session().Measurement().regionFile, HELIOPOS_TEST_DATA_DIR "/srs/20150101SRS.txt");
                  }},
        TFlowCase{"AFileThatIsNoRegionSummaryChangesNothing", Measured,
                  [](TDocument& d, const fs::path& f) { return OpenRegionsFrom(d, (f / "scans" / "drawing.png").string()); },
                  {{TAskKind::Message, "", "", {}}}, false,
                  [](const TDocument& d, const fs::path&) { EXPECT_TRUE(d.Session().Measurement().regionFile.empty()); }},
        TFlowCase{"NewMeasurementAsksFirstThenMeasuresTheSameImageAfresh", Measured,
                  [](TDocument& d, const fs::path&) { return NewMeasurement(d); },
                  {{TAskKind::Question, "first?", "", Answer(TAnswer::Discard)}}, true,
                  [](const TDocument& d, const fs::path& f) {
                    EXPECT_TRUE(d.Session().Measurement().spots.empty());
                    EXPECT_EQ(d.Session().Measurement().imageFile, (f / "scans" / "drawing.png").string());
                  }}),
    [](const ::testing::TestParamInfo<TFlowCase>& flow) { return std::string(flow.param.name); });

// The camera clock's offset is offered again at the next photograph, under one key for
// both platforms; the Windows program's earlier key is taken over once.
TEST(DocumentPreferences, TheCameraOffsetIsRememberedUnderOneKeyAndTheEarlierKeyTakenOver) {
  struct TCase {
    const char* name;
    std::map<std::string, std::string> stored;
    int remembered;
  };
  const TCase cases[] = {
      {"Nothing stored", {}, 0},
      {"The key", {{kCameraOffsetKey, "90"}}, 90},
      {"The key beside an earlier one", {{kCameraOffsetKey, "-60"}, {"CameraUtcOffsetMinutes", "60"}}, -60},
      {"The Windows program's earlier key", {{"CameraUtcOffsetMinutes", "120"}}, 120},
      {"Beyond 14 hours", {{kCameraOffsetKey, "900"}}, 0},
      {"Not a whole number", {{kCameraOffsetKey, "1.5"}}, 0},
  };
  for (const TCase& c : cases) {
    std::map<std::string, std::string> stored = c.stored;
    TMemoryPreferences preferences(&stored);
    EXPECT_EQ(RememberedCameraOffset(preferences), c.remembered) << c.name;
    if (c.stored.count("CameraUtcOffsetMinutes") && !c.stored.count(kCameraOffsetKey)) {
      EXPECT_EQ(stored.count("CameraUtcOffsetMinutes"), 0u) << c.name;
      EXPECT_EQ(stored[kCameraOffsetKey], std::to_string(c.remembered)) << c.name;
    }
  }
}

// The table's name from each kind of image name: only a compressed FITS file's two
// endings go together, and a dot in a folder is not an ending.
TEST(DocumentTableName, FromEachKindOfImageName) {
  const std::pair<const char*, const char*> cases[] = {
      {"/obs/sun.fits.gz", "/obs/sun.tsv"},   {"/obs/sun.fts.gz", "/obs/sun.tsv"},
      {"/obs/sun.fits", "/obs/sun.tsv"},      {"/obs/scan.jp2", "/obs/scan.tsv"},
      {"/obs/day.tar.fits", "/obs/day.tar.tsv"}, {"/obs/plain", "/obs/plain.tsv"},
      {"/obs/2024.05/sun", "/obs/2024.05/sun.tsv"}, {"/obs/v1.2/sun.png", "/obs/v1.2/sun.tsv"},
      {"drawing.png", "drawing.tsv"},
  };
  for (const auto& [image, table] : cases) EXPECT_EQ(TableNameFor(image), table) << image;
}

// The rotation's map: refused before the measurement is saved, and while it has no
// time; the chart once it has, drawn with the folder's other saved measurements.
TEST(DocumentRotationMap, RefusedUntilSavedAndTimedThenDrawn) {
  const fs::path folder = fs::temp_directory_path() /
                          ("heliopos-map-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(folder / "scans");
  std::map<std::string, std::string> store;
  TDocument document(std::make_unique<TMemoryPreferences>(&store));
  Measured(document, folder);
  EXPECT_NE(EnglishOf(RotationMapOf(document).refusal).find("Save the measurement first"), std::string::npos);
  EXPECT_TRUE(document.SavedMeasurements().table.spots.empty());
  // Another day's measurement already saved in the folder.
  SaveSession((folder / "other.tsv").string(), document.Session().State(), document.Session().Solution());
  ASSERT_TRUE(Converse(SaveMeasurement(document, false), [&](const TAsk& ask) {
    return ask.kind == TAskKind::ChooseToSave ? TReply{TAnswer::Ok, (folder / "drawing.tsv").string(), {}} : TReply{};
  }));
  EXPECT_EQ(document.SavedMeasurements().table.spots.size(), 1u);  // other.tsv's spot, not this one's
  document.Session().SetTime("");
  EXPECT_NE(EnglishOf(RotationMapOf(document).refusal).find("no time and groups yet"), std::string::npos);
  document.Session().SetTime(kTime);
  const TRotationMap map = RotationMapOf(document);
  EXPECT_TRUE(map.refusal.Empty()) << EnglishOf(map.refusal);
  EXPECT_NE(map.svg.find("<svg"), std::string::npos);
  fs::remove_all(folder);
}

// Both windows' Open dialog offers JPEG 2000 and compressed FITS among the images.
TEST(DocumentFileFilters, TheImageFilterOffersEveryKindTheReadersTake) {
  const std::vector<TFileFilter> filters = FileFilters(TFileKind::Image);
  ASSERT_EQ(filters.size(), 2u);
  for (const char* pattern : {"*.jp2", "*.j2k", "*.fits.gz", "*.fts.gz", "*.webp", "*.gif", "*.png"}) {
    EXPECT_NE(std::find(filters[0].patterns.begin(), filters[0].patterns.end(), pattern), filters[0].patterns.end())
        << pattern;
  }
  EXPECT_EQ(filters.back().patterns, std::vector<std::string>{"*"});
}

}  // namespace
}  // namespace heliopos::measure
