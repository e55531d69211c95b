// The presentation program's main window.
#include "qtview/presentation/PresentationWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>

#include "automation/Error.h"
#include "powerpoint/Application.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "qtview/ModelInput.h"
#include "qtview/presentation/CommandBarsView.h"
#include "qtview/presentation/SlidePainter.h"

namespace qtview {

// The current slide, scaled to fit and centred, with the selection framed.
class SlideCanvas : public QWidget {
public:
    explicit SlideCanvas(QWidget* parent) : QWidget(parent) {
        setObjectName("slideCanvas");
        setMinimumSize(320, 240);
    }
    void SetOverlayProvider(PresentationWindow::OverlayProvider provider) {
        overlay_ = std::move(provider);
        update();
    }
    // Repaints only when the page, the framed shape or what is drawn of the page (its
    // PageFingerprint) changed.
    void Show(const powerpoint::Presentation* presentation, const powerpoint::Place* page,
              const powerpoint::Shape* highlighted, std::size_t fingerprint) {
        // Sync comes here at every tick of the follow timer; without this return the slide would
        // be painted about four times a second even when nothing has changed.
        if (presentation == presentation_ && page == page_ && highlighted == highlighted_ && fingerprint == fingerprint_) return;
        presentation_ = presentation;
        page_ = page;
        highlighted_ = highlighted;
        fingerprint_ = fingerprint;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (!presentation_ || !page_) return;
        // Fits the page to the width first and goes by the height when that is too tall, leaving
        // at least 12 pixels on each side. On a 1024 x 624 canvas a 4:3 page would be 1000 x 750;
        // 750 is over 600, so it becomes 800 x 600 and starts at (112, 12).
        const double aspect = presentation_->SlideWidth() / presentation_->SlideHeight();
        QSizeF size(width() - 24, (width() - 24) / aspect);
        if (size.height() > height() - 24) size = QSizeF((height() - 24) * aspect, height() - 24);
        painter.translate((width() - size.width()) / 2, (height() - size.height()) / 2);
        SlidePainter(*presentation_).Paint(painter, *page_, size, highlighted_,
                                           overlay_ ? overlay_(*presentation_, *page_) : SlideOverlay{});
    }

private:
    const powerpoint::Presentation* presentation_ = nullptr;
    const powerpoint::Place* page_ = nullptr;
    const powerpoint::Shape* highlighted_ = nullptr;
    std::size_t fingerprint_ = 0;
    PresentationWindow::OverlayProvider overlay_;
};

namespace {

constexpr int kFollowIntervalMs = 250;  // how often the window looks for changes in the model
const QSize kThumbnailSize(160, 120);

QPixmap Thumbnail(const powerpoint::Presentation& presentation, const powerpoint::Place& page) {
    QPixmap pixmap(kThumbnailSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    SlidePainter(presentation).Paint(painter, page, kThumbnailSize);
    // Every thumbnail framed, so a white slide stands out from the list's white.
    const double aspect = presentation.SlideWidth() / presentation.SlideHeight();
    // The frame follows the slide's shape, not the pixmap's: a 16:9 slide takes 160 x 90 of the
    // 160 x 120 icon, a 3:4 one 90 x 120. The half-pixel offset puts the one-pixel line on pixel
    // centres, so it stays sharp and inside that area.
    QSizeF drawn(kThumbnailSize.width(), kThumbnailSize.width() / aspect);
    if (drawn.height() > kThumbnailSize.height()) drawn = QSizeF(kThumbnailSize.height() * aspect, kThumbnailSize.height());
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(QPointF(0.5, 0.5), drawn - QSizeF(1, 1)));
    return pixmap;
}

}  // namespace

// The splitter takes over the list and the canvas, and the window takes over the splitter. The
// closing Sync fills the window at once instead of at the first tick; it uses the command bars,
// the list and the canvas, so it has to come after all of them.
PresentationWindow::PresentationWindow(powerpoint::Application& application)
    : application_(application), slideList_(new QListWidget), canvas_(new SlideCanvas(nullptr)), followTimer_(new QTimer(this)) {
    setWindowTitle("Presentation");
    setAcceptDrops(true);
    slideList_->setIconSize(kThumbnailSize);
    slideList_->setViewMode(QListView::IconMode);
    slideList_->setFlow(QListView::TopToBottom);
    slideList_->setWrapping(false);
    slideList_->setMovement(QListView::Static);
    slideList_->setSpacing(6);
    slideList_->setMinimumWidth(kThumbnailSize.width() + 40);
    auto* splitter = new QSplitter;
    splitter->addWidget(slideList_);
    splitter->addWidget(canvas_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kThumbnailSize.width() + 40, 900});
    setCentralWidget(splitter);
    commandBars_ = new CommandBarsView(application_.GetCommandBars(), *this, FileActions());
    QObject::connect(slideList_, &QListWidget::currentRowChanged, [this](int row) { ShowSlide(Active(), row); });
    QObject::connect(followTimer_, &QTimer::timeout, [this] { Sync(); });
    followTimer_->start(kFollowIntervalMs);
    resize(1100, 720);
    Sync();
}

PresentationWindow::~PresentationWindow() = default;

// The window becomes the action's owner, since the File menu that shows it is deleted and built
// anew whenever the command bars change. AddBuiltInAction only marks the bars as out of date; the
// Sync here puts the action into the menu at once.
void PresentationWindow::AddFileMenuAction(QAction* action) {
    constexpr int32_t kFileMenu = 30002;
    action->setParent(this);
    addAction(action);  // its shortcut works while the menus are rebuilt
    commandBars_->AddBuiltInAction(kFileMenu, action);
    Sync();
}

void PresentationWindow::SetOverlayProvider(OverlayProvider provider) { canvas_->SetOverlayProvider(std::move(provider)); }

// For changes that Show does not compare, such as an overlay that now returns something else for
// the same page.
void PresentationWindow::RepaintSlide() { canvas_->update(); }

QWidget& PresentationWindow::SlideView() const { return *canvas_; }

// Null when the application is not running, has no active window or reports an error instead of a
// presentation; callers treat all of these as nothing being open.
powerpoint::Presentation* PresentationWindow::Active() const {
    if (!application_.Running() || !application_.HasActiveWindow()) return nullptr;
    try {
        return &application_.ActivePresentation();
    } catch (const automation::Error&) {
        return nullptr;
    }
}

// The program's own file commands, under the ids of the built-in controls they stand for: the
// File menu (30002), Open (23) and Save (3).
CommandBarsView::BuiltInActions PresentationWindow::FileActions() {
    auto* open = new QAction(tr("&Open..."), this);
    open->setShortcut(QKeySequence::Open);
    QObject::connect(open, &QAction::triggered, [this] {
        const QString path = QFileDialog::getOpenFileName(this, tr("Open Presentation"), {}, tr("Presentations (*.pptx)"));
        if (!path.isEmpty()) OpenFile(path);
    });
    auto* save = new QAction(tr("&Save"), this);
    save->setShortcut(QKeySequence::Save);
    QObject::connect(save, &QAction::triggered, [this] { Save(false); });
    auto* saveAs = new QAction(tr("Save &As..."), this);
    saveAs->setShortcut(QKeySequence::SaveAs);
    QObject::connect(saveAs, &QAction::triggered, [this] { Save(true); });
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    auto* quit = new QAction(tr("&Quit"), this);
    quit->setShortcut(QKeySequence::Quit);
    // close() goes through closeEvent, so quitting also asks about unsaved changes.
    QObject::connect(quit, &QAction::triggered, [this] { close(); });
    addActions({open, save, saveAs, quit});  // the shortcuts work while the menus are rebuilt
    // Open and Save are listed twice on purpose: the File menu and the button of that id share one
    // QAction, so shortcut, text and handler are the same in both places.
    return {{30002, {open, save, saveAs, separator, quit}}, {23, {open}}, {3, {save}}};
}

bool PresentationWindow::OpenFile(const QString& path) {
    try {
        application_.GetPresentations().Open(path.toStdString());
    } catch (const automation::Error& error) {
        QMessageBox::warning(this, tr("Open Presentation"), QString::fromStdString(error.description()));
        return false;
    }
    Sync();
    return true;
}

// False means nothing was saved: no presentation, a cancelled file dialog or an error already
// shown. closeEvent relies on this to keep the window open.
bool PresentationWindow::Save(bool askName) {
    powerpoint::Presentation* presentation = Active();
    if (!presentation) return false;
    try {
        // A presentation without a path has no file to write to yet, so a plain Save asks for a
        // name as Save As does.
        if (askName || presentation->Path().empty()) {
            const QString path = QFileDialog::getSaveFileName(this, tr("Save Presentation As"),
                                                              QString::fromStdString(presentation->FullName()),
                                                              tr("Presentations (*.pptx)"));
            if (path.isEmpty()) return false;
            presentation->SaveAs(path.toStdString());
        } else {
            presentation->Save();
        }
    } catch (const automation::Error& error) {
        QMessageBox::warning(this, tr("Save Presentation"), QString::fromStdString(error.description()));
        return false;
    }
    statusBar()->showMessage(tr("Saved %1").arg(QString::fromStdString(presentation->FullName())), 4000);
    return true;
}

// Keeps one row and one fingerprint per slide, at the same index. With the same presentation and
// slide count only the thumbnails whose fingerprint differs are drawn again; otherwise the list is
// built from scratch.
void PresentationWindow::RefreshSlideList(const powerpoint::Presentation* presentation) {
    const std::size_t slides = presentation ? presentation->Slides().size() : 0;
    if (presentation == listedPresentation_ && slides == listedSlides_) {
        // The text may have changed: the thumbnails of the slides that changed follow.
        for (int i = 0; presentation && i < slideList_->count(); ++i) {
            const powerpoint::Place& page = presentation->Slides()[i]->Content();
            const std::size_t fingerprint = PageFingerprint(*presentation, page);
            // The comparison goes by position: when two slides that look different trade places,
            // the count stays the same but both fingerprints differ, and both icons are redrawn.
            if (fingerprint == thumbnailFingerprints_[i]) continue;
            thumbnailFingerprints_[i] = fingerprint;
            slideList_->item(i)->setIcon(Thumbnail(*presentation, page));
        }
        return;
    }
    // Clearing and refilling would emit currentRowChanged and call ShowSlide while rows and
    // fingerprints do not match yet. Sync calls ShowSlide itself once the list is complete.
    const QSignalBlocker blocker(slideList_);
    slideList_->clear();
    thumbnailFingerprints_.clear();
    listedPresentation_ = presentation;
    listedSlides_ = slides;
    if (!presentation) return;
    for (const auto& slide : presentation->Slides()) {
        auto* item = new QListWidgetItem(Thumbnail(*presentation, slide->Content()), tr("Slide %1").arg(slide->Number()));
        slideList_->addItem(item);
        thumbnailFingerprints_.push_back(PageFingerprint(*presentation, slide->Content()));
    }
    slideList_->setCurrentRow(slides > 0 ? 0 : -1);
}

int PresentationWindow::CurrentSlideIndex() const { return slideList_->currentRow(); }

void PresentationWindow::ShowSlide(const powerpoint::Presentation* presentation, int index) {
    if (!presentation || index < 0 || index >= static_cast<int>(presentation->Slides().size())) {
        canvas_->Show(nullptr, nullptr, nullptr, 0);
        return;
    }
    const powerpoint::Shape* highlighted = nullptr;
    const powerpoint::Place* page = &presentation->Slides()[index]->Content();
    if (application_.HasActiveWindow()) {
        // A selection on a different slide meets neither condition below, so the slide at `index`
        // is then shown without a frame.
        const powerpoint::Selection& selection = application_.ActiveWindow().GetSelection();
        if (!selection.Empty() && selection.place == page) highlighted = selection.shapes.front();
        // A selection on a notes page or a master is shown on that page itself.
        if (!selection.Empty() && selection.place != page && selection.place->Kind() != powerpoint::PlaceKind::Slide) {
            page = selection.place;
            highlighted = selection.shapes.front();
        }
    }
    // A slide's fingerprint is at hand from its thumbnail; other pages are fingerprinted here.
    const bool listed = page == &presentation->Slides()[index]->Content() &&
                        static_cast<std::size_t>(index) < thumbnailFingerprints_.size();
    // During Sync the stored fingerprint has just been refreshed by RefreshSlideList. After a
    // click on a row it can be one tick old; the next Sync then passes the new value and Show
    // repaints.
    canvas_->Show(presentation, page, highlighted, listed ? thumbnailFingerprints_[index] : PageFingerprint(*presentation, *page));
}

// The order matters: RefreshSlideList brings rows and fingerprints up to date, the selection then
// picks the row, and ShowSlide uses both. Everything here runs at each tick, so each step has to
// cost little when the model has not changed.
void PresentationWindow::Sync() {
    commandBars_->Sync();
    powerpoint::Presentation* presentation = Active();
    RefreshSlideList(presentation);
    setWindowTitle(presentation ? QString::fromStdString(presentation->Name()) + " - Presentation" : "Presentation");
    // The slide of the selection (the segment being translated) becomes the current slide.
    if (presentation && application_.HasActiveWindow()) {
        const powerpoint::Selection& selection = application_.ActiveWindow().GetSelection();
        if (!selection.Empty()) {
            const int number = selection.place->Number();
            // Slide numbers start at 1 and rows at 0: with the selection on slide 3 and row 0
            // current, 3 differs from 0 + 1 and row 2 becomes current. A number below 1 leaves the
            // row alone.
            if (number >= 1 && number != CurrentSlideIndex() + 1) slideList_->setCurrentRow(number - 1);
        }
    }
    ShowSlide(presentation, CurrentSlideIndex());
}

void PresentationWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void PresentationWindow::dropEvent(QDropEvent* event) {
    // dragEnterEvent accepts any drag with URLs, so the ones that are not local files are passed
    // over here; the others are opened one after another.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) OpenFile(url.toLocalFile());
}

void PresentationWindow::closeEvent(QCloseEvent* event) {
    powerpoint::Presentation* presentation = Active();
    if (presentation && !presentation->Saved()) {
        const auto answer = QMessageBox::question(this, windowTitle(), tr("Save the changes to %1?").arg(QString::fromStdString(presentation->Name())),
                                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Choosing Save and then cancelling the file dialog, or a save that fails, keeps the
        // window open just as Cancel does, so the changes are not lost.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !Save(false))) {
            event->ignore();
            return;
        }
    }
    // Stopped only once closing is certain, because after an ignored close the window has to go on
    // following the model.
    followTimer_->stop();
    event->accept();
}

}  // namespace qtview
