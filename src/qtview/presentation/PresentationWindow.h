// The presentation program's main window: the slide list with thumbnails, the current slide
// drawn from the model with the shape being translated framed (the window's selection, which
// the add-in sets as it moves from segment to segment), the program's command bars as menus
// and toolbars, and the File menu (open by menu, command line or drag and drop; save; save as).
#pragma once
#include <QMainWindow>
#include <functional>
#include <vector>

#include "automation/Ref.h"
#include "qtview/presentation/CommandBarsView.h"
#include "qtview/presentation/SlidePainter.h"

class QListWidget;
class QTimer;

namespace powerpoint {
class Application;
class Place;
class Presentation;
}  // namespace powerpoint

namespace qtview {

class SlideCanvas;

class PresentationWindow : public QMainWindow {
public:
    explicit PresentationWindow(powerpoint::Application& application);
    ~PresentationWindow() override;

    // Opens a presentation file in the program and shows it; false (after telling the user)
    // when it cannot be opened.
    bool OpenFile(const QString& path);
    // Mirrors the model: the active presentation, its slides, the selection, the command bars.
    void Sync();
    int CurrentSlideIndex() const;
    // Adds an action at the end of the program's File menu (the desktop's own settings).
    void AddFileMenuAction(QAction* action);
    // What the slide view draws over the page it shows (a target being typed, overflowing
    // boxes); asked at each painting. RepaintSlide paints the view again on the event loop's next pass.
    using OverlayProvider = std::function<SlideOverlay(const powerpoint::Presentation&, const powerpoint::Place&)>;
    void SetOverlayProvider(OverlayProvider provider);
    void RepaintSlide();
    // The slide view itself (objectName "slideCanvas"), for pictures of what it shows.
    QWidget& SlideView() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    powerpoint::Presentation* Active() const;
    CommandBarsView::BuiltInActions FileActions();
    void RefreshSlideList(const powerpoint::Presentation* presentation);
    void ShowSlide(const powerpoint::Presentation* presentation, int index);
    bool Save(bool askName);

    powerpoint::Application& application_;
    QListWidget* slideList_;
    SlideCanvas* canvas_;
    CommandBarsView* commandBars_ = nullptr;
    QTimer* followTimer_;
    const powerpoint::Presentation* listedPresentation_ = nullptr;
    std::size_t listedSlides_ = 0;
    std::vector<std::size_t> thumbnailFingerprints_;  // of the listed slides, as last drawn
};

}  // namespace qtview
