#include "measure/win32/TemplateDialog.h"

#include <commctrl.h>

#include "computation/NumberText.h"
#include "files/SafeFile.h"
#include "measure/core/present/OptionLists.h"
#include "measure/template/TemplateSvg.h"
#include "measure/win32/FileDialogs.h"
#include "measure/win32/Settings.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

namespace {

constexpr wchar_t kDialogClass[] = L"HelioposTemplateDialog";
enum : int { kTime = 10, kDiameter, kStep, kProjection, kSaveSvg, kPrint, kCancel, kLabel };

// A modal dialog of plain controls: the owner is disabled while it is open, and the
// dialog manager gives Tab, Enter (Save as SVG) and Esc (Cancel).
class TTemplateDialog {
public:
  TTemplateDialog(HWND owner, const std::string& time) : owner_(owner), time_(time) {}

  void Run() {
    static const bool registered = [] {
      WNDCLASSEXW wc = {};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = &TTemplateDialog::Procedure;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = kDialogClass;
      return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    const int dpi = static_cast<int>(GetDpiForWindow(owner_));
    const auto px = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
    RECT frame{0, 0, px(420), px(196)};
    AdjustWindowRectExForDpi(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME,
                             static_cast<UINT>(dpi));
    RECT ownerRect;
    GetWindowRect(owner_, &ownerRect);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    window_ = CreateWindowExW(WS_EX_DLGMODALFRAME, kDialogClass, Tr("Drawing template").c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              (ownerRect.left + ownerRect.right - width) / 2, (ownerRect.top + ownerRect.bottom - height) / 2,
                              width, height, owner_, nullptr, GetModuleHandleW(nullptr), this);
    NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi));
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    const int labelWidth = px(130), x = px(12), field = px(23);
    int y = px(12);
    Label(Tr("Time (UTC):"), x, y + px(3), labelWidth);
    Control(WC_EDITW, Widen(time_), ES_AUTOHSCROLL | WS_TABSTOP, kTime, x + labelWidth, y, px(260), field, WS_EX_CLIENTEDGE);
    y += field + px(8);
    Label(Tr("Disc diameter:"), x, y + px(3), labelWidth);
    Control(WC_EDITW, L"150", ES_AUTOHSCROLL | WS_TABSTOP, kDiameter, x + labelWidth, y, px(80), field, WS_EX_CLIENTEDGE);
    Label(Tr(" mm") + L"  (20-180)", x + labelWidth + px(84), y + px(3), px(120));
    y += field + px(8);
    Label(Tr("Grid step:"), x, y + px(3), labelWidth);
    const HWND step = Control(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kStep, x + labelWidth, y,
                              px(80), px(160));
    for (const TShownText& item : GridStepItems()) SendMessageW(step, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Shown(item).c_str()));
    SendMessageW(step, CB_SETCURSEL, kDefaultGridStep, 0);
    y += field + px(8);
    Control(WC_BUTTONW, Tr("For a projection screen"), BS_AUTOCHECKBOX | WS_TABSTOP, kProjection, x + labelWidth, y,
            px(260), px(20));
    y += px(32);
    const int button = px(110);
    Control(WC_BUTTONW, Tr("Save as SVG..."), BS_DEFPUSHBUTTON | WS_TABSTOP, kSaveSvg, px(420) - 3 * (button + px(8)), y,
            button, px(26));
    Control(WC_BUTTONW, Tr("Print..."), BS_PUSHBUTTON | WS_TABSTOP, kPrint, px(420) - 2 * (button + px(8)), y, button,
            px(26));
    Control(WC_BUTTONW, Tr("Cancel"), BS_PUSHBUTTON | WS_TABSTOP, kCancel, px(420) - (button + px(8)), y, button, px(26));

    EnableWindow(owner_, FALSE);
    ShowWindow(window_, SW_SHOW);
    SetFocus(GetDlgItem(window_, kTime));
    MSG message;
    while (!done_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (IsDialogMessageW(window_, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    EnableWindow(owner_, TRUE);
    SetActiveWindow(owner_);
    DestroyWindow(window_);
    DeleteObject(font_);
  }

private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    }
    auto* dialog = reinterpret_cast<TTemplateDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (dialog && message == WM_COMMAND) {
      dialog->OnCommand(LOWORD(w));
      return 0;
    }
    if (dialog && message == WM_CLOSE) {
      dialog->done_ = true;
      return 0;
    }
    return DefWindowProcW(window, message, w, l);
  }

  HWND Control(const wchar_t* type, const std::wstring& text, DWORD style, int id, int x, int y, int w, int h,
               DWORD exStyle = 0) {
    const HWND control = CreateWindowExW(exStyle, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, window_,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                         nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return control;
  }
  void Label(const std::wstring& text, int x, int y, int w) { Control(WC_STATICW, text, SS_LEFT, kLabel, x, y, w, 20); }

  std::string Field(int id) const {
    wchar_t buffer[256] = {};
    GetDlgItemTextW(window_, id, buffer, 256);
    return Narrow(buffer);
  }

  // The request as typed; raises for a diameter that is not a number.
  TTemplateRequest Request() const {
    TTemplateRequest request;
    request.time = Field(kTime);
    try {
      request.discDiameterMm = static_cast<double>(TextToNumber(Field(kDiameter)));
    } catch (const Exception&) {
      throw ETemplateError("the disc diameter must lie between 20 and 180 mm");
    }
    const auto step = SendDlgItemMessageW(window_, kStep, CB_GETCURSEL, 0, 0);
    request.gridStepDegrees = GridStepAt(step);
    request.projection = IsDlgButtonChecked(window_, kProjection) == BST_CHECKED;
    return request;
  }

  void OnCommand(int id) {
    if (id == kCancel || id == IDCANCEL) {
      done_ = true;
      return;
    }
    if (id != kSaveSvg && id != kPrint && id != IDOK) return;
    try {
      const TTemplateRequest request = Request();
      if (id == kPrint) {
        LayOutTemplatePage(request);  // refused before the print dialog
        if (PrintTemplate(window_, request)) done_ = true;
        return;
      }
      LayOutTemplatePage(request);
      const std::wstring file = AskFileToSave(window_, Tr("Save drawing template"), {{L"SVG", L"*.svg"}},
                                              ReadSettingText(L"LastFolder"), L"", L"svg");
      if (file.empty()) return;
      WriteTemplateSvg(request, Narrow(file));
      done_ = true;
    } catch (const Exception& error) {
      MessageBoxW(window_, Widen(WithFullStop(error.Message())).c_str(), Tr("Drawing template").c_str(),
                  MB_OK | MB_ICONERROR);
    }
  }

  HWND owner_;
  std::string time_;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  bool done_ = false;
};

}  // namespace

void ShowTemplateDialog(HWND owner, const std::string& time) {
  TTemplateDialog dialog(owner, time);
  dialog.Run();
}

}  // namespace heliopos::measure::win32
