// TApplication over QApplication: the event loop, the error guard and error box, the
// application icon, the start-up show command and the announcement of changed regional
// settings.

#include "forms/Forms.h"

#include "forms/Backend.h"

#include "errors/Errors.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace forms {

TApplication* Application = nullptr;

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The program's name for the one line printed when the toolkit cannot start at all.
std::string& ProgramName() {
  static std::string name;
  return name;
}

QtMessageHandler previousHandler = nullptr;

// Qt ends a failed platform start with qFatal, that is, with abort and a core dump. Say
// what went wrong in one line instead, and end with an ordinary failure status.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr, "%s: cannot open the display%s%s; start it from a graphical session\n",
                 ProgramName().c_str(), display != nullptr ? " " : "",
                 display != nullptr ? display : "");
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

// Watches the application object for the toolkit's announcement of new regional settings.
class TApplication::Impl : public QObject {
public:
  explicit Impl(TApplication& application) : application_(application) {}

  std::unique_ptr<QApplication> ownedApplication;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // A filter on the application object sees every object's events; only the
    // application's own announcement counts, not its echo to each widget.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LocaleChange &&
        application_.OnSettingChange) {
      RunGuarded(application_.OnSettingChange);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  TApplication& application_;
};

TApplication::TApplication(int& argc, char** argv) : impl_(std::make_unique<Impl>(*this)) {
  if (QCoreApplication::instance() == nullptr) {
    const char* slash = argc > 0 ? std::strrchr(argv[0], '/') : nullptr;
    ProgramName() = argc > 0 ? (slash != nullptr ? slash + 1 : argv[0]) : "";
    previousHandler = qInstallMessageHandler(StartupMessageHandler);
    impl_->ownedApplication = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
  }
  QCoreApplication::instance()->installEventFilter(impl_.get());
  Application = this;
}

TApplication::~TApplication() {
  forms_.clear();
  mainForm_ = nullptr;
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeEventFilter(impl_.get());
  }
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  if (mainForm_ != nullptr) {
    mainForm_->Show(ShowStateForCommand(StartupShowCommand()));
    QApplication::exec();
  }
  // The forms go first, while the toolkit they were made with still exists.
  forms_.clear();
  mainForm_ = nullptr;
  QCoreApplication::instance()->removeEventFilter(impl_.get());
  impl_->ownedApplication.reset();
}

void TApplication::SetTitle(std::string_view title) { title_ = title; }

void TApplication::SetIcon(std::string_view resourceName) {
  const QString path = QStringLiteral(":/") + QString::fromUtf8(resourceName.data(),
                                                                static_cast<qsizetype>(resourceName.size()));
  // The program's icon resources are PNG images, named like Windows resources without a
  // suffix. Reading them as PNG and nothing else keeps start-up lean: given only such a
  // name, QIcon reads the MIME database to guess a suffix, and the image reader (even when
  // told the format) loads every image-format plugin (GIF, ICO, JPEG with libjpeg) to ask
  // each whether it recognises the data.
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (!image.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

std::string TApplication::ExeName() const {
  return QCoreApplication::applicationFilePath().toUtf8().toStdString();
}

void backend::ReleasePointerCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

void TApplication::ShowException(std::string_view message) {
  QWidget* owner = mainForm_ != nullptr ? mainForm_->Native() : QApplication::activeWindow();
  const std::string text = heliopos::WithFullStop(message);
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(title_),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, owner);
  // The message may quote what the user typed; never read it as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

int StartupShowCommand() {
  const char* value = std::getenv(kShowCommandVariable);
  if (value == nullptr) return SW_SHOWDEFAULT;
  const char* end = value + std::strlen(value);
  int command = 0;
  const auto [stop, error] = std::from_chars(value, end, command);
  if (value == end || error != std::errc() || stop != end) return SW_SHOWDEFAULT;
  return command;
}

TShowState ShowStateForCommand(int showCommand) {
  switch (showCommand) {
    case SW_SHOWMAXIMIZED:
      return TShowState::Maximized;
    case SW_SHOWMINNOACTIVE:
      return TShowState::MinimizedNoActivate;
    default:
      return TShowState::Normal;
  }
}

bool DisplayAvailable() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

std::string LowerCase(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
      .toLower()
      .toUtf8()
      .toStdString();
}

}  // namespace forms
