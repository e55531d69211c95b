// The presentation program's command bars shown on a main window: the menu bar's popups as
// menus and every visible toolbar as a tool bar, rebuilt whenever the model changes. A click
// runs the control's action in the model (a macro of a loaded add-in).
#pragma once
#include <QObject>
#include <QList>
#include <cstdint>

class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;

namespace powerpoint {
class CommandBars;
class CommandBarControls;
}  // namespace powerpoint

namespace qtview {

class CommandBarsView : public QObject {
public:
    // `fixedMenus` stay first in the menu bar (the window's own File menu).
    CommandBarsView(powerpoint::CommandBars& model, QMainWindow& window, QList<QMenu*> fixedMenus);
    // Rebuilds when the model changed since the last build.
    void Sync();

private:
    void Rebuild();
    void FillMenu(QMenu& menu, powerpoint::CommandBarControls& controls);
    void FillToolBar(QToolBar& bar, powerpoint::CommandBarControls& controls);

    powerpoint::CommandBars& model_;
    QMainWindow& window_;
    QList<QMenu*> fixedMenus_;
    QList<QToolBar*> toolBars_;
    uint64_t builtRevision_ = ~uint64_t{0};
};

}  // namespace qtview
