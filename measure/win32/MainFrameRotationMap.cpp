// File > Open the rotation's map...: the synoptic chart of the open measurement's
// Carrington rotation, drawn by the core from the measurements saved in its folder, and
// shown by the program Windows opens SVG pictures with.
#include "files/SafeFile.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

const TSavedMeasurements& TMainFrame::SavedMeasurements() {
  if (savedMeasurementsOf_ != TableFile()) {
    const std::string table = Narrow(TableFile());
    savedMeasurements_ = ReadSavedMeasurements(FolderOf(table), table);
    savedMeasurementsOf_ = TableFile();
  }
  return savedMeasurements_;
}

void TMainFrame::OpenRotationMap() {
  if (TableFile().empty()) {
    MessageBoxW(window_,
                Tr("Save the measurement first: the map is drawn from the measurements saved in its folder.").c_str(),
                L"heliopos-measure", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const TFolderSeason season =
      SeasonWithOpen(SavedMeasurements(), SpotTableText(session_.Measurement(), session_.Solution()));
  const std::string svg = OpenRotationChartSvg(season);
  if (svg.empty()) {
    MessageBoxW(window_, Tr("The measurement has no time and groups yet: there is no rotation to map.").c_str(),
                L"heliopos-measure", MB_OK | MB_ICONINFORMATION);
    return;
  }
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  const std::wstring file = std::wstring(folder, length) + L"heliopos-rotation-map.svg";
  try {
    WriteFileSafely(Narrow(file), svg);
  } catch (const Exception& error) {
    ShowError(error.Message());
    return;
  }
  // The file is ours, written just now; the shell opens it with the user's SVG viewer.
  const auto opened =
      reinterpret_cast<INT_PTR>(ShellExecuteW(window_, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (opened <= 32) {
    MessageBoxW(window_, Tr("The map is saved as %1.", {file}).c_str(), L"heliopos-measure",
                MB_OK | MB_ICONINFORMATION);
  }
}

}  // namespace heliopos::measure::win32
