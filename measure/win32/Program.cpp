#include "measure/win32/Program.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "computation/ArithmeticMode.h"
#include "computation/Errors.h"
#include "files/SafeFile.h"
#include "measure/CommandLineOptions.h"
#include "measure/batch/BatchMode.h"
#include "measure/batch/ProgramRun.h"
#include "measure/template/TemplateSvg.h"
#include "measure/win32/BatchImages.h"
#include "measure/win32/Console.h"
#include "measure/win32/MainFrame.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

namespace {

// The arguments after the program's name, UTF-8, as Windows splits the command line.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int k = 1; k < count; ++k) arguments.push_back(Narrow(words[k]));
  LocalFree(words);
  return arguments;
}

bool EndsWithSvg(const std::string& path) {
  const std::wstring wide = Widen(path);
  return wide.size() >= 4 && CompareStringOrdinal(wide.c_str() + wide.size() - 4, 4, L".svg", 4, TRUE) == CSTR_EQUAL;
}

void WriteTemplate(const TCommandLine& line) {
  // Windows has no PDF writer of its own to draw on; a PDF comes from printing the
  // template to the system's PDF printer.
  if (!EndsWithSvg(line.file)) {
    throw Exception("on Windows the template is written as SVG (-o FILE.svg); for a PDF, print it to the "
                    "system's PDF printer from the File menu");
  }
  WriteTemplateSvg(TemplateRequestFrom(line), line.file);
}

// The system's reason for the last failed call, in its words.
std::string LastErrorText() {
  const DWORD error = GetLastError();
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  if (text) LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.')) wide.pop_back();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

// The console the program was started from, or the files its output was sent to.
class TConsoleBatchOutput : public TBatchOutput {
public:
  bool Write(std::string_view text) override {
    if (WriteToConsole(TStream::Output, text)) return true;
    problem_ = LastErrorText();
    return false;
  }
  std::string WriteProblem() const override { return problem_; }
  void Message(std::string_view text) override { WriteToConsole(TStream::Error, text); }
  bool ShowsProgress() const override { return IsConsole(TStream::Error); }

private:
  std::string problem_;
};

}  // namespace

int RunProgram(HINSTANCE instance, int show) {
  SetArithmeticMode();
  std::string problem;
  TProgramParts parts;
  parts.writeOutput = [&](std::string_view text) {
    if (WriteToConsole(TStream::Output, text)) return true;
    problem = LastErrorText();
    return false;
  };
  parts.outputProblem = [&] { return problem; };
  parts.writeError = [](std::string_view text) { WriteToConsole(TStream::Error, text); };
  parts.runBatch = [](const TBatchCommand& command) {
    TConsoleBatchOutput output;
    return RunBatchCommand(command, ReadBatchImage, output);
  };
  parts.writeTemplate = WriteTemplate;
  parts.runWindow = [&](const TCommandLine& line) { return RunMainFrame(instance, show, line.file); };
  return measure::RunProgram(Arguments(), parts);
}

}  // namespace heliopos::measure::win32
