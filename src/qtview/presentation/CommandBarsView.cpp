// The presentation program's command bars shown on a main window.
#include "qtview/presentation/CommandBarsView.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "powerpoint/CommandBars.h"
#include "qtview/ModelInput.h"

namespace qtview {
namespace {

QIcon FaceOf(const powerpoint::CommandBarControl& control) {
    if (control.Face().empty()) return {};
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(control.Face().data()), static_cast<int>(control.Face().size())))
        return {};
    return QIcon(QPixmap::fromImage(image));
}

// A control's action, run when its menu item or button is clicked.
QAction* ActionOf(powerpoint::CommandBarControl& control, QObject* parent) {
    auto* action = new QAction(FaceOf(control), QString::fromStdString(control.Caption()), parent);
    action->setToolTip(QString::fromStdString(control.TooltipText().empty() ? control.Caption() : control.TooltipText()));
    action->setEnabled(control.Enabled());
    // State 0 gives a plain action, -1 a checked one, and any other value one that can be checked
    // but is not. The values are read once; a later change in the model shows when Sync rebuilds.
    action->setCheckable(control.State() != 0);
    action->setChecked(control.State() == -1);
    // The action holds its own Ref to the control, and the click asks Deleted first, because the
    // model can delete a control before the next Sync takes its button away.
    automation::Ref<powerpoint::CommandBarControl> keep(&control);
    QObject::connect(action, &QAction::triggered, [keep] {
        Guarded("a menu command", [&] {
            if (!keep->Deleted()) keep->Execute();
        });
    });
    return action;
}

}  // namespace

CommandBarsView::CommandBarsView(powerpoint::CommandBars& model, QMainWindow& window, BuiltInActions builtIns)
    : QObject(&window), model_(model), window_(window), builtIns_(std::move(builtIns)) {
    Sync();
}

void CommandBarsView::Sync() {
    if (builtRevision_ == model_.Revision()) return;
    Rebuild();
    builtRevision_ = model_.Revision();
}

// A custom control gets a new action that belongs to its menu or bar and is deleted with it. A
// built-in one gets the window's own action, which several menus and bars can share and which has
// to outlive them.
QAction* CommandBarsView::ButtonAction(powerpoint::CommandBarControl& control, QObject* parent) {
    if (!control.BuiltIn()) return ActionOf(control, parent);
    auto it = builtIns_.find(control.Id());
    return it != builtIns_.end() && !it->second.isEmpty() ? it->second.front() : nullptr;
}

void CommandBarsView::FillMenu(QMenu& menu, powerpoint::CommandBarControl& popup) {
    if (popup.BuiltIn()) {
        // QMenu::addActions does not take ownership, so the window's actions survive the menus
        // thrown away at each rebuild.
        if (auto it = builtIns_.find(popup.Id()); it != builtIns_.end()) menu.addActions(it->second);
    }
    for (const auto& control : popup.Controls().All()) {
        if (!control->Visible()) continue;
        // Only between items: a group that starts the menu gets no line above it, even when hidden
        // controls come before it.
        if (control->BeginGroup() && !menu.isEmpty()) menu.addSeparator();
        if (control->IsPopup()) {
            auto* sub = new QMenu(QString::fromStdString(control->Caption()), &menu);
            sub->setEnabled(control->Enabled());
            FillMenu(*sub, *control);
            if (!sub->isEmpty()) menu.addMenu(sub);
        } else if (QAction* action = ButtonAction(*control, &menu)) {
            menu.addAction(action);
        }
    }
}

void CommandBarsView::FillToolBar(QToolBar& bar, powerpoint::CommandBarControls& controls) {
    for (const auto& control : controls.All()) {
        if (!control->Visible()) continue;
        if (control->BeginGroup() && !bar.actions().isEmpty()) bar.addSeparator();
        if (control->IsPopup()) {
            auto* menu = new QMenu(QString::fromStdString(control->Caption()), &bar);
            FillMenu(*menu, *control);
            if (!menu->isEmpty()) bar.addAction(menu->menuAction());
        } else if (QAction* action = ButtonAction(*control, &bar)) {
            bar.addAction(action);
        }
    }
}

void CommandBarsView::AddBuiltInAction(int32_t id, QAction* action) {
    // Before the list's separator, if it has one (the File menu's Quit stays last).
    QList<QAction*>& actions = builtIns_[id];
    // Without a separator the action goes to the end, otherwise before the last one. With Open,
    // Save, Save As, separator, Quit the separator is at 3, so the new action takes index 3 and
    // Quit moves to 5. The next one finds the separator at 4 and lands after the first.
    qsizetype at = actions.size();
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (actions[i]->isSeparator()) at = i;
    actions.insert(at, action);
    builtRevision_ = ~uint64_t{0};  // shown at the next Sync
}

void CommandBarsView::Rebuild() {
    QMenuBar* menuBar = window_.menuBar();
    // actions() returns a copy of the list, so removing from the menu bar does not disturb the
    // loop.
    for (QAction* action : menuBar->actions()) {
        menuBar->removeAction(action);
        // Deleted later, because the click that led here may come from one of these menus: Open
        // runs OpenFile, which calls Sync, and deleting the menu at once would destroy it in the
        // middle of its own event.
        if (QMenu* menu = action->menu()) menu->deleteLater();
    }
    for (QToolBar* bar : toolBars_) {
        window_.removeToolBar(bar);
        bar->deleteLater();
    }
    toolBars_.clear();

    for (const auto& bar : model_.All()) {
        // The menu bar is shown whatever its Visible says, and only its popups become menus; any
        // other bar has to be visible and hold a control.
        if (bar->MenuBar()) {
            for (const auto& control : bar->Controls().All()) {
                if (!control->Visible() || !control->IsPopup()) continue;
                auto* menu = new QMenu(QString::fromStdString(control->Caption()), menuBar);
                FillMenu(*menu, *control);
                if (menu->isEmpty()) {
                    delete menu;
                } else {
                    menuBar->addMenu(menu);
                }
            }
        } else if (bar->Visible() && bar->Controls().Count() > 0) {
            auto* toolBar = new QToolBar(QString::fromStdString(bar->Name()), &window_);
            toolBar->setObjectName(QString::fromStdString(bar->Name()));
            toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            FillToolBar(*toolBar, bar->Controls());
            if (toolBar->actions().isEmpty()) {
                delete toolBar;
                continue;
            }
            window_.addToolBar(toolBar);
            toolBars_.append(toolBar);
        }
    }
}

}  // namespace qtview
