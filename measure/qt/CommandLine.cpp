#include "measure/qt/CommandLine.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <memory>

#include "computation/ArithmeticMode.h"
#include "measure/batch/BatchMode.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/SolarImage.h"
#include "measure/template/DrawingTemplate.h"

namespace heliopos::measure {

namespace {

// The help or the version, told as lost when standard output cannot take it (a full
// disk, /dev/full): 3 and the reason, never 0.
int WriteStandardOutput(const char* text) {
  errno = 0;
  if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
  const int error = errno != 0 ? errno : EIO;
  std::fprintf(stderr, "heliopos-measure: cannot write to standard output: %s\n", std::strerror(error));
  return 3;
}

// Whether Qt has anything to show a window on: a display named in DISPLAY or
// WAYLAND_DISPLAY, or a platform chosen with QT_QPA_PLATFORM. Without one, Qt prints its
// own advice about plugins and aborts; heliopos says it in one line, as heliopos does.
bool DisplayAvailable() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace


void InstallTranslations(QCoreApplication& app) {
  auto* qt = new QTranslator(&app);
  if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  }
  auto* own = new QTranslator(&app);
  if (own->load(QLocale(), QStringLiteral("heliopos-measure"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
    QCoreApplication::installTranslator(own);
  }
}

int RunMeasure(int argc, char** argv) {
  SetArithmeticMode();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (IsBatchCommand(args)) {
    QCoreApplication app(argc, argv);  // no window, no display: only the image readers
    TStdioBatchOutput output(stdout, stderr);
    return RunBatchCommand(
        ParseBatchCommand(args),
        [](const std::string& fileName) { return TSolarImage::LoadBytes(fileName).TakePixels(); }, output);
  }
  const TCommandLine line = ParseCommandLine(args);
  switch (line.action) {
    case TCommandLine::TAction::Help: return WriteStandardOutput(kCommandLineUsage);
    case TCommandLine::TAction::Version: return WriteStandardOutput("heliopos-measure " HELIOPOS_VERSION "\n");
    case TCommandLine::TAction::Error:
      std::fprintf(stderr, "heliopos-measure: %s\n%s", line.error.c_str(), kCommandLineUsage);
      return 2;
    case TCommandLine::TAction::Template: {
      // Drawing on a PDF or SVG page needs fonts but no screen: the offscreen platform
      // unless the caller chose one.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      QGuiApplication app(argc, argv);
      try {
        WriteDrawingTemplate(TemplateRequestFrom(line), line.file);
      } catch (const EFileError& error) {
        std::fprintf(stderr, "heliopos-measure: %s\n", WithFullStop(error.Message()).c_str());
        return 3;
      } catch (const Exception& error) {
        std::fprintf(stderr, "heliopos-measure: %s\n", WithFullStop(error.Message()).c_str());
        return 1;
      }
      return 0;
    }
    case TCommandLine::TAction::Window: break;
  }
  if (!DisplayAvailable()) {
    std::fputs("heliopos-measure: no display available (DISPLAY is not set); "
               "start it from a graphical session, or use --detect, --table or --template\n",
               stderr);
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("heliopos"));
  QApplication::setApplicationName(QStringLiteral("heliopos-measure"));
  QApplication::setApplicationVersion(QStringLiteral(HELIOPOS_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("heliopos-measure"));
  InstallTranslations(app);
  TMainWindow window;
  window.show();
  // The name's bytes as given, even when they are not UTF-8 (FileNameFromBytes keeps them).
  if (!line.file.empty()) window.OpenFile(FileNameFromBytes(line.file));
  return app.exec();
}

}  // namespace heliopos::measure
