#pragma once
// A watchdog for modal boxes. An error box runs its own event loop and would block a test
// forever; the watch polls for any modal window, records what it showed and closes it
// (a message box through its OK button, as a user would). A test then states which boxes
// it expected; any it did not take is an unexpected box and fails the test in cleanup().

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

struct SeenBox {
  bool isMessageBox = false;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat textFormat = Qt::AutoText;
  Qt::WindowModality modality = Qt::NonModal;
  QWidget* owner = nullptr;
};

class ModalBoxWatch {
public:
  ModalBoxWatch() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  // The boxes seen since the last call, oldest first.
  QList<SeenBox> Take() {
    QList<SeenBox> boxes;
    boxes.swap(seen_);
    return boxes;
  }

  // A description of boxes nobody took, for the failure message; empty when none.
  QString Unclaimed() {
    QString description;
    for (const SeenBox& box : Take()) {
      description += QStringLiteral("unexpected modal box \"%1\": \"%2\"; ")
                         .arg(box.title, box.text);
    }
    return description;
  }

private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    SeenBox seen;
    seen.title = modal->windowTitle();
    seen.modality = modal->windowModality();
    seen.owner = modal->parentWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.isMessageBox = true;
      seen.text = box->text();
      seen.icon = box->icon();
      seen.buttons = box->standardButtons();
      seen.textFormat = box->textFormat();
      seen_.append(seen);
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
      } else {
        box->reject();
      }
    } else {
      seen_.append(seen);
      modal->close();
    }
  }

  QTimer timer_;
  QList<SeenBox> seen_;
};
