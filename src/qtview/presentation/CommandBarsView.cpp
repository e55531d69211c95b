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
    action->setCheckable(control.State() != 0);
    action->setChecked(control.State() == -1);
    automation::Ref<powerpoint::CommandBarControl> keep(&control);
    QObject::connect(action, &QAction::triggered, [keep] {
        Guarded("a menu command", [&] {
            if (!keep->Deleted()) keep->Execute();
        });
    });
    return action;
}

}  // namespace

CommandBarsView::CommandBarsView(powerpoint::CommandBars& model, QMainWindow& window, QList<QMenu*> fixedMenus)
    : QObject(&window), model_(model), window_(window), fixedMenus_(std::move(fixedMenus)) {
    Sync();
}

void CommandBarsView::Sync() {
    if (builtRevision_ == model_.Revision()) return;
    Rebuild();
    builtRevision_ = model_.Revision();
}

void CommandBarsView::FillMenu(QMenu& menu, powerpoint::CommandBarControls& controls) {
    for (const auto& control : controls.All()) {
        if (!control->Visible()) continue;
        if (control->BeginGroup() && !menu.isEmpty()) menu.addSeparator();
        if (control->IsPopup()) {
            QMenu* sub = menu.addMenu(QString::fromStdString(control->Caption()));
            sub->setEnabled(control->Enabled());
            FillMenu(*sub, control->Controls());
        } else {
            menu.addAction(ActionOf(*control, &menu));
        }
    }
}

void CommandBarsView::FillToolBar(QToolBar& bar, powerpoint::CommandBarControls& controls) {
    for (const auto& control : controls.All()) {
        if (!control->Visible()) continue;
        if (control->BeginGroup() && !bar.actions().isEmpty()) bar.addSeparator();
        if (control->IsPopup()) {
            auto* menu = new QMenu(QString::fromStdString(control->Caption()), &bar);
            FillMenu(*menu, control->Controls());
            bar.addAction(menu->menuAction());
        } else {
            bar.addAction(ActionOf(*control, &bar));
        }
    }
}

void CommandBarsView::Rebuild() {
    QMenuBar* menuBar = window_.menuBar();
    for (QAction* action : menuBar->actions()) {
        const bool fixed = std::any_of(fixedMenus_.begin(), fixedMenus_.end(),
                                       [&](QMenu* menu) { return menu->menuAction() == action; });
        if (!fixed) {
            menuBar->removeAction(action);
            if (QMenu* menu = action->menu(); menu && !fixedMenus_.contains(menu)) menu->deleteLater();
        }
    }
    for (QToolBar* bar : toolBars_) {
        window_.removeToolBar(bar);
        bar->deleteLater();
    }
    toolBars_.clear();

    for (const auto& bar : model_.All()) {
        if (bar->MenuBar()) {
            for (const auto& control : bar->Controls().All()) {
                if (!control->Visible() || !control->IsPopup()) continue;
                QMenu* menu = menuBar->addMenu(QString::fromStdString(control->Caption()));
                FillMenu(*menu, control->Controls());
            }
        } else if (bar->Visible() && bar->Controls().Count() > 0) {
            auto* toolBar = new QToolBar(QString::fromStdString(bar->Name()), &window_);
            toolBar->setObjectName(QString::fromStdString(bar->Name()));
            toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            FillToolBar(*toolBar, bar->Controls());
            window_.addToolBar(toolBar);
            toolBars_.append(toolBar);
        }
    }
}

}  // namespace qtview
