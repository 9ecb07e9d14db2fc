// The window's menus and its tool bar, built from the core's table of commands: one
// action per command, in its menu and, where the table says so, on the tool bar; a
// chosen action runs its command by number (WindowCommands.cpp).
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenuBar>
#include <QToolBar>

#include "measure/core/present/Commands.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/MeasureView.h"

namespace heliopos::measure {

namespace {

QString CommandText(const char* english) { return QCoreApplication::translate(kCommandsContext, english); }

QKeySequence Sequence(const TCommandKey& key) {
  return QKeySequence::fromString(QString::fromStdString(KeyText(key)), QKeySequence::PortableText);
}

}  // namespace

void TMainWindow::BuildMenus() {
  tools_ = new QActionGroup(this);
  for (const TMenu menuId : Menus()) {
    QMenu* menu = menuBar()->addMenu(CommandText(MenuTitle(menuId)));
    for (const TCommand& command : Commands()) {
      if (command.menu != menuId) continue;
      if (command.id == TCommandId::None) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(CommandText(command.text));
      action->setData(static_cast<int>(command.id));
      QList<QKeySequence> keys;
      for (const TCommandKey& key : {command.key, command.otherKey}) {
        if (!key.Empty()) keys << Sequence(key);
      }
      action->setShortcuts(keys);
      action->setCheckable(command.checkable);
      if (*command.tip) {
        const QString tip = CommandText(command.tip);
        action->setToolTip(keys.isEmpty() ? tip
                                          : action->iconText() + " (" +
                                                keys.front().toString(QKeySequence::NativeText) + "): " + tip);
        action->setStatusTip(tip);
      }
      if (command.isTool) tools_->addAction(action);
      const TCommandId id = command.id;
      connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
      commandActions_.push_back({id, action});
    }
  }
  showMask_ = CommandAction(TCommandId::ShowSpotMask);
  showMask_->setChecked(true);

  QToolBar* bar = addToolBar(tr("Tools"));
  bar->setObjectName("tools");
  for (const TCommandId id : ToolBar()) {
    if (id == TCommandId::None) {
      bar->addSeparator();
    } else {
      bar->addAction(CommandAction(id));  // the button shows the text without "&" and "..."
    }
  }
  RunCommand(TCommandId::ToolSpot);
}

QAction* TMainWindow::CommandAction(TCommandId id) const {
  for (const auto& [command, action] : commandActions_) {
    if (command == id) return action;
  }
  return nullptr;
}

void TMainWindow::ShowCommandStates() {
  TCommandContext context;
  context.hasImage = image_.has_value();
  context.spotMaskShown = showMask_->isChecked();
  context.flattened = flattened_;
  context.tool = view_->Tool();
  for (const auto& [id, action] : commandActions_) {
    const TCommandState state = CommandStateOf(id, session_, context);
    action->setEnabled(state.enabled);
    // The mask's check is the observer's, read above; the rest follow the session.
    if (action->isCheckable() && id != TCommandId::ShowSpotMask) action->setChecked(state.checked);
  }
}

}  // namespace heliopos::measure
