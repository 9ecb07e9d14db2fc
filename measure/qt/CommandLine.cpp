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
#include "measure/batch/ProgramRun.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/SolarImage.h"
#include "measure/template/DrawingTemplate.h"

namespace heliopos::measure {

namespace {

// Whether Qt has anything to show a window on: a display named in DISPLAY or
// WAYLAND_DISPLAY, or a platform chosen with QT_QPA_PLATFORM. Without one, Qt prints its
// own advice about plugins and aborts; heliopos-measure says it in one line, as heliopos does.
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
  TProgramParts parts;
  parts.writeOutput = [](std::string_view text) {
    errno = 0;
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 &&
           !std::ferror(stdout);
  };
  parts.outputProblem = [] { return std::string(std::strerror(errno != 0 ? errno : EIO)); };
  parts.writeError = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); };
  parts.runBatch = [&](const TBatchCommand& command) {
    QCoreApplication app(argc, argv);  // no window, no display: only the image readers
    TStdioBatchOutput output(stdout, stderr);
    return RunBatchCommand(
        command, [](const std::string& fileName) { return TSolarImage::LoadBytes(fileName).TakePixels(); }, output);
  };
  parts.writeTemplate = [&](const TCommandLine& line) {
    // Drawing on a PDF or SVG page needs fonts but no screen: the offscreen platform
    // unless the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    WriteDrawingTemplate(TemplateRequestFrom(line), line.file);
  };
  parts.runWindow = [&](const TCommandLine& line) {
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
  };
  return RunProgram(std::vector<std::string>(argv + 1, argv + argc), parts);
}

}  // namespace heliopos::measure
