// The yardstick for heliopos's start-up: the least a Qt Widgets program does to put a
// window with text on the screen. One window of the main window's size and place, with
// one label and one edit box in the main window's font (FreeSans, else Liberation Sans,
// 11 px), built with the same compiler, flags and Qt as heliopos. A window that draws no
// text never starts fontconfig, loads a face or shapes a line, so it would be no fair
// limit for a window of Czech captions. tools/measure-startup.sh times both from exec to
// their first painted frame (bench/first_frame.cpp) and compares peak memory.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setGeometry(192, 107, 544, 392);

    QFont font;
    font.setFamilies({QStringLiteral("FreeSans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    window.setFont(font);

    // The radius field of the main window, with its label, where the main window has them.
    QLabel label(QStringLiteral("Poloměr zákresu v milimetrech:"), &window);
    label.move(16, 40);
    label.resize(label.sizeHint());
    QLineEdit edit(&window);
    edit.setGeometry(168, 40, 153, 21);

    window.show();
    return app.exec();
}
