// The built program as a user starts and closes it: under an X server of its own (Xvfb
// on a free display), with the start-up show command from the environment, closed through
// the close box's WM_DELETE_WINDOW; and started with no display at all.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString kProgram = QStringLiteral(HELIOPOS_EXECUTABLE);
const QString kCloser = QStringLiteral(WINDOW_CLOSER);

// The caller's environment without anything that names a display or a platform.
QProcessEnvironment WithoutDisplay() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                           "HELIOPOS_SHOW_COMMAND", "QT_SCALE_FACTOR"}) {
    environment.remove(QString::fromLatin1(name));
  }
  return environment;
}

}  // namespace

class ExecutableTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanupTestCase();
  void closeBoxEndsWithExitCodeZero_data();
  void closeBoxEndsWithExitCodeZero();
  void withoutDisplaySaysSoAndFails_data();
  void withoutDisplaySaysSoAndFails();

private:
  QProcess xvfb_;
  QString display_;
};

void ExecutableTest::initTestCase() {
  const QString server = QStandardPaths::findExecutable("Xvfb");
  if (server.isEmpty()) QSKIP("Xvfb is not installed (make test installs it)");
  // -displayfd 1: the server picks a free display and writes its number to our pipe.
  xvfb_.setProgram(server);
  xvfb_.setArguments({"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  xvfb_.setProcessEnvironment(WithoutDisplay());
  xvfb_.start();
  QVERIFY(xvfb_.waitForStarted(10000));
  QByteArray number;
  QDeadlineTimer deadline(20000);
  while (!number.contains('\n') && !deadline.hasExpired() && xvfb_.state() == QProcess::Running) {
    xvfb_.waitForReadyRead(200);
    number += xvfb_.readAllStandardOutput();
  }
  QVERIFY2(number.contains('\n'), "Xvfb did not report its display");
  display_ = ":" + QString::fromLatin1(number.trimmed());
}

void ExecutableTest::cleanupTestCase() {
  if (xvfb_.state() != QProcess::NotRunning) {
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
    xvfb_.waitForFinished(5000);
  }
}

void ExecutableTest::closeBoxEndsWithExitCodeZero_data() {
  QTest::addColumn<QString>("showCommand");  // empty: not set
  QTest::addColumn<QString>("shown");
  QTest::newRow("no show command: designed place and size")
      << QString() << "normal 192,107 544x392";
  QTest::newRow("show command 3: maximised") << "3" << "maximized";
  QTest::newRow("show command 7: minimised") << "7" << "minimized";
  QTest::newRow("show command 1: normal") << "1" << "normal 192,107 544x392";
  QTest::newRow("unreadable show command: normal") << "max" << "normal 192,107 544x392";
}

void ExecutableTest::closeBoxEndsWithExitCodeZero() {
  QFETCH(QString, showCommand);
  QFETCH(QString, shown);
  QProcessEnvironment environment = WithoutDisplay();
  environment.insert("DISPLAY", display_);
  if (!showCommand.isEmpty()) environment.insert("HELIOPOS_SHOW_COMMAND", showCommand);

  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(kProgram, {});
  QVERIFY(program.waitForStarted(10000));

  QProcess closer;
  closer.setProcessEnvironment(environment);
  closer.start(kCloser, {"Form1", "15000"});
  QVERIFY(closer.waitForFinished(20000));
  const QByteArray closerErrors = closer.readAllStandardError();
  QVERIFY2(closer.exitCode() == 0, closerErrors.constData());
  QCOMPARE(QString::fromLatin1(closer.readAllStandardOutput()).trimmed(), shown);

  QVERIFY2(program.waitForFinished(10000), "the program did not end after its window closed");
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 0);
}

void ExecutableTest::withoutDisplaySaysSoAndFails_data() {
  QTest::addColumn<QString>("display");  // empty: not set
  QTest::addColumn<QString>("lastLine");
  QTest::newRow("no display set")
      << QString()
      << "heliopos: no display available (DISPLAY is not set); start it from a graphical session";
  QTest::newRow("display set but not there")
      << ":4093" << "heliopos: cannot open the display :4093; start it from a graphical session";
}

void ExecutableTest::withoutDisplaySaysSoAndFails() {
  QFETCH(QString, display);
  QFETCH(QString, lastLine);
  QProcessEnvironment environment = WithoutDisplay();
  if (!display.isEmpty()) environment.insert("DISPLAY", display);
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(kProgram, {});
  QVERIFY(program.waitForFinished(20000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 1);
  const QStringList lines =
      QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  QVERIFY(!lines.isEmpty());
  QCOMPARE(lines.last(), lastLine);
  if (display.isEmpty()) QCOMPARE(lines.size(), 1);
  QCOMPARE(program.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(ExecutableTest)
#include "tst_executable.moc"
