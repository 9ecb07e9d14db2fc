#pragma once
// The main window: six input fields, the compute button and the two result fields.

#include "forms/Forms.h"

namespace heliopos {

class TForm1 : public forms::TForm {
public:
  forms::TLabel* Label1;
  forms::TLabel* Label2;
  forms::TLabel* Label3;
  forms::TLabel* Label4;
  forms::TLabel* Label5;
  forms::TLabel* Label6;
  forms::TLabel* Label7;
  forms::TLabel* Label8;
  forms::TButton* Button1;
  forms::TLabel* Label9;
  forms::TLabel* Label10;
  forms::TLabel* Label11;
  forms::TEdit* EditR;
  forms::TEdit* EditL0;
  forms::TEdit* Editb0;
  forms::TEdit* EditP;
  forms::TEdit* EditVz;
  forms::TEdit* EditQ;
  forms::TEdit* EditB;
  forms::TEdit* EditL;
  forms::TLabel* Label12;

  // Reads R, L0, b0, P, Vz and Q, computes the spot's heliographic coordinates and writes
  // latitude b, then longitude l. An error leaves both result fields as they were.
  void Button1Click(forms::TObject* Sender);

  TForm1();
};

// The main form, once the application has created it.
extern TForm1* Form1;

}  // namespace heliopos
