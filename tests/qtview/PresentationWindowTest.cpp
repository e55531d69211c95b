// The presentation program's window under Qt's offscreen platform: it lists the active
// presentation's slides, follows the selection the add-in makes, shows the command bars with
// the add-in's controls running their macros, and keeps empty built-in menus out of sight.
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include "powerpoint/Application.h"
#include "powerpoint/CommandBars.h"
#include "powerpoint/CommandBarsTypeLib.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/MacroProject.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "qtview/presentation/PresentationWindow.h"
#include "qtview/presentation/SlidePainter.h"
#include <QImage>
#include <QPainter>

namespace qtview {
namespace {

// A macro project that counts the runs of its one macro.
class CountingProject : public powerpoint::MacroProject {
public:
    int runs = 0;
    bool Has(const std::string& name) const override { return name == "modMain.PPWinOpenGet"; }
    automation::Variant Run(const std::string&, std::vector<automation::Variant>&) override {
        ++runs;
        return automation::Variant(true);
    }
};

QAction* FindAction(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions) {
        if (action->text() == text) return action;
        if (QMenu* menu = action->menu())
            if (QAction* inner = FindAction(menu->actions(), text)) return inner;
    }
    return nullptr;
}

class PresentationWindowTest : public ::testing::Test {
protected:
    PresentationWindowTest() : program(powerpoint::Application::Start()) {
        program->LoadMacroProject("Pelorin", project);
        presentation = &program->GetPresentations().Add();
        for (int i = 1; i <= 3; ++i) {
            presentation->AddSlide().Content().AddTextBox("Title " + std::to_string(i), {"Slide text " + std::to_string(i)});
        }
    }
    ~PresentationWindowTest() override { program->Quit(); }

    automation::Ref<powerpoint::Application> program;
    std::shared_ptr<CountingProject> project = std::make_shared<CountingProject>();
    powerpoint::Presentation* presentation = nullptr;
};

// A slide shows its master's own shapes (the company name) beneath its own, not the master's
// placeholders.
TEST_F(PresentationWindowTest, ASlideShowsItsMastersOwnShapesButNotItsPlaceholders) {
    powerpoint::Place& master = presentation->AddMaster(powerpoint::PlaceKind::SlideMaster);
    powerpoint::Shape& name = master.AddTextBox("Company Name", {"NORTHWIND"});
    name.SetBounds({20, 20, 300, 60});
    powerpoint::Shape& title = master.AddTextBox("Title Placeholder", {"PROMPT"});
    title.SetBounds({20, 200, 300, 60});
    title.SetPlaceholder(true);
    powerpoint::Place& slide = presentation->AddSlide().Content();
    const QSize size(static_cast<int>(presentation->SlideWidth()), static_cast<int>(presentation->SlideHeight()));
    auto inked = [&](QRect area) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        qtview::SlidePainter(*presentation).Paint(painter, slide, size);
        painter.end();
        const QRgb background = image.pixel(size.width() - 1, size.height() - 1);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixel(x, y) != background) return true;
        return false;
    };
    EXPECT_TRUE(inked(QRect(20, 20, 300, 60)));
    EXPECT_FALSE(inked(QRect(20, 200, 300, 60)));
}

// A picture's image, as a file would hold it: a PNG of one colour.
class OneColourPicture : public powerpoint::PictureSource {
public:
    explicit OneColourPicture(QColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        QBuffer buffer(&bytes_);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    std::string Bytes() const override { return bytes_.toStdString(); }

private:
    QByteArray bytes_;
};

// A slide draws its own pictures and its master's over their places; an image that cannot be
// decoded draws nothing.
TEST_F(PresentationWindowTest, ASlideDrawsItsPicturesAndItsMastersOverTheirPlaces) {
    powerpoint::Place& master = presentation->AddMaster(powerpoint::PlaceKind::SlideMaster);
    powerpoint::Shape& logo = master.AddShape(powerpoint::ShapeKind::Other, "Logo");
    logo.SetBounds({20, 20, 100, 50});
    logo.SetPicture(std::make_shared<OneColourPicture>(Qt::blue));
    powerpoint::Place& slide = presentation->AddSlide().Content();
    powerpoint::Shape& photo = slide.AddShape(powerpoint::ShapeKind::Other, "Photo");
    photo.SetBounds({200, 150, 120, 80});
    photo.SetPicture(std::make_shared<OneColourPicture>(Qt::red));
    struct Broken : powerpoint::PictureSource {
        std::string Bytes() const override { return "not an image"; }
    };
    powerpoint::Shape& broken = slide.AddShape(powerpoint::ShapeKind::Other, "Broken");
    broken.SetBounds({20, 300, 100, 50});
    broken.SetPicture(std::make_shared<Broken>());

    const QSize size(static_cast<int>(presentation->SlideWidth()), static_cast<int>(presentation->SlideHeight()));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    qtview::SlidePainter(*presentation).Paint(painter, slide, size);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(70, 45)), QColor(Qt::blue));
    EXPECT_EQ(QColor(image.pixel(260, 190)), QColor(Qt::red));
    EXPECT_EQ(image.pixel(70, 325), image.pixel(size.width() - 1, size.height() - 1)) << "nothing drawn";
}

// The page drawn at the page's own size, for looking at its pixels.
QImage Drawn(const powerpoint::Presentation& presentation, const powerpoint::Place& page) {
    const QSize size(static_cast<int>(presentation.SlideWidth()), static_cast<int>(presentation.SlideHeight()));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    qtview::SlidePainter(presentation).Paint(painter, page, size);
    painter.end();
    return image;
}

bool Inked(const QImage& image, QRect area) {
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background) return true;
    return false;
}

// A table is drawn at its columns' widths, and a row whose text needs more than the file's
// height grows, taking the table down with it, as the presentation program lays it out.
TEST_F(PresentationWindowTest, ATablesRowsGrowToTheirTextAtItsColumnsWidths) {
    // The fixture's sixth slide: columns of 144 and 288 pt from x = 72, rows of 28.8 pt from
    // y = 72, the lower-left cell holding twenty-seven words.
    powerpoint::Presentation& deck =
        program->GetPresentations().Open(std::string(PPTX_FIXTURES) + "/overflow-layouts.pptx", true, false, false);
    const QImage image = Drawn(deck, deck.Slides()[5]->Content());
    const int grownRow = 300;  // far below the table's bottom as the file gives it (129.6 pt)
    EXPECT_TRUE(Inked(image, QRect(70, grownRow, 5, 10))) << "the table's left edge";
    EXPECT_TRUE(Inked(image, QRect(213, grownRow, 6, 10))) << "the line between the columns";
    EXPECT_TRUE(Inked(image, QRect(501, grownRow, 6, 10))) << "the table's right edge";
    EXPECT_FALSE(Inked(image, QRect(280, grownRow, 16, 10))) << "no line where an even grid would put one";
    deck.Close();
}

// A slide draws its own master's pictures, then its layout's, beneath its own; a slide or a
// layout that hides master shapes leaves out those beneath it.
TEST_F(PresentationWindowTest, ASlideDrawsItsOwnMastersAndLayoutsShapesUnlessItHidesThem) {
    auto addPicture = [](powerpoint::Place& page, QColor colour, powerpoint::ShapeBounds bounds) {
        powerpoint::Shape& picture = page.AddShape(powerpoint::ShapeKind::Other, "Picture");
        picture.SetBounds(bounds);
        picture.SetPicture(std::make_shared<OneColourPicture>(colour));
    };
    powerpoint::Place& firstMaster = presentation->AddMaster(powerpoint::PlaceKind::SlideMaster);
    addPicture(firstMaster, Qt::blue, {20, 20, 100, 50});
    powerpoint::Place& secondMaster = presentation->AddLayoutPage(powerpoint::PlaceKind::OtherSlideMaster, 2, "Second");
    addPicture(secondMaster, Qt::green, {200, 20, 100, 50});
    powerpoint::Place& firstLayout = presentation->AddLayoutPage(powerpoint::PlaceKind::SlideLayout, 1, "On the first");
    firstLayout.SetBasePage(&firstMaster);
    addPicture(firstLayout, Qt::red, {20, 300, 100, 50});
    powerpoint::Place& secondLayout = presentation->AddLayoutPage(powerpoint::PlaceKind::SlideLayout, 2, "On the second");
    secondLayout.SetBasePage(&secondMaster);
    addPicture(secondLayout, Qt::yellow, {200, 300, 100, 50});
    powerpoint::Place& bareLayout = presentation->AddLayoutPage(powerpoint::PlaceKind::SlideLayout, 3, "Without the master");
    bareLayout.SetBasePage(&secondMaster);
    bareLayout.SetShowsBaseShapes(false);
    addPicture(bareLayout, Qt::cyan, {400, 300, 100, 50});
    // The layout's picture lies over the master's where both are drawn.
    addPicture(firstLayout, Qt::magenta, {20, 20, 50, 50});

    struct Case {
        const char* name;
        const powerpoint::Place* layout;
        bool slideShowsMaster;
        std::vector<QColor> shown;
    };
    const Case cases[] = {
        {"on the first master's layout", &firstLayout, true, {Qt::blue, Qt::red, Qt::magenta}},
        {"on the second master's layout", &secondLayout, true, {Qt::green, Qt::yellow}},
        {"on a layout hiding its master", &bareLayout, true, {Qt::cyan}},
        {"hiding its layout and master", &firstLayout, false, {}},
    };
    const std::vector<std::pair<QColor, QPoint>> places = {{Qt::blue, {100, 45}}, {Qt::magenta, {45, 45}},
                                                           {Qt::green, {250, 45}}, {Qt::red, {70, 325}},
                                                           {Qt::yellow, {250, 325}}, {Qt::cyan, {450, 325}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        powerpoint::Place& slide = presentation->AddSlide().Content();
        slide.SetBasePage(c.layout);
        slide.SetShowsBaseShapes(c.slideShowsMaster);
        const QImage image = Drawn(*presentation, slide);
        for (const auto& [colour, point] : places) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), colour) != c.shown.end();
            EXPECT_EQ(QColor(image.pixel(point)) == colour, shown) << colour.name().toStdString();
        }
    }
}

// Read from a file, each slide rests on its own layout and that layout on its own master, and
// is drawn over their own texts: the first slide over the main master's layout notice, the
// second over the second master's title layout badge.
TEST_F(PresentationWindowTest, ASlideOfAFileIsDrawnOverItsOwnLayoutAndMaster) {
    powerpoint::Presentation& deck =
        program->GetPresentations().Open(std::string(PPTX_FIXTURES) + "/layout-texts.pptx", false, false, false);
    ASSERT_EQ(deck.Slides().size(), 2u);
    const powerpoint::Place& first = deck.Slides()[0]->Content();
    const powerpoint::Place& second = deck.Slides()[1]->Content();
    ASSERT_NE(first.BasePage(), nullptr);
    ASSERT_NE(second.BasePage(), nullptr);
    EXPECT_EQ(first.BasePage()->Name(), "Title and Content");
    EXPECT_EQ(first.BasePage()->BasePage(), deck.Master(powerpoint::PlaceKind::SlideMaster));
    EXPECT_EQ(second.BasePage()->Name(), "Title Slide");
    ASSERT_NE(second.BasePage()->BasePage(), nullptr);
    EXPECT_EQ(second.BasePage()->BasePage()->Kind(), powerpoint::PlaceKind::OtherSlideMaster);
    EXPECT_EQ(second.BasePage()->BasePage()->Name(), "Second Master");

    const QRect notice(40, 400, 300, 40), badge(40, 292, 300, 40), masterText(40, 472, 300, 40);
    const QImage firstImage = Drawn(deck, first), secondImage = Drawn(deck, second);
    EXPECT_TRUE(Inked(firstImage, notice));
    EXPECT_FALSE(Inked(firstImage, badge));
    EXPECT_TRUE(Inked(firstImage, masterText));
    EXPECT_FALSE(Inked(secondImage, notice));
    EXPECT_TRUE(Inked(secondImage, badge));
    EXPECT_TRUE(Inked(secondImage, masterText));
    EXPECT_NE(PageFingerprint(deck, first), PageFingerprint(deck, second));
}

TEST_F(PresentationWindowTest, ListsTheSlidesAndFollowsTheSegmentBeingTranslated) {
    PresentationWindow window(*program);
    window.Sync();
    EXPECT_EQ(window.CurrentSlideIndex(), 0);
    EXPECT_TRUE(window.windowTitle().endsWith("- Presentation"));

    // The add-in selects the shape of the segment it hands over: the window goes to its slide.
    powerpoint::Place& third = presentation->Slides()[2]->Content();
    program->ActiveWindow().Select(third, {third.FindShape("Title 3")});
    window.Sync();
    EXPECT_EQ(window.CurrentSlideIndex(), 2);
}

TEST_F(PresentationWindowTest, AddInControlsRunTheirMacrosAndEmptyBuiltInMenusStayHidden) {
    powerpoint::CommandBars& bars = program->GetCommandBars();
    powerpoint::CommandBar& toolbar = bars.Add("VESKAR", powerpoint::typelib::office::msoBarFloating, false, true);
    toolbar.SetVisible(true);
    powerpoint::CommandBarControl& button = toolbar.Controls().Add(powerpoint::typelib::office::msoControlButton);
    button.SetCaption("Open/Get");
    button.SetOnAction("Pelorin!modMain.PPWinOpenGet");
    powerpoint::CommandBarControl& menu =
        bars.Item(automation::Variant("Menu Bar")).Controls().Add(powerpoint::typelib::office::msoControlPopup);
    menu.SetCaption("Veska&r");
    menu.Controls().Add(powerpoint::typelib::office::msoControlButton).SetCaption("&Open");

    PresentationWindow window(*program);
    window.Sync();
    QStringList menus;
    for (QAction* action : window.menuBar()->actions()) menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&File", "Veska&r"}));
    EXPECT_NE(FindAction(window.menuBar()->actions(), "Save &As..."), nullptr);

    QAction* openGet = nullptr;
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        if (bar->objectName() == "VESKAR") openGet = FindAction(bar->actions(), "Open/Get");
    ASSERT_NE(openGet, nullptr);
    openGet->trigger();
    EXPECT_EQ(project->runs, 1);

    // A change to the bars reaches the window.
    menu.SetCaption("Veskar 2");
    window.Sync();
    EXPECT_NE(FindAction(window.menuBar()->actions(), "&Open"), nullptr);
    EXPECT_EQ(window.menuBar()->actions().last()->text(), "Veskar 2");
}

}  // namespace
}  // namespace qtview
