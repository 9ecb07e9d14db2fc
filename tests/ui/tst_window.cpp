// The main window and the application frame, driven through Qt Test on the offscreen
// platform: layout, keyboard, the compute command, the error box and the locale reload.
// The suite runs once at the design density and once with QT_SCALE_FACTOR=2.

#include "tests/support/ModalBoxWatch.h"

#include "computation/FormatSettings.h"
#include "forms/Forms.h"
#include "ui/ApplicationFrame.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextLayout>
#include <QtTest>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <optional>

using heliopos::TForm1;

namespace {

struct Inputs {
  const char* R;
  const char* L0;
  const char* b0;
  const char* P;
  const char* Vz;
  const char* Q;
};

// The worked example of a spot 60.4 mm from the centre of a 120 mm drawing.
constexpr Inputs kExample{"120", "250,3", "-3,2", "-18.5", "60,4", "45,7"};

void Fill(TForm1& form, const Inputs& in) {
  form.EditR->SetText(in.R);
  form.EditL0->SetText(in.L0);
  form.Editb0->SetText(in.b0);
  form.EditP->SetText(in.P);
  form.EditVz->SetText(in.Vz);
  form.EditQ->SetText(in.Q);
}

struct NamedControl {
  const char* name;
  forms::TControl* control;
};

QList<NamedControl> Controls(TForm1& f) {
  return {{"Label1", f.Label1},   {"Label2", f.Label2},   {"Label3", f.Label3},
          {"Label4", f.Label4},   {"Label5", f.Label5},   {"Label6", f.Label6},
          {"Label7", f.Label7},   {"Label8", f.Label8},   {"Button1", f.Button1},
          {"Label9", f.Label9},   {"Label10", f.Label10}, {"Label11", f.Label11},
          {"EditR", f.EditR},     {"EditL0", f.EditL0},   {"Editb0", f.Editb0},
          {"EditP", f.EditP},     {"EditVz", f.EditVz},   {"EditQ", f.EditQ},
          {"EditB", f.EditB},     {"EditL", f.EditL},     {"Label12", f.Label12}};
}

forms::TControl* ControlNamed(TForm1& form, const QString& name) {
  for (const NamedControl& c : Controls(form)) {
    if (name == QLatin1String(c.name)) return c.control;
  }
  return nullptr;
}

QString ShownText(const forms::TControl* control) {
  QWidget* w = control->Native();
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  return {};
}

QString Text(const forms::TEdit* edit) { return QString::fromStdString(edit->Text()); }

bool LocaleInstalled(const char* name) {
  locale_t probe = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  if (probe == static_cast<locale_t>(nullptr)) return false;
  freelocale(probe);
  return true;
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();

  void titleFollowsExecutableName_data();
  void titleFollowsExecutableName();
  void startUpTitlesTheApplication();

  void layout_data();
  void layout();
  void fontIsAnInstalledCloseMatch();
  void noLabelOverlapsOrIsClipped();
  void wrappedLinesDoNotEndInOneLetterWord();
  void tabOrder_data();
  void tabOrder();
  void firstActivationFocusesButton1();
  void screenReaderNamesAndRoles_data();
  void screenReaderNamesAndRoles();

  void enterAnywhereClicksButton1_data();
  void enterAnywhereClicksButton1();
  void chordedEnterDoesNotClick_data();
  void chordedEnterDoesNotClick();
  void spaceAndMouseClickOnButton1_data();
  void spaceAndMouseClickOnButton1();

  void workedExample_data();
  void workedExample();
  void errorBoxAndUnchangedResults_data();
  void errorBoxAndUnchangedResults();
  void localeChangeReloadsSeparator();

private:
  TForm1* form_ = nullptr;
  std::unique_ptr<ModalBoxWatch> watch_;
};

void WindowTest::initTestCase() {
  static int argc = 1;
  static char name[] = "window_test";
  static char* argv[] = {name, nullptr};
  heliopos::StartUp(argc, argv);
  QVERIFY(forms::Application != nullptr);
  forms::Application->Initialize();
  forms::Application->CreateForm(heliopos::Form1);
  form_ = heliopos::Form1;
  QCOMPARE(forms::Application->MainForm(), form_);
  form_->Show();
  QVERIFY(QTest::qWaitForWindowActive(form_->Native()));
}

void WindowTest::init() {
  heliopos::SetDecimalSeparator('.');
  for (forms::TEdit* edit : {form_->EditR, form_->EditL0, form_->Editb0, form_->EditP,
                             form_->EditVz, form_->EditQ, form_->EditB, form_->EditL}) {
    edit->SetText("");
  }
  form_->Native()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_->Native()));
  watch_ = std::make_unique<ModalBoxWatch>();
}

void WindowTest::cleanup() {
  const QString unclaimed = watch_->Unclaimed();
  watch_.reset();
  QVERIFY2(unclaimed.isEmpty(), qPrintable(unclaimed));
}

void WindowTest::cleanupTestCase() {
  delete forms::Application;
  QVERIFY(forms::Application == nullptr);
}

// ---- the application title ---------------------------------------------------------

void WindowTest::titleFollowsExecutableName_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("capitals with an extension") << "HELIOPOS.BIN" << "Heliopos";
  QTest::newRow("directory removed") << "/usr/local/bin/HELIOPOS" << "Heliopos";
  QTest::newRow("lower-case first letter kept") << "/opt/heliopos" << "heliopos";
  QTest::newRow("cut at the first dot") << "/x/Helio.Pos.Exe" << "Helio";
  QTest::newRow("dots in the directory ignored") << "/a.b/c.d/PROG" << "Prog";
  QTest::newRow("mixed case after the first") << "hELIOPOS" << "heliopos";
  QTest::newRow("Czech capitals lower-cased") << "/x/ŽLUŤOUČKÝ.KŮŇ" << "Žluťoučký";
  QTest::newRow("name starting with a dot") << "/home/u/.HIDDEN" << "";
  QTest::newRow("path ending in a slash") << "/usr/bin/" << "";
  QTest::newRow("empty path") << "" << "";
}

void WindowTest::titleFollowsExecutableName() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(QString::fromStdString(heliopos::ApplicationTitle(path.toStdString())), title);
}

// The test executable is window_test: the frame titles it by the rule (its first letter
// keeps its case, the rest is lower case).
void WindowTest::startUpTitlesTheApplication() {
  QCOMPARE(QString::fromStdString(forms::Application->Title()), QString("window_test"));
  QVERIFY(!QApplication::windowIcon().isNull());
  QCOMPARE(QApplication::windowIcon().availableSizes().value(0), QSize(32, 32));
}

// ---- layout ------------------------------------------------------------------------

void WindowTest::layout_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("design");  // labels: the place, and the size they were drawn at
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("pixelSize");
  QTest::addColumn<bool>("bold");
  const auto row = [](const char* name, QRect design, const char* caption, int pixelSize = 11,
                      bool bold = false) {
    QTest::newRow(name) << QString(name) << design << QString::fromUtf8(caption) << pixelSize
                        << bold;
  };
  row("Label1", {48, 8, 445, 16}, "Program pro výpočet heliografických souřadnic slunečních skvrn",
      13, true);
  row("Label2", {16, 40, 145, 13}, "Poloměr zákresu v milimetrech:");
  row("EditR", {168, 40, 153, 21}, "");
  row("Label3", {16, 64, 174, 13}, "Souřadnice středu slunečního disku:");
  row("Label4", {32, 88, 18, 13}, "L0=");
  row("EditL0", {64, 88, 97, 21}, "");
  row("Label5", {32, 112, 18, 13}, "b0=");
  row("Editb0", {64, 112, 97, 21}, "");
  row("Label6", {32, 136, 13, 13}, "P=");
  row("EditP", {64, 136, 97, 21}, "");
  row("Label7", {16, 168, 229, 13}, "Vzdálenost skvrny od středu disku v milimetrech:");
  row("EditVz", {256, 168, 65, 21}, "");
  row("Label8", {16, 200, 95, 13}, "Poziční úhel skvrny:");
  row("EditQ", {120, 200, 201, 21}, "");
  row("Button1", {72, 240, 209, 25}, "Vypočti heliografické souřadnice", 11, true);
  row("Label9", {16, 280, 121, 13}, "Heliografické souřadnice:");
  row("Label10", {16, 304, 12, 13}, "b=");
  row("EditB", {40, 304, 81, 21}, "");
  row("Label11", {16, 328, 8, 13}, "l=");
  row("EditL", {40, 328, 81, 21}, "");
  row("Label12", {248, 320, 279, 39},
      "Heliopos napsali jeho vývojáři pro amatérské i\u00A0profesionální pozorovatele Slunce.");
}

void WindowTest::layout() {
  QFETCH(QString, name);
  QFETCH(QRect, design);
  QFETCH(QString, caption);
  QFETCH(int, pixelSize);
  QFETCH(bool, bold);
  forms::TControl* control = ControlNamed(*form_, name);
  QVERIFY(control != nullptr);
  QWidget* w = control->Native();
  QCOMPARE(w->parentWidget(), form_->ClientArea());
  QCOMPARE(w->pos(), design.topLeft());
  if (auto* label = qobject_cast<QLabel*>(w)) {
    // Labels size themselves to their text; the wrapped one keeps its width.
    QCOMPARE(label->text(), caption);
    if (label->wordWrap()) QCOMPARE(label->width(), design.width());
  } else {
    QCOMPARE(w->size(), design.size());
    QCOMPARE(ShownText(control), caption);
  }
  QCOMPARE(w->font().pixelSize(), pixelSize);
  QCOMPARE(w->font().bold(), bold);
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QVERIFY(!edit->isReadOnly());
    QCOMPARE(edit->text(), QString());
  }
}

void WindowTest::fontIsAnInstalledCloseMatch() {
  const QStringList closeMatches{"FreeSans", "Liberation Sans"};
  for (const NamedControl& c : Controls(*form_)) {
    QVERIFY2(closeMatches.contains(QFontInfo(c.control->Native()->font()).family()),
             c.name);
  }
  QCOMPARE(QFontInfo(form_->Native()->font()).pixelSize(), 11);
  QCOMPARE(QString::fromStdString(form_->Caption()), QString("Form1"));
}

// Every control lies inside the client area and clear of every other; every label and the
// button have room for their whole text. Under QT_SCALE_FACTOR=2 the same holds with the
// fonts rasterised at twice the size.
void WindowTest::noLabelOverlapsOrIsClipped() {
  const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
  QCOMPARE(form_->Native()->devicePixelRatioF(), scale.isEmpty() ? 1.0 : scale.toDouble());

  const QRect client(QPoint(0, 0), form_->ClientArea()->size());
  QCOMPARE(client.size(), QSize(536, 365));
  const QList<NamedControl> controls = Controls(*form_);
  for (const NamedControl& a : controls) {
    const QRect ra = a.control->Native()->geometry();
    QVERIFY2(client.contains(ra), a.name);
    for (const NamedControl& b : controls) {
      if (a.control == b.control) continue;
      QVERIFY2(!ra.intersects(b.control->Native()->geometry()),
               qPrintable(QStringLiteral("%1 overlaps %2").arg(a.name, b.name)));
    }
    QWidget* w = a.control->Native();
    const QFontMetrics metrics(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
      const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
      const QRect needed =
          metrics.boundingRect(QRect(0, 0, label->wordWrap() ? label->width() : 100000, 100000),
                               flags, label->text());
      QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(), a.name);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      QVERIFY2(button->sizeHint().width() <= button->width(), a.name);
      QVERIFY2(metrics.height() <= button->height(), a.name);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      QVERIFY2(edit->minimumSizeHint().height() <= edit->height(), a.name);
    }
  }
  // The wrapped credits line stays within the box it was drawn in.
  QVERIFY(form_->Label12->Height() <= 39);
}

// Czech typesetting keeps a one-letter preposition or conjunction (k, s, v, z, o, u, a, i)
// off the end of a line. Each wrapped caption is broken at its label's width the way the
// label breaks it, and no line but the last may end in such a word.
void WindowTest::wrappedLinesDoNotEndInOneLetterWord() {
  int wrapped = 0;
  for (const NamedControl& c : Controls(*form_)) {
    auto* label = qobject_cast<QLabel*>(c.control->Native());
    if (label == nullptr || !label->wordWrap()) continue;
    const QString text = label->text();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(label->width());
      lines.append(text.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    QVERIFY2(lines.size() > 1, c.name);
    ++wrapped;
    lines.removeLast();
    for (const QString& line : lines) {
      // A no-break space is not a word boundary here: it binds the letter to the next word.
      const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
      const QString lastWord = words.isEmpty() ? QString() : words.last();
      QVERIFY2(lastWord.size() != 1,
               qPrintable(QStringLiteral("%1: a line ends in \"%2\"").arg(c.name, lastWord)));
    }
  }
  QVERIFY2(wrapped > 0, "no wrapped caption to check");
}

void WindowTest::tabOrder_data() {
  QTest::addColumn<bool>("backward");
  QTest::addColumn<QStringList>("sequence");
  const QStringList forward{"Button1", "EditR", "EditL0", "Editb0", "EditP",
                            "EditVz",  "EditQ", "EditB",  "EditL",  "Button1"};
  QStringList backward(forward.rbegin(), forward.rend());
  QTest::newRow("Tab moves forward and wraps") << false << forward;
  QTest::newRow("Shift+Tab moves backward and wraps") << true << backward;
}

void WindowTest::tabOrder() {
  QFETCH(bool, backward);
  QFETCH(QStringList, sequence);
  form_->Button1->Native()->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), form_->Button1->Native());
  QStringList visited{"Button1"};
  for (int step = 1; step < sequence.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), backward ? Qt::Key_Backtab : Qt::Key_Tab,
                    backward ? Qt::ShiftModifier : Qt::NoModifier);
    QString name = "(none)";
    for (const NamedControl& c : Controls(*form_)) {
      if (c.control->Native() == QApplication::focusWidget()) name = c.name;
    }
    visited.append(name);
  }
  QCOMPARE(visited, sequence);
}

void WindowTest::firstActivationFocusesButton1() {
  TForm1 fresh;
  fresh.Show();
  QVERIFY(QTest::qWaitForWindowActive(fresh.Native()));
  QCOMPARE(QApplication::focusWidget(), fresh.Button1->Native());
}

// ---- screen readers ----------------------------------------------------------------

// What a screen reader is told about each control: its name, its role, the label that
// names it and the control a label names. The fields carry their own label's caption
// only: the symbols L0, b0, P, b and l are the observer's own notation, a name is said
// again at every Tab, and the heading above them would misdescribe P, which is no
// coordinate of the disc centre. The headings, the title and the credits name nothing
// and are read as plain text.
void WindowTest::screenReaderNamesAndRoles_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("role");
  QTest::addColumn<QString>("labelledBy");
  QTest::addColumn<QString>("labelFor");
  const auto field = [](const char* row, const char* edit, const char* name, const char* label) {
    QTest::newRow(row) << QString(edit) << QString::fromUtf8(name) << int(QAccessible::EditableText)
                       << QString(label) << QString();
  };
  const auto text = [](const char* row, const char* label, const char* caption, const char* names) {
    QTest::newRow(row) << QString(label) << QString::fromUtf8(caption) << int(QAccessible::StaticText)
                       << QString() << QString(names);
  };
  field("radius field", "EditR", "Poloměr zákresu v milimetrech:", "Label2");
  field("L0 field", "EditL0", "L0=", "Label4");
  field("b0 field", "Editb0", "b0=", "Label5");
  field("P field", "EditP", "P=", "Label6");
  field("spot distance field", "EditVz", "Vzdálenost skvrny od středu disku v milimetrech:",
        "Label7");
  field("position angle field", "EditQ", "Poziční úhel skvrny:", "Label8");
  field("latitude result", "EditB", "b=", "Label10");
  field("longitude result", "EditL", "l=", "Label11");
  QTest::newRow("the button by its caption")
      << "Button1" << QString::fromUtf8("Vypočti heliografické souřadnice")
      << int(QAccessible::Button) << QString() << QString();
  text("radius label names its field", "Label2", "Poloměr zákresu v milimetrech:", "EditR");
  text("L0 label names its field", "Label4", "L0=", "EditL0");
  text("l label names its field", "Label11", "l=", "EditL");
  text("title names nothing", "Label1",
       "Program pro výpočet heliografických souřadnic slunečních skvrn", "");
  text("disc centre heading names nothing", "Label3", "Souřadnice středu slunečního disku:", "");
  text("results heading names nothing", "Label9", "Heliografické souřadnice:", "");
  text("credits name nothing", "Label12",
       "Heliopos napsali jeho vývojáři pro amatérské i\u00A0profesionální pozorovatele Slunce.",
       "");
}

void WindowTest::screenReaderNamesAndRoles() {
  QFETCH(QString, control);
  QFETCH(QString, name);
  QFETCH(int, role);
  QFETCH(QString, labelledBy);
  QFETCH(QString, labelFor);
  QAccessibleInterface* iface =
      QAccessible::queryAccessibleInterface(ControlNamed(*form_, control)->Native());
  QVERIFY(iface != nullptr);
  QCOMPARE(iface->text(QAccessible::Name), name);
  QCOMPARE(int(iface->role()), role);

  const auto partner = [this](QAccessibleInterface* of, QAccessible::Relation relation) {
    QStringList names;
    for (const auto& related : of->relations(relation)) {
      for (const NamedControl& c : Controls(*form_)) {
        if (c.control->Native() == related.first->object()) names.append(c.name);
      }
    }
    return names.join(u',');
  };
  QCOMPARE(partner(iface, QAccessible::Label), labelledBy);
  QCOMPARE(partner(iface, QAccessible::Labelled), labelFor);
}

// ---- keyboard and mouse ------------------------------------------------------------

void WindowTest::enterAnywhereClicksButton1_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  for (const char* name : {"Button1", "EditR", "EditL0", "Editb0", "EditP", "EditVz", "EditQ",
                           "EditB", "EditL"}) {
    QTest::newRow(qPrintable(QStringLiteral("Return in %1").arg(name)))
        << QString(name) << int(Qt::Key_Return) << int(Qt::NoModifier);
  }
  QTest::newRow("keypad Enter in EditQ")
      << "EditQ" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("keypad Enter on Button1")
      << "Button1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void WindowTest::enterAnywhereClicksButton1() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  Fill(*form_, kExample);
  QWidget* target = ControlNamed(*form_, focused)->Native();
  target->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), target);
  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(Text(form_->EditB), QString("9.82"));
  QCOMPARE(Text(form_->EditL), QString("222.92"));
  QCOMPARE(QApplication::focusWidget(), target);
}

void WindowTest::chordedEnterDoesNotClick_data() {
  QTest::addColumn<QString>("focused");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Shift+Return in EditQ") << "EditQ" << int(Qt::Key_Return) << int(Qt::ShiftModifier);
  QTest::newRow("Ctrl+Return in EditQ") << "EditQ" << int(Qt::Key_Return) << int(Qt::ControlModifier);
  QTest::newRow("Alt+Return in EditR") << "EditR" << int(Qt::Key_Return) << int(Qt::AltModifier);
  QTest::newRow("Shift+keypad Enter in EditB")
      << "EditB" << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
  QTest::newRow("Ctrl+Return on Button1") << "Button1" << int(Qt::Key_Return) << int(Qt::ControlModifier);
}

void WindowTest::chordedEnterDoesNotClick() {
  QFETCH(QString, focused);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  Fill(*form_, kExample);
  QWidget* target = ControlNamed(*form_, focused)->Native();
  target->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), target);
  QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(Text(form_->EditB), QString());
  QCOMPARE(Text(form_->EditL), QString());
  QCOMPARE(QApplication::focusWidget(), target);
}

void WindowTest::spaceAndMouseClickOnButton1_data() {
  QTest::addColumn<bool>("useMouse");
  QTest::newRow("Space on the focused button") << false;
  QTest::newRow("mouse click on the button") << true;
}

void WindowTest::spaceAndMouseClickOnButton1() {
  QFETCH(bool, useMouse);
  Fill(*form_, kExample);
  QWidget* button = form_->Button1->Native();
  if (useMouse) {
    form_->EditQ->Native()->setFocus();
    QTest::mouseClick(button, Qt::LeftButton);
  } else {
    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
  }
  QCOMPARE(Text(form_->EditB), QString("9.82"));
  QCOMPARE(Text(form_->EditL), QString("222.92"));
}

// ---- the compute command -----------------------------------------------------------

void WindowTest::workedExample_data() {
  QTest::addColumn<char>("separator");
  QTest::addColumn<QString>("b");
  QTest::addColumn<QString>("l");
  QTest::newRow("point separator") << '.' << "9.82" << "222.92";
  QTest::newRow("comma separator") << ',' << "9,82" << "222,92";
}

void WindowTest::workedExample() {
  QFETCH(char, separator);
  QFETCH(QString, b);
  QFETCH(QString, l);
  heliopos::SetDecimalSeparator(separator);
  Fill(*form_, kExample);
  QTest::keyClick(form_->EditQ->Native(), Qt::Key_Return);
  QCOMPARE(Text(form_->EditB), b);
  QCOMPARE(Text(form_->EditL), l);
}

void WindowTest::errorBoxAndUnchangedResults_data() {
  QTest::addColumn<QStringList>("inputs");
  QTest::addColumn<QString>("message");
  QTest::newRow("every field empty")
      << QStringList{"", "", "", "", "", ""} << "Invalid floating point operation.";
  QTest::newRow("spot distance equal to the radius")
      << QStringList{"120", "250,3", "-3,2", "-18.5", "120", "45,7"}
      << "Floating point division by zero.";
  QTest::newRow("radius beyond the double range")
      << QStringList{"1e400", "250,3", "-3,2", "-18.5", "60,4", "45,7"}
      << "Floating point overflow.";
  QTest::newRow("trailing space in the radius")
      << QStringList{"12.5 ", "250,3", "-3,2", "-18.5", "60,4", "45,7"}
      << "'12.5 ' is not a valid number.";
  QTest::newRow("markup in a field shown as typed")
      << QStringList{"120", "<b>250</b>", "-3,2", "-18.5", "60,4", "45,7"}
      << "'<b>250</b>' is not a valid number.";
}

void WindowTest::errorBoxAndUnchangedResults() {
  QFETCH(QStringList, inputs);
  QFETCH(QString, message);
  const std::array<std::string, 6> in{inputs[0].toStdString(), inputs[1].toStdString(),
                                      inputs[2].toStdString(), inputs[3].toStdString(),
                                      inputs[4].toStdString(), inputs[5].toStdString()};
  Fill(*form_, {in[0].c_str(), in[1].c_str(), in[2].c_str(), in[3].c_str(), in[4].c_str(),
                in[5].c_str()});
  form_->EditB->SetText("typed b");
  form_->EditL->SetText("typed l");
  form_->EditQ->Native()->setFocus();
  QTest::keyClick(form_->EditQ->Native(), Qt::Key_Return);

  const QList<SeenBox> boxes = watch_->Take();
  QCOMPARE(boxes.size(), 1);
  const SeenBox& box = boxes.front();
  QVERIFY(box.isMessageBox);
  QCOMPARE(box.text, message);
  QCOMPARE(box.title, QString::fromStdString(forms::Application->Title()));
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(box.textFormat, Qt::PlainText);
  QCOMPARE(box.modality, Qt::ApplicationModal);
  QCOMPARE(box.owner, form_->Native());
  QCOMPARE(Text(form_->EditB), QString("typed b"));
  QCOMPARE(Text(form_->EditL), QString("typed l"));

  // The window goes on working: the next good command replaces both results.
  Fill(*form_, kExample);
  QTest::keyClick(form_->EditQ->Native(), Qt::Key_Return);
  QCOMPARE(Text(form_->EditB), QString("9.82"));
  QCOMPARE(Text(form_->EditL), QString("222.92"));
}

// ---- regional settings -------------------------------------------------------------

void WindowTest::localeChangeReloadsSeparator() {
  if (!LocaleInstalled("cs_CZ.UTF-8")) {
    QSKIP("the cs_CZ.UTF-8 locale is not generated (make test generates it)");
  }
  const char* saved = std::getenv("LC_ALL");
  const std::optional<std::string> previous =
      saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;

  Fill(*form_, kExample);
  QTest::keyClick(form_->EditQ->Native(), Qt::Key_Return);
  QCOMPARE(Text(form_->EditB), QString("9.82"));

  qputenv("LC_ALL", "cs_CZ.UTF-8");
  QEvent announcement(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &announcement);
  // Texts already shown stay as they are.
  QCOMPARE(Text(form_->EditB), QString("9.82"));

  QTest::keyClick(form_->EditQ->Native(), Qt::Key_Return);
  const QString b = Text(form_->EditB);
  const QString l = Text(form_->EditL);

  if (previous) {
    qputenv("LC_ALL", previous->c_str());
  } else {
    qunsetenv("LC_ALL");
  }
  heliopos::LoadFormatSettings();
  QCOMPARE(b, QString("9,82"));
  QCOMPARE(l, QString("222,92"));
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
