#include "measure/win32/MonthReportDialog.h"

#include <commctrl.h>
#include <shlobj.h>

#include <iterator>
#include <vector>

#include "measure/core/file/SessionFile.h"
#include "measure/core/image/FileAccess.h"
#include "measure/core/present/OptionLists.h"
#include "measure/core/report/MonthReportModel.h"
#include "measure/win32/DialogTemplate.h"
#include "measure/win32/FileDialogs.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"
#include "measure/win32/UiFont.h"

namespace heliopos::measure::win32 {

namespace {

constexpr WORD kDialogListBox = 0x0083, kDialogComboBox = 0x0085;

struct TReportDialog {
  TMonthReportModel model;
  std::vector<std::string> tables;  // chosen one by one with Tables...
  std::string folder;
  HFONT font = nullptr;
  HFONT fixedFont = nullptr;
  bool showing = false;  // the lists are being filled: their notifications change nothing
};

// The edit control wants CRLF line ends.
std::wstring WithCrLf(const std::string& text) {
  std::wstring out;
  for (wchar_t c : Widen(text)) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

void Show(HWND dialog, TReportDialog& state) {
  state.showing = true;
  const HWND month = GetDlgItem(dialog, kReportMonth);
  SendMessageW(month, CB_RESETCONTENT, 0, 0);
  for (int value : state.model.Months()) {
    wchar_t text[16];
    wsprintfW(text, L"%04d-%02d", value / 100, value % 100);
    const auto index = SendMessageW(month, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(month, CB_SETITEMDATA, static_cast<WPARAM>(index), value);
    if (value == state.model.Month()) SendMessageW(month, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
  for (int i = 0; i < static_cast<int>(std::size(kReportFormats)); ++i) {
    if (kReportFormats[i] == state.model.Format()) SendDlgItemMessageW(dialog, kReportFormat, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  state.showing = false;
  SetDlgItemTextW(dialog, kReportName, Widen(state.model.FileName()).c_str());
  SetDlgItemTextW(dialog, kReportText, WithCrLf(state.model.ReportShown()).c_str());
  const HWND problems = GetDlgItem(dialog, kReportProblems);
  SendMessageW(problems, LB_RESETCONTENT, 0, 0);
  for (const TReportProblem& problem : state.model.Problems()) {
    const std::wstring line = (problem.refused ? Tr("Refused: ") : Tr("Warning: ")) + Widen(problem.message);
    SendMessageW(problems, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
}

std::wstring AskFolder(HWND owner) {
  BROWSEINFOW browse{};
  browse.hwndOwner = owner;
  const std::wstring title = Tr("Folder of the month's measurements");
  browse.lpszTitle = title.c_str();
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&browse);
  if (!list) return {};
  wchar_t path[MAX_PATH] = {};
  const bool got = SHGetPathFromIDListW(list, path);
  CoTaskMemFree(list);
  return got ? path : L"";
}

void Save(HWND dialog, TReportDialog& state, int which) {
  const bool report = which == kReportSave;
  const std::wstring name = report ? Widen(state.model.FileName())
                                   : (which == kReportSaveBars ? L"bars.svg" : L"butterfly.svg");
  if (name.empty()) return;
  const std::wstring extension = report ? name.substr(name.rfind(L'.') + 1) : L"svg";
  const std::wstring file = AskFileToSave(
      dialog, report ? Tr("Save report") : Tr("Save picture"),
      report ? std::vector<TFileType>{{Tr("Reports"), L"*." + extension}, {Tr("All files"), L"*.*"}}
             : std::vector<TFileType>{{Tr("SVG pictures"), L"*.svg"}},
      Widen(state.folder), name, extension);
  if (file.empty()) return;
  try {
    if (report) state.model.SaveReport(Narrow(file));
    else if (which == kReportSaveBars) state.model.SaveBars(Narrow(file));
    else state.model.SaveButterfly(Narrow(file));
  } catch (const Exception& error) {
    MessageBoxW(dialog, Widen(WithFullStop(error.Message())).c_str(), L"heliopos-measure", MB_OK | MB_ICONWARNING);
  }
}

void ChooseProfile(HWND dialog, TReportDialog& state) {
  const std::wstring file =
      AskFileToOpen(dialog, Tr("Observer's profile"), {{Tr("Profiles"), L"*.ini"}, {Tr("All files"), L"*.*"}},
                    Widen(state.folder));
  if (file.empty()) return;
  try {
    const std::vector<std::uint8_t> bytes = ReadRegularFile(Narrow(file), 1u << 20);
    state.model.SetProfile(ReadObserverProfile(std::string(bytes.begin(), bytes.end())));
  } catch (const Exception& error) {
    MessageBoxW(dialog, Widen(WithFullStop(error.Message())).c_str(), L"heliopos-measure", MB_OK | MB_ICONWARNING);
  }
}

INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* state = reinterpret_cast<TReportDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<TReportDialog*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      const UINT dpi = GetDpiForWindow(dialog);
      state->font = SetDialogFont(dialog);
      // The AAVSO's columns are character positions: a fixed-width face shows them aligned.
      state->fixedFont = CreateFontW(-MulDiv(9, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
      SendDlgItemMessageW(dialog, kReportText, WM_SETFONT, reinterpret_cast<WPARAM>(state->fixedFont), FALSE);
      for (const TShownText& name : ReportFormatItems()) {
        SendDlgItemMessageW(dialog, kReportFormat, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Shown(name).c_str()));
      }
      if (const std::string problem = state->model.LoadDefaultProfile(); !problem.empty()) {
        MessageBoxW(dialog, Widen(WithFullStop(problem)).c_str(), L"heliopos-measure", MB_OK | MB_ICONWARNING);
      }
      if (!state->folder.empty()) state->model.LoadFolder(state->folder);
      Show(dialog, *state);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(w);
      const int code = HIWORD(w);
      if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      if ((id == kReportMonth || id == kReportFormat) && code == CBN_SELCHANGE && !state->showing) {
        const auto index = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
        if (index < 0) return TRUE;
        if (id == kReportMonth) {
          state->model.ChooseMonth(static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(index), 0)));
        } else {
          state->model.ChooseFormat(kReportFormats[index]);
        }
        Show(dialog, *state);
        return TRUE;
      }
      if (code != BN_CLICKED) return FALSE;
      switch (id) {
        case kReportTables: {
          // The month's tables chosen together, as the Qt window's dialog does; they
          // replace the tables chosen before.
          const std::vector<std::wstring> files = AskFilesToOpen(
              dialog, Tr("Tables of the month"), {{Tr("Saved measurements"), L"*.tsv"}}, Widen(state->folder));
          if (files.empty()) return TRUE;
          state->tables.clear();
          for (const std::wstring& file : files) state->tables.push_back(Narrow(file));
          state->model.LoadTables(state->tables);
          Show(dialog, *state);
          return TRUE;
        }
        case kReportFolder: {
          const std::wstring folder = AskFolder(dialog);
          if (folder.empty()) return TRUE;
          state->folder = Narrow(folder);
          state->tables.clear();
          state->model.LoadFolder(state->folder);
          Show(dialog, *state);
          return TRUE;
        }
        case kReportProfile: ChooseProfile(dialog, *state); Show(dialog, *state); return TRUE;
        case kReportSave:
        case kReportSaveBars:
        case kReportSaveButterfly: Save(dialog, *state, id); return TRUE;
        default: return FALSE;
      }
    }
    case WM_DESTROY:
      if (state && state->font) DeleteObject(state->font);
      if (state && state->fixedFont) DeleteObject(state->fixedFont);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void ShowMonthReportDialog(HWND owner, const std::string& folder) {
  TReportDialog state;
  state.folder = folder;
  TDialogTemplate dialog(Tr("Monthly report"), 400, 300, 16);
  dialog.Item(kDialogButton, Tr("&Tables..."), BS_PUSHBUTTON | WS_TABSTOP, kReportTables, 8, 8, 60, 14);
  dialog.Item(kDialogButton, Tr("&Folder..."), BS_PUSHBUTTON | WS_TABSTOP, kReportFolder, 72, 8, 60, 14);
  dialog.Item(kDialogButton, Tr("&Profile..."), BS_PUSHBUTTON | WS_TABSTOP, kReportProfile, 136, 8, 60, 14);
  dialog.Item(kDialogStatic, Tr("Month:"), SS_LEFT, kReportMonthLabel, 8, 30, 40, 10);
  dialog.Item(kDialogComboBox, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kReportMonth, 50, 28, 80, 120);
  dialog.Item(kDialogStatic, Tr("Network:"), SS_LEFT, kReportFormatLabel, 140, 30, 40, 10);
  dialog.Item(kDialogComboBox, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kReportFormat, 182, 28, 80, 120);
  dialog.Item(kDialogStatic, Tr("File name:"), SS_LEFT, kReportNameLabel, 8, 46, 40, 10);
  dialog.Item(kDialogStatic, L"", SS_LEFT | SS_NOPREFIX, kReportName, 50, 46, 200, 10);
  dialog.Item(kDialogEdit, L"", ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL |
                                    WS_TABSTOP,
              kReportText, 8, 60, 384, 150);
  dialog.Item(kDialogStatic, Tr("Problems the network would find:"), SS_LEFT, 50, 8, 214, 200, 10);
  dialog.Item(kDialogListBox, L"", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, kReportProblems,
              8, 226, 384, 46);
  dialog.Item(kDialogButton, Tr("&Save report..."), BS_PUSHBUTTON | WS_TABSTOP, kReportSave, 8, 280, 70, 14);
  dialog.Item(kDialogButton, Tr("Save &bars..."), BS_PUSHBUTTON | WS_TABSTOP, kReportSaveBars, 82, 280, 70, 14);
  dialog.Item(kDialogButton, Tr("Save b&utterfly..."), BS_PUSHBUTTON | WS_TABSTOP, kReportSaveButterfly, 156, 280, 70, 14);
  dialog.Item(kDialogButton, Tr("Close"), BS_DEFPUSHBUTTON | WS_TABSTOP, IDCANCEL, 342, 280, 50, 14);
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, &Procedure, reinterpret_cast<LPARAM>(&state));
}

}  // namespace heliopos::measure::win32
