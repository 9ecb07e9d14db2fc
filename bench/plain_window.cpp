// heliopos's main window written directly with Qt Widgets: the same controls, texts,
// fonts, places and sizes as ui/Unit1.cpp, without the form layer, the application frame,
// the scroll area or the icon. tools/measure-startup.sh times it beside heliopos and the
// yardstick (bare_window.cpp), which shows how much of heliopos's start-up is the window's
// content and how much the code around it. Keep it in step with ui/Unit1.cpp.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QLabel *MakeLabel(QWidget &window, int left, int top, const char *caption)
{
    auto *label = new QLabel(QString::fromUtf8(caption), &window);
    label->move(left, top);
    label->resize(label->sizeHint());
    return label;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(192, 107, 544, 392);
    QFont font;
    font.setFamilies({QStringLiteral("FreeSans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    window.setFont(font);

    auto *title = new QLabel(&window);
    QFont titleFont;
    titleFont.setBold(true);
    titleFont.setPixelSize(13);
    title->setFont(titleFont);
    title->setText(QString::fromUtf8("Program pro výpočet heliografických souřadnic slunečních skvrn"));
    title->move(48, 8);
    title->resize(title->sizeHint());
    MakeLabel(window, 16, 40, "Poloměr zákresu v milimetrech:");
    MakeLabel(window, 16, 64, "Souřadnice středu slunečního disku:");
    MakeLabel(window, 32, 88, "L0=");
    MakeLabel(window, 32, 112, "b0=");
    MakeLabel(window, 32, 136, "P=");
    MakeLabel(window, 16, 168, "Vzdálenost skvrny od středu disku v milimetrech:");
    MakeLabel(window, 16, 200, "Poziční úhel skvrny:");

    auto *button = new QPushButton(QString::fromUtf8("Vypočti heliografické souřadnice"), &window);
    QFont buttonFont;
    buttonFont.setBold(true);
    button->setFont(buttonFont);
    button->setGeometry(72, 240, 209, 25);
    button->setAutoDefault(false);
    button->setDefault(true);

    MakeLabel(window, 16, 280, "Heliografické souřadnice:");
    MakeLabel(window, 16, 304, "b=");
    MakeLabel(window, 16, 328, "l=");
    const int edits[][4] = {{168, 40, 153, 21}, {64, 88, 97, 21},   {64, 112, 97, 21},
                            {64, 136, 97, 21},  {256, 168, 65, 21}, {120, 200, 201, 21},
                            {40, 304, 81, 21},  {40, 328, 81, 21}};
    for (const auto &e : edits) (new QLineEdit(&window))->setGeometry(e[0], e[1], e[2], e[3]);

    auto *credits = new QLabel(&window);
    credits->setWordWrap(true);
    credits->setText(QString::fromUtf8(
        "Heliopos napsali jeho vývojáři pro amatérské i\u00A0profesionální pozorovatele Slunce."));
    credits->move(248, 320);
    credits->resize(279, credits->heightForWidth(279));

    window.show();
    return app.exec();
}
