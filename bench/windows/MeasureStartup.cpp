// Starts a window program again and again and reports, as medians, the time from
// CreateProcess until the program first waits for input (WaitForInputIdle: its window
// created, shown and painted, its queue empty) and the peak working set it reached by then.
//
//   measure_startup.exe RUNS PROGRAM.EXE
//
// Prints "PROGRAM: first frame MEDIAN ms (MIN-MAX), peak memory MEDIAN MB".

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

BOOL CALLBACK CloseWindowOf(HWND window, LPARAM process) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == static_cast<DWORD>(process) && IsWindowVisible(window)) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: measure_startup.exe RUNS PROGRAM.EXE\n");
    return 2;
  }
  const int runs = _wtoi(argv[1]);
  std::vector<double> milliseconds;
  std::vector<double> megabytes;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  for (int run = 0; run < runs; ++run) {
    std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER start, ready;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
      std::fprintf(stderr, "measure_startup: cannot start %ls\n", argv[2]);
      return 1;
    }
    WaitForInputIdle(process.hProcess, 30000);
    QueryPerformanceCounter(&ready);
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    milliseconds.push_back(1000.0 * static_cast<double>(ready.QuadPart - start.QuadPart) /
                           static_cast<double>(frequency.QuadPart));
    megabytes.push_back(static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0));
    EnumWindows(&CloseWindowOf, static_cast<LPARAM>(process.dwProcessId));
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Sleep(200);
  }
  std::printf("%ls: first frame %.0f ms (%.0f-%.0f), peak memory %.1f MB\n", argv[2],
              Median(milliseconds), *std::min_element(milliseconds.begin(), milliseconds.end()),
              *std::max_element(milliseconds.begin(), milliseconds.end()), Median(megabytes));
  return 0;
}
