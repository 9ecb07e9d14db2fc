// The yardstick for heliopos's start-up: the least a Qt Widgets program does to
// put a window on the screen, one plain QWidget of the main window's size, built
// with the same compiler, flags and Qt as heliopos. tools/measure-startup.sh times
// both from exec to their first painted frame and compares peak memory.
//
// With HELIOPOS_BARE_EXIT_AFTER_PAINT set, the program quits as soon as the first
// frame has been painted and handed to the platform; without it, it stays up like
// any window until it is closed.

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(bool exitAfterPaint) : exitAfterPaint_(exitAfterPaint) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QWidget::paintEvent(event);
        // The backing store is flushed to the window after paintEvent returns;
        // a zero timer runs after that flush, so the frame is really out.
        if (exitAfterPaint_ && !quitQueued_) {
            quitQueued_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool exitAfterPaint_;
    bool quitQueued_ = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareWindow window(std::getenv("HELIOPOS_BARE_EXIT_AFTER_PAINT") != nullptr);
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setGeometry(192, 107, 544, 392);
    window.show();
    return app.exec();
}
