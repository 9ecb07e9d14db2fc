// The controls of the form layer over Qt Widgets: label, edit box, push button.

#include "forms/Forms.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace forms {

namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

// Frees a control's object together with its widget: the widget's parent (the form's
// client area) owns the widget, and the widget owns this keeper.
class ControlKeeper : public QObject {
public:
  ControlKeeper(QWidget* widget, TControl* control) : QObject(widget), control_(control) {}
  ~ControlKeeper() override { delete control_; }

private:
  TControl* control_;
};

// A label that keeps itself the size of its text, also when its font changes later
// (the form's font arriving, a bold override, a move to a screen of another density).
class AutoSizeLabel : public QLabel {
public:
  explicit AutoSizeLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  // The width a wrapped caption is broken to: the width the label was placed with.
  void SetWrapWidth(int width) { wrapWidth_ = width; }

  void Adjust() {
    if (wordWrap()) {
      resize(wrapWidth_, heightForWidth(wrapWidth_));
    } else {
      resize(sizeHint());
    }
  }

protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) Adjust();
  }

private:
  int wrapWidth_ = 0;
};

// A caption as a label with a buddy shows it: "&&" is one "&", and a single "&" only marks
// the next letter as the shortcut, so a screen reader must not say it.
QString AccessibleCaption(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown.append(caption[i]);
  }
  return shown;
}

AutoSizeLabel* LabelWidget(const TControl& control) {
  return static_cast<AutoSizeLabel*>(control.Native());
}

QPushButton* ButtonWidget(const TControl& control) {
  return static_cast<QPushButton*>(control.Native());
}

QLineEdit* EditWidget(const TControl& control) {
  return static_cast<QLineEdit*>(control.Native());
}

}  // namespace

// ---- TControl ----------------------------------------------------------------------

TControl::TControl(TForm& owner, QWidget* widget, int left, int top, int width, int height)
    : owner_(owner), widget_(widget) {
  widget_->setGeometry(left, top, width, height);
  new ControlKeeper(widget_, this);
  owner_.AddControl(this);
  widget_->show();
}

int TControl::Left() const { return widget_->x(); }
int TControl::Top() const { return widget_->y(); }
int TControl::Width() const { return widget_->width(); }
int TControl::Height() const { return widget_->height(); }

void TControl::SetBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
  if (auto* label = dynamic_cast<AutoSizeLabel*>(widget_)) {
    label->SetWrapWidth(width);
    label->Adjust();
  }
}

// A font with only the overridden attributes set, so the rest keeps following the form's
// font, also when that changes later.
void TControl::ApplyFontOverrides() {
  QFont font;
  if (fontHeight_ > 0) font.setPixelSize(fontHeight_);
  if (fontBoldSet_) font.setBold(fontBold_);
  widget_->setFont(font);
}

// ---- TLabel ------------------------------------------------------------------------

TLabel::TLabel(TForm& owner, int left, int top, int width, int height)
    : TControl(owner, new AutoSizeLabel(owner.ClientArea()), left, top, width, height) {
  LabelWidget(*this)->SetWrapWidth(width);
}

std::string TLabel::Caption() const { return ToStdString(LabelWidget(*this)->text()); }

void TLabel::SetCaption(std::string_view caption) {
  LabelWidget(*this)->setText(ToQString(caption));
  AdjustSize();
  NameFocusControl();
}

void TLabel::SetFocusControl(TWinControl* control) {
  AutoSizeLabel* label = LabelWidget(*this);
  // A control this label no longer names loses the name it was given here.
  if (QWidget* previous = label->buddy();
      previous != nullptr && (control == nullptr || previous != control->Native()) &&
      previous->accessibleName() == AccessibleCaption(label->text())) {
    previous->setAccessibleName(QString());
  }
  focusControl_ = control;
  // The buddy makes the label the control's label in the accessibility tree (the
  // relation a screen reader follows) and gives a mnemonic in the caption its shortcut.
  label->setBuddy(control != nullptr ? control->Native() : nullptr);
  NameFocusControl();
}

// The name is set explicitly as well, so that it is announced again when the caption
// changes. The buddy is read back from the label rather than from focusControl_, because
// the label forgets a buddy that has been freed.
void TLabel::NameFocusControl() {
  AutoSizeLabel* label = LabelWidget(*this);
  if (QWidget* named = label->buddy()) named->setAccessibleName(AccessibleCaption(label->text()));
}

void TLabel::SetWordWrap(bool wrap) {
  LabelWidget(*this)->setWordWrap(wrap);
  AdjustSize();
}

void TLabel::AdjustSize() { LabelWidget(*this)->Adjust(); }

// ---- TEdit -------------------------------------------------------------------------

TEdit::TEdit(TForm& owner, int left, int top, int width, int height)
    : TWinControl(owner, new QLineEdit(owner.ClientArea()), left, top, width, height) {
  // QLineEdit stops at 32767 characters unless told otherwise.
  EditWidget(*this)->setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const { return ToStdString(EditWidget(*this)->text()); }

void TEdit::SetText(std::string_view text) { EditWidget(*this)->setText(ToQString(text)); }

// ---- TButton -----------------------------------------------------------------------

TButton::TButton(TForm& owner, int left, int top, int width, int height)
    : TWinControl(owner, new QPushButton(owner.ClientArea()), left, top, width, height) {
  // The default button is the form's business: QPushButton's own default and auto-default
  // only act inside a QDialog, and the auto-default frame would draw a second look.
  ButtonWidget(*this)->setAutoDefault(false);
  QObject::connect(ButtonWidget(*this), &QPushButton::clicked, [this] {
    RunGuarded([this] {
      if (OnClick) OnClick(this);
    });
  });
}

std::string TButton::Caption() const { return ToStdString(ButtonWidget(*this)->text()); }

void TButton::SetCaption(std::string_view caption) {
  ButtonWidget(*this)->setText(ToQString(caption));
}

bool TButton::Default() const { return Owner().DefaultButton() == this; }

void TButton::SetDefault(bool isDefault) {
  Owner().SetDefaultButton(this, isDefault);
  // Drawn as the default button, as a dialog would draw it.
  ButtonWidget(*this)->setDefault(isDefault);
}

}  // namespace forms
