// The presentation program's command bars shown on a main window: the menu bar's popups as
// menus and every visible toolbar as a tool bar, rebuilt whenever the model changes. A click
// runs the control's action in the model (a macro of a loaded add-in). The program's built-in
// controls do what the window offers under their ids (the File menu, Open, Save); built-in
// controls the window offers nothing for, and menus left empty, are not shown.
#pragma once
#include <QObject>
#include <QList>
#include <cstdint>
#include <map>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

namespace powerpoint {
class CommandBarControl;
class CommandBars;
class CommandBarControls;
}  // namespace powerpoint

namespace qtview {

class CommandBarsView : public QObject {
public:
    // The window's actions by built-in control id: a popup's actions open its menu, a button's
    // single action stands for the button.
    using BuiltInActions = std::map<int32_t, QList<QAction*>>;
    CommandBarsView(powerpoint::CommandBars& model, QMainWindow& window, BuiltInActions builtIns);
    // Rebuilds when the model changed since the last build.
    void Sync();
    // One more of the window's actions under a built-in control id (the File menu's 30002).
    void AddBuiltInAction(int32_t id, QAction* action);

private:
    void Rebuild();
    void FillMenu(QMenu& menu, powerpoint::CommandBarControl& popup);
    // A button's action: its macro, or for a built-in button the window's action (none: hidden).
    QAction* ButtonAction(powerpoint::CommandBarControl& control, QObject* parent);
    void FillToolBar(QToolBar& bar, powerpoint::CommandBarControls& controls);

    powerpoint::CommandBars& model_;
    QMainWindow& window_;
    BuiltInActions builtIns_;
    QList<QToolBar*> toolBars_;
    uint64_t builtRevision_ = ~uint64_t{0};
};

}  // namespace qtview
