// The form layer on its own: the error guard, ownership, the default button, auto-scroll,
// labels and edit boxes, the show command and its source, the settings announcement.

#include "tests/support/ModalBoxWatch.h"

#include "computation/Errors.h"
#include "forms/Forms.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>
#include <stdexcept>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// What a naming case works on: one label and the form's two edit boxes.
struct NamingParts {
  forms::TLabel* label;
  forms::TEdit* first;
  forms::TEdit* second;
};
using NamingSteps = std::function<void(const NamingParts&)>;

// The name a screen reader is given for a control, and the label it is told names it.
QString AccessibleName(const forms::TControl* control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control->Native());
  return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

QObject* LabelOf(const forms::TControl* control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control->Native());
  const auto labels = iface->relations(QAccessible::Label);
  return labels.isEmpty() ? nullptr : labels.front().first->object();
}

// A small form with two edit boxes and a default button whose handler the test chooses.
class TestForm : public forms::TForm {
public:
  TestForm() {
    SetCaption("Test form");
    SetBounds(10, 10, 300, 200);
    SetClientSize(280, 160);
    SetFont({"FreeSans", "Liberation Sans"}, 11);
    First = new forms::TEdit(*this, 8, 8, 100, 21);
    First->SetTabOrder(1);
    Second = new forms::TEdit(*this, 8, 40, 100, 21);
    Second->SetTabOrder(2);
    Button = new forms::TButton(*this, 8, 80, 120, 25);
    Button->SetCaption("Go");
    Button->SetTabOrder(0);
    Button->SetDefault(true);
    Button->OnClick = [this](forms::TObject* sender) {
      ++clicks;
      lastSender = sender;
      if (action) action();
    };
  }

  forms::TEdit* First;
  forms::TEdit* Second;
  forms::TButton* Button;
  int clicks = 0;
  forms::TObject* lastSender = nullptr;
  std::function<void()> action;
};

}  // namespace

Q_DECLARE_METATYPE(NamingSteps)

class FormsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();

  void guardReportsWhatLeavesAHandler_data();
  void guardReportsWhatLeavesAHandler();
  void guardReleasesTheMouse_data();
  void guardReleasesTheMouse();
  void defaultButtonNeedsNoDialog();
  void defaultButtonCanBeWithdrawn();
  void formFreesItsControls();
  void clientAreaScrollsWhenTooSmall_data();
  void clientAreaScrollsWhenTooSmall();
  void backgroundIsButtonFace();
  void labelSizesToItsText();
  void editHasNoLengthLimit();
  void labelNamesItsControl_data();
  void labelNamesItsControl();
  void showStates_data();
  void showStates();
  void showStateForCommand_data();
  void showStateForCommand();
  void startupShowCommandFromEnvironment_data();
  void startupShowCommandFromEnvironment();
  void displayAvailable_data();
  void displayAvailable();
  void settingsAnnouncementReachesTheApplication();

private:
  std::unique_ptr<forms::TApplication> application_;
  std::unique_ptr<TestForm> form_;
  std::unique_ptr<ModalBoxWatch> watch_;
};

void FormsTest::initTestCase() {
  static int argc = 1;
  static char name[] = "forms_test";
  static char* argv[] = {name, nullptr};
  application_ = std::make_unique<forms::TApplication>(argc, argv);
  QCOMPARE(forms::Application, application_.get());
  application_->SetTitle("Heliopos");
}

void FormsTest::init() {
  form_ = std::make_unique<TestForm>();
  form_->Show();
  QVERIFY(QTest::qWaitForWindowActive(form_->Native()));
  watch_ = std::make_unique<ModalBoxWatch>();
}

void FormsTest::cleanup() {
  const QString unclaimed = watch_->Unclaimed();
  watch_.reset();
  form_.reset();
  QVERIFY2(unclaimed.isEmpty(), qPrintable(unclaimed));
}

void FormsTest::cleanupTestCase() {
  application_.reset();
  QVERIFY(forms::Application == nullptr);
}

// ---- the error guard ---------------------------------------------------------------

void FormsTest::guardReportsWhatLeavesAHandler_data() {
  QTest::addColumn<std::function<void()>>("thrower");
  QTest::addColumn<bool>("boxShown");
  QTest::addColumn<QString>("text");
  QTest::newRow("EAbort is silent")
      << std::function<void()>([] { throw heliopos::EAbort("never shown"); }) << false << "";
  QTest::newRow("arithmetic error gets its full stop")
      << std::function<void()>([] { throw heliopos::EZeroDivide(); }) << true
      << "Floating point division by zero.";
  QTest::newRow("message ending in a stop gets no second")
      << std::function<void()>([] { throw heliopos::Exception("Already ends."); }) << true
      << "Already ends.";
  QTest::newRow("message ending in a digit gets one")
      << std::function<void()>([] { throw heliopos::Exception("Value 12"); }) << true
      << "Value 12.";
  QTest::newRow("message ending in a space gets none")
      << std::function<void()>([] { throw heliopos::Exception("Trailing "); }) << true
      << "Trailing ";
  QTest::newRow("empty message stays empty")
      << std::function<void()>([] { throw heliopos::Exception(""); }) << true << "";
  QTest::newRow("standard library error reported too")
      << std::function<void()>([] { throw std::runtime_error("out of range"); }) << true
      << "out of range.";
}

void FormsTest::guardReportsWhatLeavesAHandler() {
  QFETCH(std::function<void()>, thrower);
  QFETCH(bool, boxShown);
  QFETCH(QString, text);
  form_->action = thrower;
  QTest::mouseClick(form_->Button->Native(), Qt::LeftButton);
  QCOMPARE(form_->clicks, 1);
  QCOMPARE(form_->lastSender, static_cast<forms::TObject*>(form_->Button));

  const QList<SeenBox> boxes = watch_->Take();
  QCOMPARE(boxes.size(), boxShown ? 1 : 0);
  if (boxShown) {
    QVERIFY(boxes[0].isMessageBox);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].title, QString("Heliopos"));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  // Event processing goes on: the next click runs the handler again.
  form_->action = nullptr;
  QTest::mouseClick(form_->Button->Native(), Qt::LeftButton);
  QCOMPARE(form_->clicks, 2);
  QCOMPARE(watch_->Take().size(), 0);
}

void FormsTest::guardReleasesTheMouse_data() {
  QTest::addColumn<bool>("silent");
  QTest::newRow("after EAbort") << true;
  QTest::newRow("after an error with a box") << false;
}

void FormsTest::guardReleasesTheMouse() {
  QFETCH(bool, silent);
  QWidget* grabbedBy = nullptr;
  form_->action = [this, silent, &grabbedBy] {
    form_->First->Native()->grabMouse();
    grabbedBy = QWidget::mouseGrabber();
    if (silent) throw heliopos::EAbort("");
    throw heliopos::EInvalidOp();
  };
  QTest::mouseClick(form_->Button->Native(), Qt::LeftButton);
  QCOMPARE(grabbedBy, form_->First->Native());
  QCOMPARE(QWidget::mouseGrabber(), nullptr);
  QCOMPARE(watch_->Take().size(), silent ? 0 : 1);
}

// ---- default button, ownership, scrolling ------------------------------------------

void FormsTest::defaultButtonNeedsNoDialog() {
  QVERIFY(form_->Button->Default());
  QCOMPARE(form_->DefaultButton(), form_->Button);
  form_->Second->Native()->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), form_->Second->Native());
  QTest::keyClick(form_->Second->Native(), Qt::Key_Return);
  QCOMPARE(form_->clicks, 1);
  QCOMPARE(QApplication::focusWidget(), form_->Second->Native());
  // Enter typed into an edit box does not reach the text.
  QCOMPARE(QString::fromStdString(form_->Second->Text()), QString());
}

void FormsTest::defaultButtonCanBeWithdrawn() {
  form_->Button->SetDefault(false);
  QCOMPARE(form_->DefaultButton(), nullptr);
  QTest::keyClick(form_->First->Native(), Qt::Key_Return);
  QCOMPARE(form_->clicks, 0);
}

void FormsTest::formFreesItsControls() {
  auto form = std::make_unique<TestForm>();
  const QPointer<QWidget> button = form->Button->Native();
  const QPointer<QWidget> edit = form->First->Native();
  auto sentinel = std::make_shared<int>(0);
  const std::weak_ptr<int> watcher = sentinel;
  form->Button->OnClick = [sentinel](forms::TObject*) {};
  sentinel.reset();
  QVERIFY(!watcher.expired());
  form.reset();
  QVERIFY(button.isNull());
  QVERIFY(edit.isNull());
  // The button object itself went with its widget: its handler and what it held are gone.
  QVERIFY(watcher.expired());
}

void FormsTest::clientAreaScrollsWhenTooSmall_data() {
  QTest::addColumn<QSize>("windowSize");
  QTest::addColumn<bool>("horizontal");
  QTest::addColumn<bool>("vertical");
  QTest::newRow("larger than the client area") << QSize(400, 300) << false << false;
  QTest::newRow("exactly the client area") << QSize(280, 160) << false << false;
  QTest::newRow("too narrow") << QSize(200, 300) << true << false;
  QTest::newRow("too low") << QSize(400, 100) << false << true;
  QTest::newRow("too small both ways") << QSize(150, 100) << true << true;
}

void FormsTest::clientAreaScrollsWhenTooSmall() {
  QFETCH(QSize, windowSize);
  QFETCH(bool, horizontal);
  QFETCH(bool, vertical);
  form_->Native()->resize(windowSize);
  auto* scroller = form_->Native()->findChild<QScrollArea*>();
  QVERIFY(scroller != nullptr);
  QTRY_COMPARE(scroller->size(), windowSize);
  QTRY_COMPARE(scroller->horizontalScrollBar()->isVisible(), horizontal);
  QTRY_COMPARE(scroller->verticalScrollBar()->isVisible(), vertical);
  QCOMPARE(form_->ClientArea()->size(), QSize(280, 160));
}

void FormsTest::backgroundIsButtonFace() {
  const QPalette palette = form_->Native()->palette();
  QCOMPARE(palette.color(QPalette::Window), QApplication::palette().color(QPalette::Button));
  QVERIFY(form_->Native()->autoFillBackground());
  const QImage shot = form_->Native()->grab().toImage();
  QCOMPARE(shot.pixelColor(shot.width() - 2, shot.height() - 2),
           QApplication::palette().color(QPalette::Button));
}

void FormsTest::labelSizesToItsText() {
  auto* single = new forms::TLabel(*form_, 130, 8, 10, 10);
  single->SetCaption("A caption longer than ten pixels");
  const QFontMetrics metrics(single->Native()->font());
  const QRect textExtent = metrics.boundingRect(QRect(0, 0, 1000, 1000), Qt::AlignLeft | Qt::AlignTop,
                                                "A caption longer than ten pixels");
  QCOMPARE(QSize(single->Width(), single->Height()), textExtent.size());
  QCOMPARE(single->Left(), 130);

  auto* wrapped = new forms::TLabel(*form_, 130, 40, 60, 13);
  wrapped->SetWordWrap(true);
  wrapped->SetCaption("one two three four five six seven");
  QCOMPARE(wrapped->Width(), 60);
  QVERIFY2(wrapped->Height() >= 3 * metrics.height(), "wrapped onto several lines");

  // A later bold override grows the label with its text.
  const int plainWidth = single->Width();
  single->SetFontBold(true);
  QVERIFY(single->Width() > plainWidth);
  QCOMPARE(QFontInfo(single->Native()->font()).family(),
           QFontInfo(form_->Native()->font()).family());
}

void FormsTest::editHasNoLengthLimit() {
  const std::string longText(100000, '7');
  form_->First->SetText(longText);
  QCOMPARE(form_->First->Text().size(), longText.size());
  QTest::keyClick(form_->First->Native(), Qt::Key_End);
  QTest::keyClicks(form_->First->Native(), "89");
  QCOMPARE(form_->First->Text().size(), longText.size() + 2);
  form_->Second->SetText("Žluťoučký kůň");
  QCOMPARE(form_->Second->Text(), std::string("Žluťoučký kůň"));
}

// ---- show command ------------------------------------------------------------------

void FormsTest::showStates_data() {
  QTest::addColumn<int>("state");
  QTest::addColumn<int>("windowState");
  QTest::addColumn<bool>("withoutActivating");
  QTest::newRow("normal") << int(forms::TShowState::Normal) << int(Qt::WindowNoState) << false;
  QTest::newRow("maximised")
      << int(forms::TShowState::Maximized) << int(Qt::WindowMaximized) << false;
  QTest::newRow("minimised without activation")
      << int(forms::TShowState::MinimizedNoActivate) << int(Qt::WindowMinimized) << true;
}

void FormsTest::showStates() {
  QFETCH(int, state);
  QFETCH(int, windowState);
  QFETCH(bool, withoutActivating);
  TestForm form;
  form.Show(static_cast<forms::TShowState>(state));
  QVERIFY(form.Native()->isVisible());
  QCOMPARE(int(form.Native()->windowState()), windowState);
  QCOMPARE(form.Native()->testAttribute(Qt::WA_ShowWithoutActivating), withoutActivating);
}

void FormsTest::showStateForCommand_data() {
  QTest::addColumn<int>("command");
  QTest::addColumn<int>("state");
  QTest::newRow("3 SW_SHOWMAXIMIZED") << 3 << int(forms::TShowState::Maximized);
  QTest::newRow("7 SW_SHOWMINNOACTIVE") << 7 << int(forms::TShowState::MinimizedNoActivate);
  QTest::newRow("1 SW_SHOWNORMAL") << 1 << int(forms::TShowState::Normal);
  QTest::newRow("2 SW_SHOWMINIMIZED is not one of the two") << 2 << int(forms::TShowState::Normal);
  QTest::newRow("6 SW_MINIMIZE is not one of the two") << 6 << int(forms::TShowState::Normal);
  QTest::newRow("10 SW_SHOWDEFAULT") << 10 << int(forms::TShowState::Normal);
  QTest::newRow("0 SW_HIDE still shows") << 0 << int(forms::TShowState::Normal);
  QTest::newRow("negative") << -3 << int(forms::TShowState::Normal);
}

void FormsTest::showStateForCommand() {
  QFETCH(int, command);
  QFETCH(int, state);
  QCOMPARE(int(forms::ShowStateForCommand(command)), state);
}

void FormsTest::startupShowCommandFromEnvironment_data() {
  QTest::addColumn<bool>("set");
  QTest::addColumn<QByteArray>("value");
  QTest::addColumn<int>("command");
  QTest::newRow("absent") << false << QByteArray() << 10;
  QTest::newRow("3") << true << QByteArray("3") << 3;
  QTest::newRow("7") << true << QByteArray("7") << 7;
  QTest::newRow("1") << true << QByteArray("1") << 1;
  QTest::newRow("negative number") << true << QByteArray("-1") << -1;
  QTest::newRow("empty") << true << QByteArray("") << 10;
  QTest::newRow("word") << true << QByteArray("maximized") << 10;
  QTest::newRow("trailing garbage") << true << QByteArray("3x") << 10;
  QTest::newRow("leading space") << true << QByteArray(" 3") << 10;
  QTest::newRow("beyond int") << true << QByteArray("99999999999") << 10;
}

void FormsTest::startupShowCommandFromEnvironment() {
  QFETCH(bool, set);
  QFETCH(QByteArray, value);
  QFETCH(int, command);
  const QByteArray saved = qgetenv(forms::kShowCommandVariable);
  const bool wasSet = qEnvironmentVariableIsSet(forms::kShowCommandVariable);
  if (set) {
    qputenv(forms::kShowCommandVariable, value);
  } else {
    qunsetenv(forms::kShowCommandVariable);
  }
  const int read = forms::StartupShowCommand();
  if (wasSet) {
    qputenv(forms::kShowCommandVariable, saved);
  } else {
    qunsetenv(forms::kShowCommandVariable);
  }
  QCOMPARE(read, command);
}

void FormsTest::displayAvailable_data() {
  QTest::addColumn<QByteArray>("display");
  QTest::addColumn<QByteArray>("wayland");
  QTest::addColumn<QByteArray>("platform");
  QTest::addColumn<bool>("available");
  QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << false;
  QTest::newRow("X display") << QByteArray(":0") << QByteArray() << QByteArray() << true;
  QTest::newRow("Wayland display") << QByteArray() << QByteArray("wayland-0") << QByteArray() << true;
  QTest::newRow("platform chosen") << QByteArray() << QByteArray() << QByteArray("offscreen") << true;
}

void FormsTest::displayAvailable() {
  QFETCH(QByteArray, display);
  QFETCH(QByteArray, wayland);
  QFETCH(QByteArray, platform);
  QFETCH(bool, available);
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  const QByteArray values[] = {display, wayland, platform};
  QByteArray saved[3];
  bool wasSet[3];
  for (int i = 0; i < 3; ++i) {
    wasSet[i] = qEnvironmentVariableIsSet(names[i]);
    saved[i] = qgetenv(names[i]);
    if (values[i].isEmpty()) {
      qunsetenv(names[i]);
    } else {
      qputenv(names[i], values[i]);
    }
  }
  const bool result = forms::DisplayAvailable();
  for (int i = 0; i < 3; ++i) {
    if (wasSet[i]) {
      qputenv(names[i], saved[i]);
    } else {
      qunsetenv(names[i]);
    }
  }
  QCOMPARE(result, available);
}

// ---- screen readers --------------------------------------------------------------

void FormsTest::labelNamesItsControl_data() {
  QTest::addColumn<NamingSteps>("steps");
  QTest::addColumn<QString>("firstName");
  QTest::addColumn<QString>("secondName");
  QTest::addColumn<bool>("labelsFirst");
  QTest::addColumn<bool>("labelsSecond");
  QTest::newRow("a label naming nothing leaves the edits unnamed")
      << NamingSteps([](const NamingParts& p) { p.label->SetCaption("Radius:"); }) << ""
      << "" << false << false;
  QTest::newRow("caption given before the control")
      << NamingSteps([](const NamingParts& p) {
           p.label->SetCaption("Radius:");
           p.label->SetFocusControl(p.first);
         })
      << "Radius:" << "" << true << false;
  QTest::newRow("caption given after the control")
      << NamingSteps([](const NamingParts& p) {
           p.label->SetFocusControl(p.first);
           p.label->SetCaption("Radius:");
         })
      << "Radius:" << "" << true << false;
  QTest::newRow("a new caption renames the control")
      << NamingSteps([](const NamingParts& p) {
           p.label->SetCaption("Radius:");
           p.label->SetFocusControl(p.first);
           p.label->SetCaption("Distance:");
         })
      << "Distance:" << "" << true << false;
  QTest::newRow("moved to another control, the first loses the name")
      << NamingSteps([](const NamingParts& p) {
           p.label->SetCaption("Radius:");
           p.label->SetFocusControl(p.first);
           p.label->SetFocusControl(p.second);
         })
      << "" << "Radius:" << false << true;
  QTest::newRow("withdrawn, the control loses the name")
      << NamingSteps([](const NamingParts& p) {
           p.label->SetCaption("Radius:");
           p.label->SetFocusControl(p.first);
           p.label->SetFocusControl(nullptr);
         })
      << "" << "" << false << false;
  QTest::newRow("a name given by someone else is kept")
      << NamingSteps([](const NamingParts& p) {
           p.label->SetCaption("Radius:");
           p.label->SetFocusControl(p.first);
           p.first->Native()->setAccessibleName("Disc radius");
           p.label->SetFocusControl(p.second);
         })
      << "Disc radius" << "Radius:" << false << true;
  QTest::newRow("shortcut marks are not spoken, a doubled one is one ampersand")
      << NamingSteps([](const NamingParts& p) {
           p.label->SetCaption("&Radius && distance:");
           p.label->SetFocusControl(p.first);
         })
      << "Radius & distance:" << "" << true << false;
}

// Through the accessibility interfaces a screen reader reads: the control's name, and
// the label it is told names the control.
void FormsTest::labelNamesItsControl() {
  QFETCH(NamingSteps, steps);
  QFETCH(QString, firstName);
  QFETCH(QString, secondName);
  QFETCH(bool, labelsFirst);
  QFETCH(bool, labelsSecond);
  auto* label = new forms::TLabel(*form_, 130, 8, 60, 13);
  steps({label, form_->First, form_->Second});
  QCOMPARE(AccessibleName(form_->First), firstName);
  QCOMPARE(AccessibleName(form_->Second), secondName);
  QCOMPARE(LabelOf(form_->First) == label->Native(), labelsFirst);
  QCOMPARE(LabelOf(form_->Second) == label->Native(), labelsSecond);
  // The label itself is static text that reads as its caption.
  QAccessibleInterface* self = QAccessible::queryAccessibleInterface(label->Native());
  QCOMPARE(self->role(), QAccessible::StaticText);
}

// ---- regional settings announcement ------------------------------------------------

void FormsTest::settingsAnnouncementReachesTheApplication() {
  int reloads = 0;
  application_->OnSettingChange = [&reloads] { ++reloads; };
  QEvent toWidget(QEvent::LocaleChange);
  QCoreApplication::sendEvent(form_->First->Native(), &toWidget);
  QCOMPARE(reloads, 0);
  QEvent toApplication(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &toApplication);
  QCOMPARE(reloads, 1);

  // What the handler throws is reported like any other handler's error.
  application_->OnSettingChange = [] { throw heliopos::EOverflow(); };
  QCoreApplication::sendEvent(QCoreApplication::instance(), &toApplication);
  application_->OnSettingChange = nullptr;
  const QList<SeenBox> boxes = watch_->Take();
  QCOMPARE(boxes.size(), 1);
  QCOMPARE(boxes[0].text, QString("Floating point overflow."));
}

QTEST_MAIN(FormsTest)
#include "tst_forms.moc"
