// File > Open the rotation's map...: the document draws the chart (or says why there is
// none); the window writes it to the temporary folder and has the program Windows opens
// SVG pictures with show it.
#include "files/SafeFile.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

void TMainFrame::OpenRotationMap() {
  const TRotationMap map = RotationMapOf(document_);
  if (!map.refusal.Empty()) {
    MessageBoxW(window_, Shown(map.refusal).c_str(), L"heliopos-measure", MB_OK | MB_ICONINFORMATION);
    return;
  }
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  const std::wstring file = std::wstring(folder, length) + Widen(kRotationMapFile);
  try {
    WriteFileSafely(Narrow(file), map.svg);
  } catch (const Exception& error) {
    ShowError(error.Message());
    return;
  }
  // The file is ours, written just now; the shell opens it with the user's SVG viewer.
  const auto opened =
      reinterpret_cast<INT_PTR>(ShellExecuteW(window_, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (opened <= 32) {
    MessageBoxW(window_, Shown(RotationMapSavedAs(Narrow(file))).c_str(), L"heliopos-measure", MB_OK | MB_ICONINFORMATION);
  }
}

}  // namespace heliopos::measure::win32
