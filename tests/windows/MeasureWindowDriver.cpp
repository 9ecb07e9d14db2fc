// Drives heliopos-measure.exe from beside it, through the Windows API only, as a user
// would: it draws a synthetic drawing of the Sun, starts the program on it, clicks the
// limb, a north-south line and three spots with mouse messages on the view, types the
// time, presses the program's keys, saves through the Save dialog, undoes, deletes,
// answers the unsaved-work question, and opens the saved measurement again.
//
//   measure_window_driver.exe HELIOPOS-MEASURE.EXE FOLDER     (Windows paths)
//
// FOLDER receives drawing.bmp, drawing.tsv (+ .measure.json) and "Měření č. 3.tsv", which
// the calling script compares with what the Linux core computes from the same clicks.
// Prints one line per check ("ok - ..." or "FAIL - ...") and ends with status 1 when any
// check failed.

#include "WindowDriving.h"

#include "computation/ArithmeticMode.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/present/Commands.h"
#include "measure/core/present/StatusLine.h"
#include "measure/core/session/Session.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace heliopos::driving;

constexpr double kPi = 3.14159265358979323846;
// The program's tool commands, as its tool bar buttons carry them.
constexpr int kToolLimb = 112, kToolSpot = 113, kToolNorthSouth = 114;
// The side panel's fields the scenarios type in, by their control ids.
constexpr int kTimeField = 320, kFitText = 331, kFindDisc = 332, kOverrideP = 345, kOverrideB0 = 347, kSunText = 350,
              kFindSpots = 390;
// The day's commands: the Groups menu, the NOAA regions, the area tool.
// The spot list's columns: ... the area in MSH, in MSD, the group; the group list's:
// name, n, b, l, LL, class, NOAA, the track, seen since.
constexpr int kSpotAreaMshColumn = 10, kSpotAreaMsdColumn = 11, kSpotGroupColumn = 12;
constexpr int kGroupTrackColumn = 7, kGroupSinceColumn = 8;
constexpr int kOpenRegions = 211, kSuggestGroups = 213, kSplitSpots = 215, kGroupingThresholds = 218, kToolArea = 118;

// The synthetic drawing: a white page with the disc's outline and three dark spots,
// written as a 24-bit BMP (bottom-up rows), so that the test needs no image library.
constexpr int kWidth = 900, kHeight = 800;
constexpr double kCentreX = 452.5, kCentreY = 398.0, kRadius = 331.0;

void WriteDrawing(const std::wstring& fileName) {
  const int stride = (kWidth * 3 + 3) & ~3;
  std::vector<unsigned char> rows(static_cast<std::size_t>(stride) * kHeight, 255);
  const auto ink = [&](int x, int y, unsigned char grey) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    unsigned char* p = &rows[static_cast<std::size_t>(kHeight - 1 - y) * stride + static_cast<std::size_t>(x) * 3];
    p[0] = p[1] = p[2] = grey;
  };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double r = std::hypot(x + 0.5 - kCentreX, y + 0.5 - kCentreY);
      if (std::fabs(r - kRadius) < 1.5) ink(x, y, 0);
    }
  }
  for (const auto& [sx, sy] : {std::pair{330.0, 300.0}, {520.0, 455.0}, {610.0, 250.0}}) {
    for (int y = -6; y <= 6; ++y) {
      for (int x = -6; x <= 6; ++x) {
        if (x * x + y * y <= 36) ink(static_cast<int>(sx) + x, static_cast<int>(sy) + y, 40);
      }
    }
  }
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = kWidth;
  info.biHeight = kHeight;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(rows.size());
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::ofstream out(fileName.c_str(), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
}

struct TProgram {
  PROCESS_INFORMATION process = {};
  HWND frame = nullptr;
  HWND view = nullptr;
  HWND list = nullptr;
  HWND time = nullptr;
};

// A field of the side panel by its control id: the panel's controls sit on a sheet
// (class HelioposMeasurePanel) that its view scrolls.
HWND PanelField(const TProgram& program, int id) {
  struct TFind {
    int id;
    HWND found;
  } find{id, nullptr};
  EnumChildWindows(
      program.frame,
      [](HWND child, LPARAM l) -> BOOL {
        auto* f = reinterpret_cast<TFind*>(l);
        if (ClassOf(child) == L"HelioposMeasurePanel" && GetDlgItem(child, f->id)) {
          f->found = GetDlgItem(child, f->id);
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&find));
  return find.found;
}

TProgram Start(const std::wstring& exe, const std::wstring& argument) {
  TProgram program;
  std::wstring line = L"\"" + exe + L"\" \"" + argument + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &program.process)) {
    return program;
  }
  WaitFor([&] { return (program.frame = TopWindowOf(program.process.dwProcessId, L"HelioposMeasureFrame")) != nullptr; },
          20000);
  if (!program.frame) return program;
  program.view = FindWindowExW(program.frame, nullptr, L"HelioposMeasureView", nullptr);
  program.list = FindWindowExW(program.frame, nullptr, WC_LISTVIEWW, nullptr);
  program.time = PanelField(program, kTimeField);
  return program;
}

bool Ended(const TProgram& program, DWORD milliseconds) {
  return WaitForSingleObject(program.process.hProcess, milliseconds) == WAIT_OBJECT_0;
}

void Close(TProgram& program) {
  if (!Ended(program, 0)) TerminateProcess(program.process.hProcess, 9);
  CloseHandle(program.process.hProcess);
  CloseHandle(program.process.hThread);
}

int Rows(const TProgram& program) {
  DWORD_PTR count = 0;
  SendMessageTimeoutW(program.list, LVM_GETITEMCOUNT, 0, 0, SMTO_BLOCK, 5000, &count);
  return static_cast<int>(count);
}

// Waits until the program has handled everything posted to it so far.
void Settle(const TProgram& program) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(program.frame, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
  SendMessageTimeoutW(program.view, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
}

// Where an image point lies on the view: the picture is shown fitted, centred, as large
// as the view holds it.
POINT OnView(const TProgram& program, double x, double y) {
  RECT client;
  GetClientRect(program.view, &client);
  const double zoom = std::min(static_cast<double>(client.right) / kWidth, static_cast<double>(client.bottom) / kHeight);
  const double originX = kWidth / 2.0 - client.right / (2 * zoom), originY = kHeight / 2.0 - client.bottom / (2 * zoom);
  return {static_cast<LONG>(std::lround((x - originX) * zoom)), static_cast<LONG>(std::lround((y - originY) * zoom))};
}

// The mouse's messages, sent (and so handled in order, each before the next is sent).
void Mouse(const TProgram& program, UINT message, WPARAM buttons, POINT p) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(program.view, message, buttons, MAKELPARAM(p.x, p.y), SMTO_BLOCK, 5000, &ignored);
}

void Click(const TProgram& program, double x, double y) {
  const POINT p = OnView(program, x, y);
  Mouse(program, WM_MOUSEMOVE, 0, p);
  Mouse(program, WM_LBUTTONDOWN, MK_LBUTTON, p);
  Mouse(program, WM_LBUTTONUP, 0, p);
}

// A middle click pans by nothing and gives the view the keyboard focus.
void FocusView(const TProgram& program) {
  Mouse(program, WM_MBUTTONDOWN, MK_MBUTTON, {5, 5});
  Mouse(program, WM_MBUTTONUP, 0, {5, 5});
}

// A key as the keyboard sends it, through the system's input (so that Ctrl is down for
// the program's accelerators), to the program's window in front.
void Keys(const TProgram& program, std::initializer_list<WORD> keys) {
  SetForegroundWindow(program.frame);
  std::vector<INPUT> input;
  for (const WORD key : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    input.push_back(down);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *--it;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(up);
  }
  SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
  Sleep(100);
  Settle(program);
}

// A plain key posted to the view, as the program's tool letters and Delete are pressed.
void PostKey(const TProgram& program, WPARAM key) { heliopos::driving::PostKey(program.view, key); }

// A tool chosen by its letter: done when its tool bar button shows it.
bool ChooseTool(const TProgram& program, WPARAM letter, int command) {
  PostKey(program, letter);
  const HWND bar = FindWindowExW(program.frame, nullptr, TOOLBARCLASSNAMEW, nullptr);
  return WaitFor([&] {
    DWORD_PTR checked = 0;
    SendMessageTimeoutW(bar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(command), 0, SMTO_BLOCK, 5000, &checked);
    return checked != 0;
  }, 5000);
}

// Waits for the spot table to hold the rows, then checks it does.
void CheckRows(const TProgram& program, int rows, const std::string& name) {
  const bool reached = WaitFor([&] { return Rows(program) == rows; }, 3000);
  Check(reached, name, std::to_string(Rows(program)) + " rows");
}

void Type(HWND edit, const std::wstring& text) {
  PostCharacters(edit, text);
  WaitFor([&] { return Text(edit) == text; }, 5000);
}

// The dialog box (#32770) the program shows in front of its window.
HWND DialogOf(const TProgram& program) {
  HWND found = nullptr;
  WaitFor([&] { return (found = TopWindowOf(program.process.dwProcessId, L"#32770")) != nullptr; }, 10000);
  return found;
}

std::wstring BoxText(HWND box) {
  std::wstring all;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Static") all += Text(child);
  }
  return all;
}

// Types a file name into the Save dialog given and presses its Save button.
bool SaveIn(HWND dialog, const std::wstring& fileName) {
  if (!dialog) return false;
  HWND edit = nullptr;
  WaitFor([&] {
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM l) -> BOOL {
          if (ClassOf(child) == L"Edit" && IsWindowVisible(child)) {
            *reinterpret_cast<HWND*>(l) = child;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&edit));
    return edit != nullptr;
  });
  if (!edit) return false;
  SetText(edit, fileName);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  return WaitFor([&] { return !IsWindow(dialog); }, 10000);
}

// Types a file name into the program's Save dialog and presses its Save button.
bool SaveAs(const TProgram& program, const std::wstring& fileName) { return SaveIn(DialogOf(program), fileName); }

std::wstring Title(const TProgram& program) { return Text(program.frame); }

bool Exists(const std::wstring& fileName) { return GetFileAttributesW(fileName.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Where a scenario works: the program and the folder of its files.
struct TPlace {
  std::wstring exe, folder;
  std::wstring Drawing() const { return folder + L"\\drawing.bmp"; }
  std::wstring Table() const { return folder + L"\\drawing.tsv"; }
};

// Measures the synthetic drawing through the window and saves it as drawing.tsv.
void MeasureTheDrawing(const TPlace& place) {
  const std::wstring& exe = place.exe;
  const std::wstring drawing = place.Drawing(), table = place.Table(), folder = place.folder;
  WriteDrawing(drawing);

  TProgram program = Start(exe, drawing);
  Check(program.frame && program.view && program.list && program.time, "the window opens on the drawing",
        Utf8(Title(program)));
  if (!program.frame) return;
  Check(Title(program).find(L"drawing.bmp") != std::wstring::npos && Title(program).front() != L'*',
        "the title names the image, unmodified", Utf8(Title(program)));

  // The limb: eight clicks around the outline, away from the line's ends.
  FocusView(program);
  Check(ChooseTool(program, 'L', kToolLimb), "L chooses the limb tool");
  for (int k = 0; k < 8; ++k) {
    const double angle = (25.0 + 45.0 * k) * kPi / 180.0;
    Click(program, kCentreX + kRadius * std::cos(angle), kCentreY + kRadius * std::sin(angle));
  }
  Check(Title(program).front() == L'*', "limb points mark the measurement modified", Utf8(Title(program)));
  // North: the line from its south end to its north end, turned 7 degrees.
  Check(ChooseTool(program, 'N', kToolNorthSouth), "N chooses the north-south line");
  const double tilt = 7.0 * kPi / 180.0;
  Click(program, kCentreX - 0.8 * kRadius * std::sin(tilt), kCentreY + 0.8 * kRadius * std::cos(tilt));
  Click(program, kCentreX + 0.8 * kRadius * std::sin(tilt), kCentreY - 0.8 * kRadius * std::cos(tilt));
  Type(program.time, L"2026-12-16 10:00");
  Check(Text(program.time) == L"2026-12-16 10:00", "the time field keeps what is typed", Utf8(Text(program.time)));
  FocusView(program);
  Check(ChooseTool(program, 'S', kToolSpot), "S chooses the spot tool");
  for (const auto& [x, y] : {std::pair{330.0, 300.0}, {520.0, 455.0}, {610.0, 250.0}}) Click(program, x, y);
  Check(Rows(program) == 3, "three spots clicked give three rows", std::to_string(Rows(program)));

  // Undo and redo of the last spot, through Ctrl+Z and Ctrl+Y.
  Keys(program, {VK_CONTROL, 'Z'});
  CheckRows(program, 2, "Ctrl+Z takes the last spot back");
  Keys(program, {VK_CONTROL, 'Y'});
  CheckRows(program, 3, "Ctrl+Y puts it back");

  // Delete removes the selected spot (a click on a spot selects it); undo brings it back.
  FocusView(program);
  Click(program, 520.0, 455.0);
  Check(Rows(program) == 3, "a click on a spot adds none");
  PostKey(program, VK_DELETE);
  CheckRows(program, 2, "Delete removes the selected spot");
  Keys(program, {VK_CONTROL, 'Z'});
  CheckRows(program, 3, "undo of Delete");

  // Closing with unsaved work asks; Cancel keeps the window and the work.
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  HWND box = DialogOf(program);
  Check(box && BoxText(box).find(L"Save the changes to the measurement first?") != std::wstring::npos,
        "closing with unsaved work asks first", box ? Utf8(BoxText(box)) : "no box");
  if (box) PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Check(WaitFor([&] { return box && !IsWindow(box); }, 5000) && !Ended(program, 500) && Rows(program) == 3,
        "Cancel keeps the window and its spots");

  // Save: Ctrl+S asks for a name the first time.
  Keys(program, {VK_CONTROL, 'S'});
  Check(SaveAs(program, table), "the Save dialog takes the table's name");
  Check(WaitFor([&] { return Exists(table) && Exists(folder + L"\\drawing.measure.json"); }, 5000),
        "the table and its sidecar are written");
  Check(WaitFor([&] { return Title(program).front() != L'*'; }, 3000), "saving clears the modified mark",
        Utf8(Title(program)));
  // Saved work closes without a question.
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "closing saved work asks nothing");
  Close(program);
}

// The saved measurement opens again with its three spots; saved under another name, the
// table is the same.
void ReopenAndSaveAs(const TPlace& place) {
  const std::wstring& exe = place.exe;
  const std::wstring& folder = place.folder;
  TProgram program = Start(exe, place.Table());
  Check(program.frame && WaitFor([&] { return Rows(program) == 3; }, 5000), "the saved measurement reopens with 3 spots",
        std::to_string(program.frame ? Rows(program) : -1));
  if (program.frame) {
    Keys(program, {VK_CONTROL, VK_SHIFT, 'S'});
    // A name beyond ASCII, as Czech observers write them.
    const std::wstring czech = folder + L"\\M\u011b\u0159en\u00ed \u010d. 3.tsv";
    Check(SaveAs(program, czech), "Save as takes another name");
    Check(WaitFor([&] { return Exists(czech); }, 5000), "the table under a Czech name is written");
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    Check(Ended(program, 10000), "the reopened measurement closes");
  }
  Close(program);
}

// A measurement saved by the Linux program (copied into the folder by the script) opens
// with its spots and saves back (Ctrl+S, no dialog) as the same table.
void SaveBackLinuxMeasurement(const TPlace& place) {
  const std::wstring& exe = place.exe;
  const std::wstring linux = place.folder + L"\\example-drawing.tsv";
  if (!Exists(linux)) return;
  TProgram program = Start(exe, linux);
  Check(program.frame && WaitFor([&] { return Rows(program) == 3; }, 5000),
        "a Linux-saved measurement opens with its 3 spots", std::to_string(program.frame ? Rows(program) : -1));
  if (program.frame) {
    // A change and its undo leave the document as saved; typing a space and taking it
    // back would too, but saving is what is compared.
    Keys(program, {VK_CONTROL, 'S'});
    Sleep(300);
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    Check(Ended(program, 10000), "the Linux-saved measurement closes after saving");
  }
  Close(program);
}

// The control that has the keyboard focus in the program's window.
HWND FocusOf(const TProgram& program) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(program.process.dwThreadId, &info);
  return info.hwndFocus;
}

// A click on a control of the program, which gives it the focus.
void ClickControl(HWND control) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4), SMTO_BLOCK, 5000, &ignored);
  SendMessageTimeoutW(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4), SMTO_BLOCK, 5000, &ignored);
}

// Tab and Shift+Tab go through the panel's fields; P typed over the ephemeris is one
// edit (one undo takes both its digits back); the measurement with P 12 is saved as
// drawing-p.tsv, which the script compares with the Linux core's table for it.
void TypePOverTheEphemeris(const TPlace& place) {
  TProgram program = Start(place.exe, place.Table());
  const HWND p = PanelField(program, kOverrideP), b0 = PanelField(program, kOverrideB0);
  const HWND sun = PanelField(program, kSunText);
  Check(program.frame && p && b0 && sun && WaitFor([&] { return Rows(program) == 3; }, 5000),
        "the measurement opens with the panel's P, B0 and the Sun's text");
  if (!program.frame || !p || !b0 || !sun) {
    Close(program);
    return;
  }
  ClickControl(program.time);
  Check(WaitFor([&] { return FocusOf(program) == program.time; }, 3000), "a click gives the time field the focus");
  Keys(program, {VK_TAB});
  Check(WaitFor([&] { return FocusOf(program) == p; }, 3000), "Tab goes from the time to P");
  Keys(program, {VK_TAB});
  Check(WaitFor([&] { return FocusOf(program) == b0; }, 3000), "Tab goes on to B0");
  Keys(program, {VK_SHIFT, VK_TAB});
  Check(WaitFor([&] { return FocusOf(program) == p; }, 3000), "Shift+Tab goes back to P");

  const std::wstring ephemeris = Text(sun);
  Type(p, L"12");
  Check(WaitFor([&] { return Text(sun).rfind(L"P 12.000\u00b0", 0) == 0; }, 5000), "P typed is the P in use",
        Utf8(Text(sun)));
  Keys(program, {VK_CONTROL, 'Z'});
  Check(WaitFor([&] { return Text(p).empty() && Text(sun) == ephemeris; }, 5000),
        "one undo takes the typed P back whole", Utf8(Text(p)) + " / " + Utf8(Text(sun)));
  Keys(program, {VK_CONTROL, 'Y'});
  Check(WaitFor([&] { return Text(p) == L"12"; }, 5000), "redo puts it back", Utf8(Text(p)));
  Keys(program, {VK_CONTROL, VK_SHIFT, 'S'});
  Check(SaveAs(program, place.folder + L"\\drawing-p.tsv"), "the measurement with P typed is saved as drawing-p.tsv");
  Check(WaitFor([&] { return Exists(place.folder + L"\\drawing-p.measure.json"); }, 5000), "drawing-p's sidecar is written");
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the measurement with P closes saved");
  Close(program);
}

// A file dropped on the window opens: WM_DROPFILES with a DROPFILES block made in the
// program's own memory, as the shell hands it over.
void DropAFile(const TPlace& place) {
  TProgram program = Start(place.exe, place.Drawing());
  if (!program.frame) {
    Check(false, "the window opens for the drop");
    return;
  }
  const std::wstring dropped = place.Table();
  std::vector<unsigned char> block(sizeof(DROPFILES) + (dropped.size() + 2) * sizeof(wchar_t), 0);
  auto* files = reinterpret_cast<DROPFILES*>(block.data());
  files->pFiles = sizeof(DROPFILES);
  files->fWide = TRUE;
  std::copy(dropped.begin(), dropped.end(), reinterpret_cast<wchar_t*>(block.data() + sizeof(DROPFILES)));
  void* remote = VirtualAllocEx(program.process.hProcess, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  const bool written = remote && WriteProcessMemory(program.process.hProcess, remote, block.data(), block.size(), nullptr);
  if (written) PostMessageW(program.frame, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
  Check(written && WaitFor([&] { return Title(program).find(L"drawing.tsv") != std::wstring::npos && Rows(program) == 3; },
                           10000),
        "a measurement dropped on the window opens with its 3 spots", Utf8(Title(program)));
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the dropped measurement closes unmodified");
  Close(program);
}

// A spot renamed in place in the table is saved with its new name.
void RenameASpot(const TPlace& place) {
  const std::wstring renamed = place.folder + L"\\renamed.tsv";
  TProgram program = Start(place.exe, place.Table());
  Check(program.frame && WaitFor([&] { return Rows(program) == 3; }, 5000), "the measurement opens for renaming");
  if (!program.frame) return;
  DWORD_PTR editor = 0;
  SendMessageTimeoutW(program.list, LVM_EDITLABELW, 0, 0, SMTO_BLOCK, 5000, &editor);
  const HWND edit = reinterpret_cast<HWND>(editor);
  Check(edit != nullptr, "the first row's name opens for editing");
  if (edit) {
    SetText(edit, L"AR 1");
    heliopos::driving::PostKey(edit, VK_RETURN);
    Check(WaitFor([&] { return !IsWindow(edit) && Title(program).front() == L'*'; }, 5000),
          "Enter ends the editing and marks the measurement modified", Utf8(Title(program)));
  }
  Keys(program, {VK_CONTROL, VK_SHIFT, 'S'});
  Check(SaveAs(program, renamed), "the renamed measurement is saved as renamed.tsv");
  bool found = false;
  WaitFor([&] {
    std::ifstream in(renamed.c_str());
    std::string line;
    while (std::getline(in, line)) found = found || line.rfind("AR 1\t", 0) == 0;
    return found;
  }, 5000);
  Check(found, "the saved table has the new name");
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the renamed measurement closes saved");
  Close(program);
}

// A JPEG as a camera writes it: EXIF DateTimeOriginal 2026:12:16 11:05:30 without the
// zone (no OffsetTimeOriginal).
bool WriteCameraJpeg(const std::wstring& fileName) {
  // The EXIF block: a little-endian TIFF header, IFD0 with the Exif IFD's pointer, the
  // Exif IFD with DateTimeOriginal, then its text.
  std::vector<unsigned char> exif = {'E', 'x', 'i', 'f', 0, 0};
  const auto u16 = [&](unsigned v) { exif.push_back(v & 0xff); exif.push_back((v >> 8) & 0xff); };
  const auto u32 = [&](unsigned v) { u16(v & 0xffff); u16(v >> 16); };
  u16(0x4949);  // "II": little-endian
  u16(42);
  u32(8);
  u16(1);  // IFD0: one entry
  u16(0x8769); u16(4); u32(1); u32(26);  // ExifIFDPointer, LONG
  u32(0);
  u16(1);  // the Exif IFD at 26: one entry
  u16(0x9003); u16(2); u32(20); u32(44);  // DateTimeOriginal, ASCII[20], at 44
  u32(0);
  for (const char c : std::string("2026:12:16 11:05:30")) exif.push_back(static_cast<unsigned char>(c));
  exif.push_back(0);
  // The picture: the script's plain JPEG (camera-base.jpg, from ImageMagick), with the
  // EXIF block as APP1 right after its start-of-image marker.
  std::ifstream in((fileName.substr(0, fileName.find_last_of(L'\\')) + L"\\camera-base.jpg").c_str(), std::ios::binary);
  const std::vector<char> base((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (base.size() < 4 || static_cast<unsigned char>(base[0]) != 0xFF || static_cast<unsigned char>(base[1]) != 0xD8) {
    return false;
  }
  std::ofstream out(fileName.c_str(), std::ios::binary);
  out.write(base.data(), 2);
  const std::size_t length = exif.size() + 2;
  const char app1[] = {'\xFF', '\xE1', static_cast<char>(length >> 8), static_cast<char>(length & 0xff)};
  out.write(app1, 4);
  out.write(reinterpret_cast<const char*>(exif.data()), static_cast<std::streamsize>(exif.size()));
  out.write(base.data() + 2, static_cast<std::streamsize>(base.size() - 2));
  return static_cast<bool>(out);
}

// A photograph whose camera kept no zone: the program asks how far the clock was ahead
// of UTC, and the time field shows the UTC time; the next photograph is offered the same
// offset.
void AskTheCameraClock(const TPlace& place) {
  const std::wstring photo = place.folder + L"\\camera.jpg";
  Check(WriteCameraJpeg(photo), "a camera JPEG without its zone is written");
  for (int round = 0; round < 2; ++round) {
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + place.exe + L"\" \"" + photo + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(place.exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      Check(false, "the program starts on the photograph");
      return;
    }
    TProgram program;
    program.process = process;
    WaitFor([&] { return (program.frame = TopWindowOf(process.dwProcessId, L"HelioposMeasureFrame")) != nullptr; }, 20000);
    const HWND question = DialogOf(program);
    const HWND hours = question ? FindWindowExW(question, nullptr, L"Edit", nullptr) : nullptr;
    Check(question && Text(question) == L"Camera clock" && hours,
          round == 0 ? "the camera-clock question comes up for the photograph" : "it comes up again for the next one",
          question ? Utf8(Text(question)) : "no question");
    if (hours) {
      if (round == 0) {
        SetText(hours, L"1");
      } else {
        Check(Text(hours) == L"1", "the offset given last time is offered", Utf8(Text(hours)));
      }
      PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(question, IDOK)));
    }
    program.time = PanelField(program, kTimeField);
    Check(WaitFor([&] { return program.time && Text(program.time) == L"2026-12-16 10:05:30"; }, 5000),
          "the time field has the camera's time less its hour ahead of UTC",
          program.time ? Utf8(Text(program.time)) : "no field");
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    Ended(program, 10000);
    Close(program);
  }
}

// A synthetic photograph: a limb-darkened disc on the dark sky with two spots, as a
// 24-bit BMP; the disc's centre (300.5, 250), radius 200.
void WritePhotograph(const std::wstring& fileName) {
  constexpr int width = 600, height = 500;
  const int stride = (width * 3 + 3) & ~3;
  std::vector<unsigned char> rows(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double r = std::hypot(x + 0.5 - 300.5, y + 0.5 - 250.0) / 200.0;
      double grey = 12;
      if (r < 1) grey = 220 * (0.4 + 0.6 * std::sqrt(1 - r * r));
      for (const auto& [sx, sy] : {std::pair{250.0, 200.0}, {360.0, 300.0}}) {
        const double d = std::hypot(x + 0.5 - sx, y + 0.5 - sy);
        if (d < 5) grey = 40;
        else if (d < 9 && grey > 140) grey = 140;
      }
      unsigned char* p = &rows[static_cast<std::size_t>(height - 1 - y) * stride + static_cast<std::size_t>(x) * 3];
      p[0] = p[1] = p[2] = static_cast<unsigned char>(grey);
    }
  }
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biSizeImage = static_cast<DWORD>(rows.size());
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::ofstream out(fileName.c_str(), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
}

// Find disc and Find spots on the photograph: the limb's circle where it was drawn, the
// two spots in the table, each search one undo step.
void FindTheDiscAndSpots(const TPlace& place) {
  const std::wstring photo = place.folder + L"\\photograph.bmp";
  WritePhotograph(photo);
  TProgram program = Start(place.exe, photo);
  const HWND fit = program.frame ? PanelField(program, kFitText) : nullptr;
  if (!fit) {
    Check(false, "the photograph opens with the disc's text");
    Close(program);
    return;
  }
  PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(kFindDisc, 0), 0);
  double x = 0, y = 0, radius = 0;
  const bool found = WaitFor([&] { return swscanf(Text(fit).c_str(), L"Centre %lf, %lf px; radius %lf", &x, &y, &radius) == 3; },
                             20000);
  Check(found && std::fabs(x - 300.5) < 1 && std::fabs(y - 250) < 1 && std::fabs(radius - 200) < 1.5,
        "Find disc fits the photograph's limb", Utf8(Text(fit)));
  PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(kFindSpots, 0), 0);
  CheckRows(program, 2, "Find spots puts the photograph's two spots in the table");
  Keys(program, {VK_CONTROL, 'Z'});
  CheckRows(program, 0, "one undo takes the found spots back");
  Keys(program, {VK_CONTROL, 'Z'});
  Check(WaitFor([&] { return swscanf(Text(fit).c_str(), L"Centre %lf", &x) != 1; }, 5000),
        "another takes the found limb back", Utf8(Text(fit)));
  Close(program);
}

// An EUV image as SDO's AIA writes it, small: a disc of radius 80 px whose header gives
// the disc, north, the time and the wavelength (WAVELNTH 171 angstrom).
void WriteEuvFits(const std::wstring& fileName) {
  constexpr int side = 200;
  std::string header;
  const auto card = [&header](const char* keyword, const char* value) {
    std::string line = keyword;
    line.resize(8, ' ');
    line += std::string("= ") + value;
    line.resize(80, ' ');
    header += line;
  };
  for (const auto& [keyword, value] :
       {std::pair{"SIMPLE", "T"}, {"BITPIX", "-32"}, {"NAXIS", "2"}, {"NAXIS1", "200"}, {"NAXIS2", "200"},
        {"CRPIX1", "100.5"}, {"CRPIX2", "100.5"}, {"CDELT1", "12.0"}, {"CDELT2", "12.0"}, {"RSUN_OBS", "960.0"},
        {"CROTA2", "0.0"}, {"DATE-OBS", "'2015-01-01T10:00:00'"}, {"TELESCOP", "'SDO/AIA'"}, {"WAVELNTH", "171"},
        {"WAVEUNIT", "'angstrom'"}}) {
    card(keyword, value);
  }
  header += std::string("END").append(77, ' ');
  header.resize((header.size() + 2879) / 2880 * 2880, ' ');
  std::string data;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double r = std::hypot(x + 0.5 - 100.0, y + 0.5 - 100.0) / 80.0;
      const float value = r < 1 ? static_cast<float>(500 + 300 * r * r) : 20.0f;  // brightened to the limb
      std::uint32_t bits;
      std::memcpy(&bits, &value, 4);
      for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>((bits >> shift) & 0xffu);
    }
  }
  data.resize((data.size() + 2879) / 2880 * 2880, '\0');
  std::ofstream(fileName.c_str(), std::ios::binary) << header << data;
}

// Find spots on an EUV image: its disc from the header as on any image, and a message
// that names the channel instead of a search; no spots in the table.
void RefuseSpotsOnAnEuvImage(const TPlace& place) {
  const std::wstring image = place.folder + L"\\euv171.fits";
  WriteEuvFits(image);
  TProgram program = Start(place.exe, image);
  const HWND fit = program.frame ? PanelField(program, kFitText) : nullptr;
  Check(fit && WaitFor([&] { return Text(fit).find(L"from the header") != std::wstring::npos; }, 10000),
        "the EUV image's disc comes from its header", fit ? Utf8(Text(fit)) : "no panel");
  PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(kFindSpots, 0), 0);
  HWND box = DialogOf(program);
  const std::wstring said = box ? BoxText(box) : L"";
  Check(said.find(L"Find spots reads white-light and continuum images only; this image is in EUV 171 \u00c5 "
                  L"(WAVELNTH = 171, WAVEUNIT = angstrom; SDO/AIA).") != std::wstring::npos,
        "Find spots names the EUV channel it does not search", box ? Utf8(said) : "no box");
  if (box) PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  Check(WaitFor([&] { return box && !IsWindow(box); }, 5000), "the message closes");
  CheckRows(program, 0, "no spots are found on the EUV image");
  Close(program);
}

// Memory in the program's process, for the list views' messages that take a pointer.
class TRemoteMemory {
public:
  TRemoteMemory(HANDLE process, std::size_t size)
      : process_(process), at_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
  ~TRemoteMemory() {
    if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
  }
  TRemoteMemory(const TRemoteMemory&) = delete;
  TRemoteMemory& operator=(const TRemoteMemory&) = delete;
  unsigned char* At() const { return static_cast<unsigned char*>(at_); }
  bool Write(const void* data, std::size_t size, std::size_t offset = 0) const {
    return at_ && WriteProcessMemory(process_, At() + offset, data, size, nullptr);
  }
  bool Read(void* data, std::size_t size, std::size_t offset = 0) const {
    return at_ && ReadProcessMemory(process_, At() + offset, data, size, nullptr);
  }

private:
  HANDLE process_;
  void* at_;
};

// A text of the program's status bar, by its part.
std::wstring StatusText(const TProgram& program, int part) {
  const HWND status = FindWindowExW(program.frame, nullptr, STATUSCLASSNAMEW, nullptr);
  constexpr std::size_t kChars = 512;
  TRemoteMemory memory(program.process.hProcess, kChars * sizeof(wchar_t));
  wchar_t text[kChars] = {};
  if (!status || !memory.Write(text, sizeof text)) return L"?";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(status, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(memory.At()), SMTO_BLOCK,
                      5000, &ignored);
  memory.Read(text, sizeof text - sizeof(wchar_t));
  return text;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

// The tool bar's buttons as "text" (or "-" for a separator) with their command numbers.
std::vector<std::pair<int, std::wstring>> ToolBarButtons(const TProgram& program) {
  std::vector<std::pair<int, std::wstring>> buttons;
  const HWND bar = FindWindowExW(program.frame, nullptr, TOOLBARCLASSNAMEW, nullptr);
  DWORD_PTR count = 0;
  SendMessageTimeoutW(bar, TB_BUTTONCOUNT, 0, 0, SMTO_BLOCK, 5000, &count);
  constexpr std::size_t kChars = 128;
  TRemoteMemory memory(program.process.hProcess, sizeof(TBBUTTON) + kChars * sizeof(wchar_t));
  for (DWORD_PTR k = 0; k < count; ++k) {
    DWORD_PTR ignored = 0;
    TBBUTTON button{};
    SendMessageTimeoutW(bar, TB_GETBUTTON, k, reinterpret_cast<LPARAM>(memory.At()), SMTO_BLOCK, 5000, &ignored);
    memory.Read(&button, sizeof button);
    if (button.fsStyle & BTNS_SEP) {
      buttons.push_back({0, L"-"});
      continue;
    }
    wchar_t text[kChars] = {};
    memory.Write(text, sizeof text, sizeof(TBBUTTON));
    SendMessageTimeoutW(bar, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button.idCommand),
                        reinterpret_cast<LPARAM>(memory.At() + sizeof(TBBUTTON)), SMTO_BLOCK, 5000, &ignored);
    memory.Read(text, sizeof text - sizeof(wchar_t), sizeof(TBBUTTON));
    buttons.push_back({button.idCommand, text});
  }
  return buttons;
}

// The tool bar, the View menu's zoom and the status line's read-out against the core's
// table and read-outs: the Linux window's test checks its own against the same.
void CommandsAndStatusLine(const TPlace& place) {
  using namespace heliopos::measure;
  TProgram program = Start(place.exe, place.Table());
  Check(program.frame && WaitFor([&] { return Rows(program) == 3; }, 5000), "the measurement opens for its commands");
  if (!program.frame) {
    Close(program);
    return;
  }
  std::vector<std::pair<int, std::wstring>> expected;
  for (const TCommandId id : ToolBar()) {
    expected.push_back(id == TCommandId::None ? std::pair<int, std::wstring>{0, L"-"}
                                              : std::pair{static_cast<int>(id), Wide(ButtonLabel(FindCommand(id)->text))});
  }
  const auto buttons = ToolBarButtons(program);
  std::string shown;
  for (const auto& [id, text] : buttons) shown += Utf8(text) + "(" + std::to_string(id) + ") ";
  Check(buttons == expected, "the tool bar holds the core's commands in its order, Select, Find disc and Find spots too",
        shown);

  // The zoom in the status bar, and the View menu's commands by their numbers.
  RECT client;
  GetClientRect(program.view, &client);
  const double fitted = std::min(static_cast<double>(client.right) / kWidth, static_cast<double>(client.bottom) / kHeight);
  const auto zoomShown = [&](double zoom) {
    const std::wstring text = Wide(EnglishText(ZoomReadout(zoom)));
    return WaitFor([&] { return StatusText(program, 2) == text; }, 3000);
  };
  Check(zoomShown(fitted), "the status bar shows the fitted zoom", Utf8(StatusText(program, 2)));
  const auto view = [&](TCommandId id) {
    PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
    Settle(program);
  };
  view(TCommandId::ZoomIn);
  Check(zoomShown(2 * fitted), "View > Zoom in doubles the zoom", Utf8(StatusText(program, 2)));
  view(TCommandId::ZoomOut);
  view(TCommandId::ZoomOut);
  Check(zoomShown(fitted / 2), "View > Zoom out halves it", Utf8(StatusText(program, 2)));
  view(TCommandId::ActualSize);
  Check(zoomShown(1.0), "View > Actual size shows the image's pixels", Utf8(StatusText(program, 2)));
  view(TCommandId::FitToWindow);
  Check(zoomShown(fitted), "View > Fit to window shows it whole again", Utf8(StatusText(program, 2)));

  // The read-out over the first spot: the core's, for the measurement saved, with the
  // drawing's grey there.
  heliopos::SetArithmeticMode();
  TSession session;
  session.Reset(OpenSession(Utf8(place.Table())).state);
  const POINT p = OnView(program, 330.0, 300.0);
  const double originX = kWidth / 2.0 - client.right / (2 * fitted), originY = kHeight / 2.0 - client.bottom / (2 * fitted);
  const heliopos::TImagePoint at{originX + p.x / fitted, originY + p.y / fitted};
  const std::string line = EnglishText(PointerReadout(session.Solution(), session.Measurement(), at, 40));
  Mouse(program, WM_MOUSEMOVE, 0, p);
  Check(WaitFor([&] { return StatusText(program, 1) == Wide(line); }, 3000) && line.find(" b ") != std::string::npos,
        "the status line reads out x, y, the value and b, l, CMD as the core does", Utf8(StatusText(program, 1)) + " / " + line);
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the measurement closes unchanged");
  Close(program);
}

// File > Open the rotation's map... of a measurement not saved yet says why there is no
// map: it is drawn from the measurements saved beside it.
void RotationMapOfAnUnsavedMeasurement(const TPlace& place) {
  TProgram program = Start(place.exe, place.Drawing());
  Check(program.frame != nullptr, "the drawing opens for its rotation's map");
  if (!program.frame) return;
  PostMessageW(program.frame, WM_COMMAND,
               MAKEWPARAM(static_cast<int>(heliopos::measure::TCommandId::RotationMap), 0), 0);
  const HWND box = DialogOf(program);
  Check(box && BoxText(box).find(L"Save the measurement first") != std::wstring::npos,
        "the rotation's map of an unsaved measurement asks to save it first", box ? Utf8(BoxText(box)) : "no box");
  if (box) PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  WaitFor([&] { return box && !IsWindow(box); }, 5000);
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the drawing closes after the question");
  Close(program);
}

// A cell's text of one of the program's list views.
std::wstring ItemText(const TProgram& program, HWND list, int row, int column) {
  constexpr std::size_t kChars = 256;
  TRemoteMemory memory(program.process.hProcess, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(memory.At() + sizeof(LVITEMW));
  item.cchTextMax = kChars;
  if (!memory.Write(&item, sizeof item)) return L"?";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory.At()),
                      SMTO_BLOCK, 5000, &ignored);
  wchar_t text[kChars] = {};
  memory.Read(text, sizeof text - sizeof(wchar_t), sizeof(LVITEMW));
  return text;
}

// A double click in the middle of a cell of a list view, as the mouse gives it.
bool DoubleClickCell(const TProgram& program, HWND list, int row, int column) {
  TRemoteMemory memory(program.process.hProcess, sizeof(RECT));
  RECT cell{LVIR_LABEL, column, 0, 0};
  if (!memory.Write(&cell, sizeof cell)) return false;
  DWORD_PTR found = 0;
  SendMessageTimeoutW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory.At()),
                      SMTO_BLOCK, 5000, &found);
  if (!found || !memory.Read(&cell, sizeof cell)) return false;
  const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at, SMTO_BLOCK, 5000, &ignored);
  SendMessageTimeoutW(list, WM_LBUTTONUP, 0, at, SMTO_BLOCK, 5000, &ignored);
  return true;
}

// The cell editor a double click opened: the list's child edit control.
HWND CellEditorOf(HWND list) {
  HWND edit = nullptr;
  WaitFor([&] { return (edit = FindWindowExW(list, nullptr, L"Edit", nullptr)) != nullptr; }, 5000);
  return edit;
}

// Types into a cell's editor and presses Enter.
bool TypeInCell(const TProgram& program, HWND list, int row, int column, const std::wstring& text) {
  if (!DoubleClickCell(program, list, row, column)) return false;
  const HWND edit = CellEditorOf(list);
  if (!edit) return false;
  SetText(edit, text);
  heliopos::driving::PostKey(edit, VK_RETURN);
  return WaitFor([&] { return !IsWindow(edit); }, 5000);
}

// The observer's day on the measured drawing: the groups suggested, a class typed in the
// group list (and a wrong one refused), a spot's outline drawn with the area tool, a
// region file opened; all saved.
void MeasureTheDay(const TPlace& place) {
  const std::wstring dayTable = place.folder + L"\\day.tsv";
  TProgram program = Start(place.exe, place.Table());
  const HWND groups = program.frame ? FindWindowExW(program.frame, program.list, WC_LISTVIEWW, nullptr) : nullptr;
  Check(groups && WaitFor([&] { return Rows(program) == 3; }, 5000), "the measurement opens with its group list");
  if (!groups) {
    Close(program);
    return;
  }
  const auto groupRows = [&] {
    DWORD_PTR count = 0;
    SendMessageTimeoutW(groups, LVM_GETITEMCOUNT, 0, 0, SMTO_BLOCK, 5000, &count);
    return static_cast<int>(count);
  };
  Check(groupRows() == 1 && ItemText(program, groups, 0, 1) == L"3", "before grouping, one row holds the 3 spots",
        Utf8(ItemText(program, groups, 0, 0)));
  PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(kSuggestGroups, 0), 0);
  Check(WaitFor([&] { return ItemText(program, program.list, 0, kSpotGroupColumn) == L"1"; }, 5000),
        "Suggest groups names the first spot's group 1", Utf8(ItemText(program, program.list, 0, kSpotGroupColumn)));
  Check(ItemText(program, groups, 0, 0) == L"1", "the group list starts with group 1", Utf8(ItemText(program, groups, 0, 0)));

  Check(TypeInCell(program, groups, 0, 5, L"dkc") &&
            WaitFor([&] { return ItemText(program, groups, 0, 5) == L"Dkc"; }, 5000),
        "a class typed in the group list is the McIntosh class, as Dkc", Utf8(ItemText(program, groups, 0, 5)));
  TypeInCell(program, groups, 0, 5, L"Xyz");
  const HWND box = DialogOf(program);
  Check(box && ItemText(program, groups, 0, 5) == L"Dkc", "a class that is none is refused, the old one kept",
        box ? Utf8(BoxText(box)) : "no message");
  if (box) PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  WaitFor([&] { return box && !IsWindow(box); }, 20000);

  // The area tool round the second spot (520, 455), closed with Enter.
  FocusView(program);
  Check(ChooseTool(program, 'A', kToolArea), "A chooses the area tool");
  for (const auto& [dx, dy] : {std::pair{-9.0, -9.0}, {9.0, -9.0}, {9.0, 9.0}, {-9.0, 9.0}}) Click(program, 520 + dx, 455 + dy);
  PostKey(program, VK_RETURN);
  // Each click repaints the view; on a busy machine under Wine that can take seconds.
  Check(WaitFor([&] { return !ItemText(program, program.list, 1, kSpotAreaMshColumn).empty(); }, 20000),
        "the outline closed with Enter gives the spot its area", Utf8(ItemText(program, program.list, 1, kSpotAreaMshColumn)));

  // The NOAA regions of a day, through the Open dialog.
  PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(kOpenRegions, 0), 0);
  Check(SaveAs(program, place.folder + L"\\regions-SRS.txt"), "the Open dialog takes the region file");
  // The summary is of 2015, the drawing of another year: said, by how many days, and not drawn.
  const HWND dayBox = DialogOf(program);
  Check(dayBox && BoxText(dayBox).find(L"days before the image: not used") != std::wstring::npos,
        "a region file of another year is said to be of another day", dayBox ? Utf8(BoxText(dayBox)) : "no box");
  if (dayBox) PostMessageW(dayBox, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  Check(WaitFor([&] { return !ItemText(program, groups, 0, 6).empty(); }, 5000),
        "with regions open each group says its NOAA match", Utf8(ItemText(program, groups, 0, 6)));

  Keys(program, {VK_CONTROL, VK_SHIFT, 'S'});
  Check(SaveAs(program, dayTable), "the day's measurement is saved as day.tsv");
  std::string sidecar;
  WaitFor([&] {
    std::ifstream in((place.folder + L"\\day.measure.json").c_str());
    sidecar.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return sidecar.find("noaaRegions") != std::string::npos;
  }, 5000);
  Check(sidecar.find("\"outline\"") != std::string::npos && sidecar.find("Dkc") != std::string::npos &&
            sidecar.find("regions-SRS.txt") != std::string::npos,
        "its sidecar keeps the outline, the class and the region file");
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the day's measurement closes saved");
  Close(program);
}

// A click on a row of a list view, with the keys (MK_CONTROL, MK_SHIFT) held as given.
bool ClickRow(const TProgram& program, HWND list, int row, WPARAM keys) {
  TRemoteMemory memory(program.process.hProcess, sizeof(RECT));
  RECT cell{LVIR_LABEL, 0, 0, 0};
  if (!memory.Write(&cell, sizeof cell)) return false;
  DWORD_PTR found = 0;
  SendMessageTimeoutW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory.At()),
                      SMTO_BLOCK, 5000, &found);
  if (!found || !memory.Read(&cell, sizeof cell)) return false;
  const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(list, WM_LBUTTONDOWN, MK_LBUTTON | keys, at, SMTO_BLOCK, 5000, &ignored);
  SendMessageTimeoutW(list, WM_LBUTTONUP, keys, at, SMTO_BLOCK, 5000, &ignored);
  return true;
}

int SelectedRows(HWND list) {
  DWORD_PTR count = 0;
  SendMessageTimeoutW(list, LVM_GETSELECTEDCOUNT, 0, 0, SMTO_BLOCK, 5000, &count);
  return static_cast<int>(count);
}

// The group column of a saved table's rows, in order.
std::vector<std::string> SavedGroups(const std::wstring& table) {
  std::ifstream in(table.c_str());
  std::vector<std::string> groups;
  std::string line;
  std::size_t column = std::string::npos;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    for (std::size_t from = 0;;) {
      const std::size_t tab = line.find('\t', from);
      cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    if (column == std::string::npos) {
      column = static_cast<std::size_t>(std::find(cells.begin(), cells.end(), "group") - cells.begin());
    } else if (!line.empty() && line[0] != '#') {
      groups.push_back(column < cells.size() ? cells[column] : "?");
    }
  }
  return groups;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Two spots of one group selected with a click and a Ctrl+click become a new group with
// Groups > Split selected spots: both in one step, with one reason kept for the split,
// and one undo brings both back.
void SplitTwoSpots(const TPlace& place) {
  const std::wstring table = place.folder + L"\\split.tsv", sidecar = place.folder + L"\\split.measure.json";
  TProgram program = Start(place.exe, place.Table());
  Check(program.frame && WaitFor([&] { return Rows(program) == 3; }, 5000), "the measurement opens for the split");
  if (!program.frame) return;
  for (int row = 0; row < 3; ++row) TypeInCell(program, program.list, row, kSpotGroupColumn, L"1");
  Check(WaitFor([&] { return ItemText(program, program.list, 2, kSpotGroupColumn) == L"1"; }, 5000),
        "the three spots are put in group 1 through their group cells", Utf8(ItemText(program, program.list, 2, kSpotGroupColumn)));
  ClickRow(program, program.list, 0, 0);
  ClickRow(program, program.list, 1, MK_CONTROL);
  Check(SelectedRows(program.list) == 2, "a click and a Ctrl+click select two rows of the spot table",
        std::to_string(SelectedRows(program.list)) + " selected");
  PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(kSplitSpots, 0), 0);
  Check(WaitFor([&] { return ItemText(program, program.list, 0, kSpotGroupColumn) == L"2"; }, 5000) &&
            ItemText(program, program.list, 1, kSpotGroupColumn) == L"2" && ItemText(program, program.list, 2, kSpotGroupColumn) == L"1",
        "Split selected spots puts both selected spots in group 2, the third stays in 1",
        Utf8(ItemText(program, program.list, 0, kSpotGroupColumn) + L" " + ItemText(program, program.list, 1, kSpotGroupColumn) + L" " +
             ItemText(program, program.list, 2, kSpotGroupColumn)));
  Keys(program, {VK_CONTROL, VK_SHIFT, 'S'});
  Check(SaveAs(program, table), "the split measurement is saved as split.tsv");
  std::string json;
  WaitFor([&] {
    std::ifstream in(sidecar.c_str());
    json.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return json.find("groupSplits") != std::string::npos;
  }, 5000);
  const std::vector<std::string> saved = SavedGroups(table);
  Check(saved == std::vector<std::string>{"2", "2", "1"}, "the saved table has the two spots in group 2",
        saved.size() == 3 ? saved[0] + " " + saved[1] + " " + saved[2] : std::to_string(saved.size()) + " rows");
  Check(Occurrences(json, "\"from\": \"1\"") == 1 && Occurrences(json, "\"otherSpot\"") == 1,
        "its sidecar keeps one reason for the split, group 2 from group 1");
  Keys(program, {VK_CONTROL, 'Z'});
  Check(WaitFor([&] { return ItemText(program, program.list, 0, kSpotGroupColumn) == L"1"; }, 5000) &&
            ItemText(program, program.list, 1, kSpotGroupColumn) == L"1",
        "one undo brings both spots back to group 1",
        Utf8(ItemText(program, program.list, 0, kSpotGroupColumn) + L" " + ItemText(program, program.list, 1, kSpotGroupColumn)));
  Keys(program, {VK_CONTROL, 'S'});
  WaitFor([&] { return SavedGroups(table) == std::vector<std::string>{"1", "1", "1"}; }, 5000);
  Check(SavedGroups(table) == std::vector<std::string>{"1", "1", "1"}, "saved after the undo, all three are in group 1");
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the split measurement closes saved");
  Close(program);
}

// The grouping's thresholds: changed in their dialog, offered again at the next start.
void RememberTheThresholds(const TPlace& place) {
  for (int round = 0; round < 2; ++round) {
    TProgram program = Start(place.exe, place.Table());
    if (!program.frame) {
      Check(false, "the program starts for the thresholds");
      return;
    }
    PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(kGroupingThresholds, 0), 0);
    const HWND dialog = DialogOf(program);
    const HWND latitude = dialog ? FindWindowExW(dialog, nullptr, L"Edit", nullptr) : nullptr;
    Check(latitude && Text(dialog) == L"Grouping thresholds",
          round == 0 ? "Groups > Thresholds asks for the thresholds" : "and again at the next start",
          dialog ? Utf8(Text(dialog)) : "no dialog");
    if (latitude) {
      if (round == 0) {
        Check(Text(latitude) == L"5", "the latitude step starts at 5 degrees", Utf8(Text(latitude)));
        SetText(latitude, L"7,5");
      } else {
        Check(Text(latitude) == L"7.5", "the latitude step given last time is offered", Utf8(Text(latitude)));
      }
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      WaitFor([&] { return !IsWindow(dialog); }, 5000);
    }
    PostMessageW(program.frame, WM_CLOSE, 0, 0);
    Check(Ended(program, 10000), "the thresholds change nothing to save");
    Close(program);
  }
}


// The month's report from the window: the drawing measured above saved into the month's
// folder, File > Monthly report... on it, the AAVSO file saved through the Save dialog as month-report.RAW, which
// the script compares with heliopos-cli report on the same tables.
void MakeTheMonthsReport(const TPlace& place) {
  constexpr int kMonthlyReport = 230, kReportText = 30, kReportName = 25, kReportSave = 40;
  TProgram program = Start(place.exe, place.Table());
  Check(program.frame && WaitFor([&] { return Rows(program) == 3; }, 5000), "the measurement to report opens");
  if (!program.frame) return;
  Keys(program, {VK_CONTROL, VK_SHIFT, 'S'});
  const std::wstring day = place.folder + L"\\month\\day-16.tsv";
  Check(SaveAs(program, day) && WaitFor([&] { return Exists(day); }, 5000), "the day is saved into the month's folder");
  PostMessageW(program.frame, WM_COMMAND, MAKEWPARAM(kMonthlyReport, 0), 0);
  HWND report = nullptr;
  WaitFor([&] { return (report = TopWindowOf(program.process.dwProcessId, L"#32770")) && GetDlgItem(report, kReportText); });
  Check(report && GetDlgItem(report, kReportText), "File > Monthly report... opens its dialog");
  if (report) {
    const std::wstring text = Text(GetDlgItem(report, kReportText));
    Check(text.find(L"Solar data from: LUMA") != std::wstring::npos, "the dialog shows the AAVSO file of the month",
          Utf8(text.substr(0, 200)));
    Check(Text(GetDlgItem(report, kReportName)) == L"LUMA2612.RAW", "and the network's file name",
          Utf8(Text(GetDlgItem(report, kReportName))));
    PostMessageW(report, WM_COMMAND, MAKEWPARAM(kReportSave, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(report, kReportSave)));
    // The Save dialog: the other dialog of the program, in front of the report's.
    HWND save = nullptr;
    WaitFor([&] {
      save = TopWindowOf(program.process.dwProcessId, L"#32770");
      return save && save != report;
    });
    const std::wstring saved = place.folder + L"\\month-report.RAW";
    Check(save && save != report && SaveIn(save, saved) && WaitFor([&] { return Exists(saved); }, 10000),
          "Save report... writes the file");
    PostMessageW(report, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    WaitFor([&] { return !IsWindow(report); }, 5000);
  }
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the window closes after the report");
  Close(program);
}

// The morning of tests/data/measure/season/ (copied to season\ with its table saved by
// the Linux core) beside the morning before, as the Linux window test opens it: A's area
// in MSH and MSD in the spot list, group 1 followed back to the day before in the group list.
void ShowTheAreasAndTheTracks(const TPlace& place) {
  TProgram program = Start(place.exe, place.folder + L"\\season\\2026-12-16.tsv");
  Check(program.frame && WaitFor([&] { return Rows(program) == 3; }, 5000), "the season's morning opens");
  if (!program.frame) return;
  // 500 square pixels on a disc of 708.66 px: 317 millionths of the disc as seen.
  Check(ItemText(program, program.list, 0, kSpotAreaMsdColumn) == L"317", "the spot list gives A's area in MSD",
        Utf8(ItemText(program, program.list, 0, kSpotAreaMsdColumn)));
  Check(ItemText(program, program.list, 0, kSpotAreaMshColumn) == L"214", "and in MSH, as heliopos-cli spots does",
        Utf8(ItemText(program, program.list, 0, kSpotAreaMshColumn)));
  const HWND groups = FindWindowExW(program.frame, program.list, WC_LISTVIEWW, nullptr);
  int one = -1;
  for (int row = 0; groups && row < 3; ++row) {
    if (ItemText(program, groups, row, 0) == L"1") one = row;
  }
  Check(one >= 0 && ItemText(program, groups, one, kGroupTrackColumn) == L"2026-12-15 N1",
        "the group list follows group 1 back to the morning before",
        one >= 0 ? Utf8(ItemText(program, groups, one, kGroupTrackColumn)) : "no group 1");
  Check(one >= 0 && ItemText(program, groups, one, kGroupSinceColumn) == L"2026-12-15 09:30",
        "and says since when it has been seen",
        one >= 0 ? Utf8(ItemText(program, groups, one, kGroupSinceColumn)) : "no group 1");
  PostMessageW(program.frame, WM_CLOSE, 0, 0);
  Check(Ended(program, 10000), "the season's morning closes unchanged");
  Close(program);
}

// The scenarios, in order: each starts the program afresh; a later one may use the files
// an earlier one saved.
const struct {
  const char* name;
  void (*run)(const TPlace&);
} kScenarios[] = {
    {"measure the drawing", MeasureTheDrawing},
    {"reopen and save as", ReopenAndSaveAs},
    {"the commands and the status line are the core's", CommandsAndStatusLine},
    {"the rotation's map of an unsaved measurement", RotationMapOfAnUnsavedMeasurement},
    {"save back a Linux measurement", SaveBackLinuxMeasurement},
    {"type P over the ephemeris, with Tab through the panel", TypePOverTheEphemeris},
    {"drop a measurement on the window", DropAFile},
    {"rename a spot in the table", RenameASpot},
    {"ask the camera's clock of a photograph", AskTheCameraClock},
    {"find the disc and the spots of a photograph", FindTheDiscAndSpots},
    {"refuse spots on an EUV image, naming its channel", RefuseSpotsOnAnEuvImage},
    {"measure the day: groups, a class, an outline, NOAA regions", MeasureTheDay},
    {"remember the grouping's thresholds", RememberTheThresholds},
    {"split two selected spots into a new group", SplitTwoSpots},
    {"make the month's AAVSO report in the window", MakeTheMonthsReport},
    {"show the areas and the tracks of a season's morning", ShowTheAreasAndTheTracks},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: measure_window_driver.exe HELIOPOS-MEASURE.EXE FOLDER\n");
    return 2;
  }
  const TPlace place{argv[1], argv[2]};
  for (const auto& scenario : kScenarios) {
    std::printf("# %s\n", scenario.name);
    scenario.run(place);
  }
  return Failures() == 0 ? 0 : 1;
}
