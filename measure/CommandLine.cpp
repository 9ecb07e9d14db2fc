#include "measure/CommandLine.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "computation/ArithmeticMode.h"
#include "computation/NumberText.h"
#include "measure/batch/BatchMode.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/SolarImage.h"
#include "measure/template/DrawingTemplate.h"

namespace heliopos::measure {

namespace {

constexpr const char* kUsage =
    "usage: heliopos-measure [FILE]\n"
    "       heliopos-measure --template TIME --diameter MM -o FILE [--projection] [--step 5|10|15|30]\n"
    "       heliopos-measure --detect IMAGE... [--time TIME] [--north DEG] [--mirrored] [-o FOLDER]\n"
    "       heliopos-measure --table MEASUREMENT.tsv\n"
    "\n"
    "FILE is an image (PNG, JPEG, TIFF, BMP, WebP, FITS) or a saved measurement\n"
    "(NAME.tsv with NAME.measure.json beside it). --template writes an A4 drawing\n"
    "template for the moment TIME (UTC, \"2026-12-16 10:00\"): PDF, or SVG when FILE\n"
    "ends in .svg; it needs no display. --detect measures images without a window: the\n"
    "disc, north and spots, one NAME.tsv and NAME.measure.json each; --table prints a\n"
    "saved measurement's table.\n";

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

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  auto fail = [&line](std::string message) {
    line.action = TCommandLine::TAction::Error;
    line.error = std::move(message);
    return line;
  };
  bool haveDiameter = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) return nullptr;
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      line.action = TCommandLine::TAction::Help;
      return line;
    } else if (arg == "--version") {
      line.action = TCommandLine::TAction::Version;
      return line;
    } else if (arg == "--template") {
      const std::string* time = value();
      if (!time) return fail("--template needs a time");
      line.action = TCommandLine::TAction::Template;
      line.time = *time;
    } else if (arg == "--diameter") {
      const std::string* text = value();
      if (!text) return fail("--diameter needs a value in millimetres");
      try {
        line.diameterMm = TextToNumber(*text);
      } catch (const Exception&) {
        return fail("'" + *text + "' is not a diameter in millimetres");
      }
      haveDiameter = true;
    } else if (arg == "-o" || arg == "--output") {
      const std::string* file = value();
      if (!file) return fail("-o needs a file name");
      line.file = *file;
    } else if (arg == "--projection") {
      line.projection = true;
    } else if (arg == "--step") {
      const std::string* text = value();
      if (!text || (*text != "5" && *text != "10" && *text != "15" && *text != "30")) {
        return fail("--step must be 5, 10, 15 or 30");
      }
      line.stepDegrees = std::stoi(*text);
    } else if (arg.starts_with("-") && arg != "-") {
      return fail("unknown option '" + arg + "'");
    } else if (line.file.empty()) {
      line.file = arg;
    } else {
      return fail("more than one file named");
    }
  }
  if (line.action == TCommandLine::TAction::Template) {
    if (!haveDiameter) return fail("--template needs --diameter MM");
    if (line.file.empty()) return fail("--template needs -o FILE");
  } else if (haveDiameter || line.projection) {
    return fail("--diameter and --projection go with --template");
  }
  return line;
}

int RunMeasure(int argc, char** argv) {
  SetArithmeticMode();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (IsBatchCommand(args)) {
    QCoreApplication app(argc, argv);  // no window, no display: only the image readers
    return RunBatchCommand(args, stdout, stderr);
  }
  const TCommandLine line = ParseCommandLine(args);
  switch (line.action) {
    case TCommandLine::TAction::Help: std::fputs(kUsage, stdout); return 0;
    case TCommandLine::TAction::Version: std::puts("heliopos-measure " HELIOPOS_VERSION); return 0;
    case TCommandLine::TAction::Error:
      std::fprintf(stderr, "heliopos-measure: %s\n%s", line.error.c_str(), kUsage);
      return 2;
    case TCommandLine::TAction::Template: {
      // Drawing on a PDF or SVG page needs fonts but no screen: the offscreen platform
      // unless the caller chose one.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      QGuiApplication app(argc, argv);
      try {
        TTemplateRequest request;
        request.time = line.time;
        request.discDiameterMm = line.diameterMm;
        request.projection = line.projection;
        request.gridStepDegrees = line.stepDegrees;
        WriteDrawingTemplate(request, line.file);
      } catch (const Exception& error) {
        std::fprintf(stderr, "heliopos-measure: %s\n", WithFullStop(error.Message()).c_str());
        return 1;
      }
      return 0;
    }
    case TCommandLine::TAction::Window: break;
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
