#include "measure/win32/CameraClock.h"

#include <commctrl.h>

#include "measure/win32/DialogTemplate.h"
#include "measure/win32/Texts.h"
#include "measure/win32/UiFont.h"

namespace heliopos::measure::win32 {

namespace {

constexpr int kPrompt = 10, kHours = 11;

struct TOffsetQuestion {
  std::wstring prompt;
  std::wstring hours;
  HFONT font = nullptr;
};

INT_PTR CALLBACK OffsetProcedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
  auto* question = reinterpret_cast<TOffsetQuestion*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      question = reinterpret_cast<TOffsetQuestion*>(l);
      SetWindowLongPtrW(dialog, DWLP_USER, l);
      question->font = SetDialogFont(dialog);
      SetDlgItemTextW(dialog, kPrompt, question->prompt.c_str());
      SetDlgItemTextW(dialog, kHours, question->hours.c_str());
      SendDlgItemMessageW(dialog, kHours, EM_SETSEL, 0, -1);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(w) == IDOK) {
        wchar_t buffer[64] = {};
        GetDlgItemTextW(dialog, kHours, buffer, 64);
        question->hours = buffer;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(w) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      if (question && question->font) DeleteObject(question->font);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

std::optional<std::wstring> AskCameraHours(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                           const std::wstring& offered) {
  TOffsetQuestion question{prompt, offered};
  TDialogTemplate dialog(title, 240, 86, 4);
  dialog.Item(kDialogStatic, L"", SS_LEFT | SS_NOPREFIX, kPrompt, 8, 8, 224, 28);
  dialog.Item(kDialogEdit, L"", ES_AUTOHSCROLL | WS_TABSTOP, kHours, 8, 42, 60, 13);
  dialog.Item(kDialogButton, Tr("OK"), BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 128, 66, 50, 14);
  dialog.Item(kDialogButton, Tr("Cancel"), BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 182, 66, 50, 14);
  const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, &OffsetProcedure,
                                                 reinterpret_cast<LPARAM>(&question));
  if (answer != IDOK) return std::nullopt;
  return question.hours;
}

}  // namespace heliopos::measure::win32
