// The main window's layout and its one handler.

#include "ui/Unit1.h"

#include "computation/ComputeCommand.h"

namespace heliopos {

TForm1* Form1 = nullptr;

namespace {

// Positions and sizes are client-area pixels at 96 dpi.
forms::TLabel* MakeLabel(forms::TForm& form, int left, int top, int width, int height,
                         const char* caption) {
  auto* label = new forms::TLabel(form, left, top, width, height);
  label->SetCaption(caption);
  return label;
}

forms::TEdit* MakeEdit(forms::TForm& form, int left, int top, int width, int height,
                       int tabOrder) {
  auto* edit = new forms::TEdit(form, left, top, width, height);
  edit->SetTabOrder(tabOrder);
  return edit;
}

}  // namespace

TForm1::TForm1() {
  SetCaption("Form1");
  SetBounds(192, 107, 544, 392);
  // The client area of that outer size inside a classic frame: 4 px borders, 19 px title.
  SetClientSize(536, 365);
  // The 11 px MS Sans Serif the window was drawn with, where it is installed (Windows;
  // Wine with its own fonts); else faces close to it in width. DejaVu Sans, the usual
  // stand-in, is wide enough to push Label7 into EditVz.
  SetFont({"MS Sans Serif", "FreeSans", "Liberation Sans"}, 11);

  // The title's font comes before its caption, so the label measures its caption once, in
  // the font it is shown in; the other way round, the 13 px regular face would be loaded
  // at start-up only to size a caption nobody sees in it.
  Label1 = new forms::TLabel(*this, 48, 8, 445, 16);
  Label1->SetFontBold(true);
  Label1->SetFontHeight(13);
  Label1->SetCaption("Program pro výpočet heliografických souřadnic slunečních skvrn");
  Label2 = MakeLabel(*this, 16, 40, 145, 13, "Poloměr zákresu v milimetrech:");
  Label3 = MakeLabel(*this, 16, 64, 174, 13, "Souřadnice středu slunečního disku:");
  Label4 = MakeLabel(*this, 32, 88, 18, 13, "L0=");
  Label5 = MakeLabel(*this, 32, 112, 18, 13, "b0=");
  Label6 = MakeLabel(*this, 32, 136, 13, 13, "P=");
  Label7 = MakeLabel(*this, 16, 168, 229, 13, "Vzdálenost skvrny od středu disku v milimetrech:");
  Label8 = MakeLabel(*this, 16, 200, 95, 13, "Poziční úhel skvrny:");

  Button1 = new forms::TButton(*this, 72, 240, 209, 25);
  Button1->SetCaption("Vypočti heliografické souřadnice");
  Button1->SetFontBold(true);
  Button1->SetTabOrder(0);
  Button1->SetDefault(true);
  Button1->OnClick = [this](forms::TObject* sender) { Button1Click(sender); };

  Label9 = MakeLabel(*this, 16, 280, 121, 13, "Heliografické souřadnice:");
  Label10 = MakeLabel(*this, 16, 304, 12, 13, "b=");
  Label11 = MakeLabel(*this, 16, 328, 8, 13, "l=");

  EditR = MakeEdit(*this, 168, 40, 153, 21, 1);
  EditL0 = MakeEdit(*this, 64, 88, 97, 21, 2);
  Editb0 = MakeEdit(*this, 64, 112, 97, 21, 3);
  EditP = MakeEdit(*this, 64, 136, 97, 21, 4);
  EditVz = MakeEdit(*this, 256, 168, 65, 21, 5);
  EditQ = MakeEdit(*this, 120, 200, 201, 21, 6);
  EditB = MakeEdit(*this, 40, 304, 81, 21, 7);
  EditL = MakeEdit(*this, 40, 328, 81, 21, 8);

  // Each label names the field beside it, so that a screen reader says what it is for.
  Label2->SetFocusControl(EditR);
  Label4->SetFocusControl(EditL0);
  Label5->SetFocusControl(Editb0);
  Label6->SetFocusControl(EditP);
  Label7->SetFocusControl(EditVz);
  Label8->SetFocusControl(EditQ);
  Label10->SetFocusControl(EditB);
  Label11->SetFocusControl(EditL);

  // Wrapping on before the caption, for the same reason: one measurement, the wrapped one.
  // A no-break space after the one-letter "i": Czech typesetting never leaves it at the
  // end of a line.
  Label12 = new forms::TLabel(*this, 248, 320, 279, 39);
  Label12->SetWordWrap(true);
  Label12->SetCaption("Heliopos napsali jeho vývojáři pro amatérské i\u00A0profesionální "
                      "pozorovatele Slunce.");
}

void TForm1::Button1Click(forms::TObject* /*Sender*/) {
  const TResultTexts results = ComputeFromFields(EditR->Text(), EditL0->Text(), Editb0->Text(),
                                                 EditP->Text(), EditVz->Text(), EditQ->Text());
  EditB->SetText(results.textB);
  EditL->SetText(results.textL);
}

}  // namespace heliopos
