// TForm over Qt Widgets: a top-level window around a scrollable client area of fixed
// design size, with the default-button handling of Enter that Qt leaves to dialogs.

#include "forms/Forms.h"

#include "forms/Backend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace forms {

class TForm::Window : public QWidget {
public:
  explicit Window(TForm& form) : form_(form) {}

  // The outer rectangle asked for. Qt positions a top-level window by its frame but sizes
  // it by its client area, and the frame is known only once a window manager has put one
  // round it; until then the client area gets the whole outer size.
  void RequestOuterGeometry(int left, int top, int width, int height) {
    outer_ = QRect(left, top, width, height);
    outerSettled_ = false;
    move(left, top);
    resize(width, height);
  }

protected:
  // Enter or Return with no Shift, Ctrl, Alt or Meta, wherever the focus is in the form,
  // clicks the default button; the event stops here, so the focus stays where it was.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enterKey = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      const Qt::KeyboardModifiers chordModifiers =
          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
      if (enterKey && (key->modifiers() & chordModifiers) == Qt::NoModifier &&
          form_.ClickDefaultButton()) {
        return true;
      }
      // A QPushButton drawn as default clicks itself on Enter with any modifiers; with
      // Shift, Ctrl, Alt or Meta held, Enter does nothing here.
      if (enterKey && form_.DefaultButton() != nullptr &&
          watched == form_.DefaultButton()->Native()) {
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (!shownBefore_) {
      shownBefore_ = true;
      if (focusWidget() == nullptr) form_.FocusFirstControl();
    }
    SettleOuterSize();
  }

  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    SettleOuterSize();
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    SettleOuterSize();
  }

  // Closing the main form ends the application's event loop, whatever else is open.
  void closeEvent(QCloseEvent* event) override {
    QWidget::closeEvent(event);
    if (event->isAccepted() && Application != nullptr && Application->MainForm() == &form_) {
      QCoreApplication::quit();
    }
  }

private:
  // Once the frame's size is known, shrink the client area so the outer size is the one
  // asked for. Done once: later sizes are the user's.
  void SettleOuterSize() {
    if (outerSettled_ || outer_.isNull() || !isVisible() || windowState() != Qt::WindowNoState)
      return;
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0) return;
    outerSettled_ = true;
    resize(outer_.size() - frame);
  }

  TForm& form_;
  QRect outer_;
  bool outerSettled_ = false;
  bool shownBefore_ = false;
};

TForm::TForm() : window_(std::make_unique<Window>(*this)) {
  window_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

  // The button-face colour behind everything, the scroll area's margins included.
  QPalette palette = window_->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  window_->setPalette(palette);
  window_->setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroller = new QScrollArea(window_.get());
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setWidgetResizable(false);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(scroller);

  client_ = new QWidget;
  client_->setAutoFillBackground(true);
  scroller->setWidget(client_);
  scroller->viewport()->setAutoFillBackground(true);

  window_->installEventFilter(window_.get());
  client_->installEventFilter(window_.get());
}

// The window's children free the controls (each control's widget owns its object).
TForm::~TForm() = default;

std::string TForm::Caption() const { return window_->windowTitle().toUtf8().toStdString(); }

void TForm::SetCaption(std::string_view caption) {
  window_->setWindowTitle(
      QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TForm::SetBounds(int left, int top, int width, int height) {
  window_->RequestOuterGeometry(left, top, width, height);
}

void TForm::SetClientSize(int width, int height) { client_->setFixedSize(width, height); }

void TForm::SetFont(const std::vector<std::string>& families, int pixelHeight) {
  QStringList names;
  for (const std::string& family : families) names.append(QString::fromStdString(family));
  QFont font;
  font.setFamilies(names);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  window_->setFont(font);
}

void TForm::Show(TShowState state) {
  switch (state) {
    case TShowState::Maximized:
      window_->showMaximized();
      break;
    case TShowState::MinimizedNoActivate:
      window_->setAttribute(Qt::WA_ShowWithoutActivating);
      window_->showMinimized();
      break;
    case TShowState::Normal:
      window_->show();
      break;
  }
}

QWidget* TForm::Native() const { return window_.get(); }
QWidget* TForm::ClientArea() const { return client_; }

void TForm::AddControl(TControl* control) {
  controls_.push_back(control);
  control->Native()->installEventFilter(window_.get());
}

void TForm::SetDefaultButton(TButton* button, bool isDefault) {
  if (isDefault) {
    if (defaultButton_ != nullptr && defaultButton_ != button) {
      static_cast<QPushButton*>(defaultButton_->Native())->setDefault(false);
    }
    defaultButton_ = button;
  } else if (defaultButton_ == button) {
    defaultButton_ = nullptr;
  }
}

void TForm::UpdateTabOrder() {
  const std::vector<TWinControl*> ordered = backend::InTabOrder(controls_);
  for (std::size_t i = 1; i < ordered.size(); ++i) {
    QWidget::setTabOrder(ordered[i - 1]->Native(), ordered[i]->Native());
  }
}

void TForm::FocusFirstControl() {
  for (TWinControl* control : backend::InTabOrder(controls_)) {
    QWidget* widget = control->Native();
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0) {
      widget->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool TForm::ClickDefaultButton() {
  if (defaultButton_ == nullptr) return false;
  QWidget* button = defaultButton_->Native();
  if (!button->isEnabled() || !button->isVisible()) return false;
  static_cast<QPushButton*>(button)->click();
  return true;
}

}  // namespace forms
