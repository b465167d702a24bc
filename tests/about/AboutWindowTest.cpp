// The About window as the main window's About command opens it: its texts, the trail of dots
// that each paint draws one tick at a time, its two pictures, and the press that closes it.
#include "about/AboutWindow.h"

#include "diagram/Dialog1.h"

#include "gui/application/ApplicationMenus.h"
#include "gui/controls/RectControlPrivate.h"
#include "gui/painting/CanvasWidget.h"
#include "gui/painting/PicturePrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "gui/windows/WindowWidget.h"
#include "loop/EventLoop.h"
#include "loop/HandlerCall.h"
#include "shell/Resources.h"
#include "support/FlightFixture.h"
#include "support/PixelComparison.h"
#include "support/UserActions.h"
#include <fw/Application.h>
#include <fw/CheckBox.h>
#include <fw/Clock.h>
#include <fw/Graphics.h>
#include <fw/Picture.h>
#include <fw/PushButton.h>
#include <fw/Runtime.h>
#include <fw/RuntimeFunctions.h>
#include <fw/StaticText.h>

#include <QCoreApplication>
#include <QImage>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace fw;
using namespace testing_support;

namespace {

// The class name the About window is looked up by among the implicit windows.
constexpr const char* kAboutClass = "AboutWindow.AboutWindow";

// Each test starts with no recorded onlooker lines and ends by closing any About window left open,
// so no test sees another's window.
class AboutWindowTest : public flight_testing::FlightWindowTest {
protected:
    void SetUp() override
    {
        FlightWindowTest::SetUp();
        seen.lines.clear();
    }

    void TearDown() override
    {
        // An exception that a handler left with the event loop fails the test, and taking it
        // clears it for the next test.
        EXPECT_FALSE(EventLoop::instance().takeException());
        if (Ref<Window> about = GetImplicitWindow(kAboutClass))
            about->Close();
        FlightWindowTest::TearDown();
    }

    static Ref<AboutWindow> chooseAbout()
    {
        // Goes through the main window's menu as the user would, then looks the window up by
        // class; a null Ref means none opened.
        ChooseMenuItem(Window1::Instance().get(), kAboutMenuItem);
        return RuntimeCheckCast<AboutWindow>(GetImplicitWindow(kAboutClass));
    }

    RecordingOnlooker seen;
};

// qRgb makes the pixel opaque, so it compares directly with QImage pixels.
QRgb Rgb(Color color) { return qRgb(color.red, color.green, color.blue); }

TEST_F(AboutWindowTest, TheCommandShowsOneAboutWindowWithItsTitleSizeAndTexts)
{
    Ref<AboutWindow> about = chooseAbout();
    ASSERT_TRUE(about);
    EXPECT_TRUE(WidgetOf(*about)->isVisible());
    EXPECT_EQ(about->title(), "About Quendal");
    EXPECT_EQ(WidgetOf(*about)->windowTitle().toStdString(), "About Quendal");
    EXPECT_EQ(WidgetOf(*about)->content()->size(), QSize(337, 290));

    struct LabelCase {
        const char* name;
        const char* text;
    };
    // StaticText2's line break is a carriage return, as the text is kept.
    const LabelCase labels[] = {
        { "StaticText1", "Quendal" },
        { "StaticText2", "A meteoroid's flight\rthrough the atmosphere" },
        { "StaticText3", "See the README file" },
    };
    for (const LabelCase& c : labels) {
        SCOPED_TRACE(c.name);
        Ref<StaticText> label = ControlNamed<StaticText>(about, c.name);
        EXPECT_EQ(label->Text(), c.text);
        EXPECT_TRUE(WidgetOf(*label)->isVisibleTo(WidgetOf(*about)));
    }

    // Again while it is open, hidden or minimised: the same window, shown again where it was, by
    // the main window's handler.
    const QRect place = WidgetOf(*about)->geometry();
    // Both ways of putting it out of sight are tried in turn on the same window.
    for (bool minimised : { false, true }) {
        SCOPED_TRACE(minimised ? "minimised" : "hidden");
        if (minimised)
            WidgetOf(*about)->showMinimized();
        else
            about->setVisible(false);
        // The main window's handler is called directly, not through the menu, and it alone brings
        // the window back.
        EXPECT_FALSE(window->AboutMenu_Action()) << "the application object's handler runs after it";
        EXPECT_EQ(GetImplicitWindow(kAboutClass), about);
        EXPECT_TRUE(WidgetOf(*about)->isVisible());
        EXPECT_FALSE(WidgetOf(*about)->isMinimized());
        EXPECT_EQ(WidgetOf(*about)->geometry(), place);
    }
    // A single opened line across both cases: showing the window again opens nothing new.
    EXPECT_EQ(seen.lines, std::vector<std::string> { "opened: AboutWindow.AboutWindow" });

    // Once it is closed, the command builds a new one.
    WidgetOf(*about)->close();
    Ref<AboutWindow> again = chooseAbout();
    ASSERT_TRUE(again);
    // A different object from the closed one, not the old one reused.
    EXPECT_NE(again, about);
    EXPECT_TRUE(WidgetOf(*again)->isVisible());
}

// What one round of the scheduler found newly drawn on the canvas.
struct Change {
    // When the watcher saw the change, the bounding box of the changed pixels, and whether every
    // changed pixel is white.
    std::int32_t ticks;
    QRect box;
    bool allWhite;
};

TEST_F(AboutWindowTest, APaintDrawsEightyFourGrowingDotsOnePerTickAndThenBothPictures)
{
    Ref<AboutWindow> about = chooseAbout();
    ASSERT_TRUE(about);
    Ref<Canvas> canvas = ControlNamed<Canvas>(about, "Canvas1");
    // The first showing paints once the window is on the screen: the trail over the sky.
    const std::int32_t shown = Ticks();
    // The trail's first dot lands at (10, 125), i = 10 with y = 120 + 10 / 2, and gets at most 10
    // rounds to appear.
    EXPECT_TRUE(RunRoundsUntil([&] { return canvas->pixel(10, 125) == Color { 255, 255, 255 }; }, 10));
    // At least one tick per dot, so the first showing drew the whole trail.
    EXPECT_GE(Ticks() - shown, 84);
    // A plain background, so that every dot stands out; setting it paints once.
    canvas->setBackdrop(nullptr);
    const QRgb background = Rgb(about->effectiveBackColor());
    const QRgb white = qRgb(255, 255, 255);
    // On a white background a dot would change nothing and the count below could not be met.
    ASSERT_NE(background, white);
    const QImage& picture = static_cast<CanvasWidget*>(WidgetOf(*canvas))->picture();

    // The paint yields between its dots; a thread looks at the canvas at every round.
    QImage previous = picture.copy();
    // The baseline is filled with the background rather than copied as it stands with the trail,
    // so clearing the canvas for the refresh makes no change, while each dot does.
    previous.fill(background);
    std::vector<Change> changes;
    bool watching = true;
    // The watcher runs as a scheduler thread and yields at each pass, so it gets a turn whenever
    // the paint yields between dots.
    Ref<FunctionThread> watcher = StartThread([&] {
        while (watching) {
            if (picture != previous) {
                Change change { Ticks(), {}, true };
                for (const DifferingPixel& pixel : DifferingPixels(previous, picture)) {
                    change.box |= QRect(pixel.at, QSize(1, 1));
                    change.allWhite = change.allWhite && pixel.shown == white;
                }
                changes.push_back(change);
                previous = picture.copy();
            }
            RuntimeBackgroundTask();
        }
    });

    const std::int32_t before = Ticks();
    // Refresh returns once the paint is done, so the ticks around it measure the whole paint.
    canvas->Refresh(true);
    const std::int32_t after = Ticks();
    // The watcher stops only after Refresh returns, so it has seen the last dot; it then gets up
    // to 10 rounds to leave its loop.
    watching = false;
    ASSERT_TRUE(RunRoundsUntil([&] { return !watcher->isRunning(); }, 10));

    EXPECT_GE(after - before, 84) << "at most one dot per tick";
    // Exactly one change per dot: none merged into another and none from the clearing.
    ASSERT_EQ(changes.size(), 84u);
    for (std::size_t n = 0; n < changes.size(); ++n) {
        // Truncated: the row of an odd i drops its half, and the size is 1 up to i = 59.
        const int i = 10 + 3 * int(n);
        const int y = 120 + i / 2;
        const int size = i > 30 ? i / 30 : 1;
        const QRect dot(i, y, size, size);
        const Change& change = changes[n];
        SCOPED_TRACE("the dot at i = " + std::to_string(i));
        EXPECT_TRUE(change.allWhite);
        // A dot overlaps the one before, so only its lower right part is new.
        EXPECT_TRUE(dot.contains(change.box)) << change.box.x() << "," << change.box.y() << " " << change.box.width() << "x"
                                              << change.box.height();
        // The new part reaches the dot's lower right corner, since the dot before lies up and to
        // the left of it, no bigger.
        EXPECT_EQ(change.box.right(), dot.right());
        EXPECT_EQ(change.box.bottom(), dot.bottom());
        // A 1-pixel dot cannot touch the dot 3 pixels to its left, so all of it is new.
        if (size == 1) {
            EXPECT_EQ(change.box, dot);
        }
        if (n > 0) {
            // Strictly rising ticks mean no two dots were drawn in the same tick.
            EXPECT_GT(change.ticks, changes[n - 1].ticks);
        }
    }
    EXPECT_EQ(changes.front().box, QRect(10, 125, 1, 1));
    EXPECT_EQ(changes.back().box.right(), 259 + 8 - 1) << "the last dot is at i = 259, 8 wide";

    // The pictures at their places, over the plain background, each opaque pixel as it is.
    struct PictureCase {
        const char* name;
        Ref<Picture> picture;
        QPoint at;
    };
    // Each picture with the point where the About window draws it.
    const PictureCase pictures[] = { { "avpuku", avpuku(), { 200, 64 } }, { "madewZov", madewZov(), { 10, 230 } } };
    QImage painted = picture.copy();
    for (const PictureCase& c : pictures) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.picture);
        const QImage& image = ImageOf(*c.picture);
        int opaque = 0;
        // Only fully opaque pixels are compared, since others are mixed with what lies beneath;
        // the count shows that some were compared.
        const auto unlike = DifferingPixels(image, painted, c.at, [&](QPoint, QRgb want) {
            opaque += qAlpha(want) == 255 ? 1 : 0;
            return qAlpha(want) == 255;
        });
        EXPECT_GT(opaque, 0);
        EXPECT_EQ(unlike.size(), 0u);
        // Each picture's area is then filled with the background, so the stray count sees only the
        // rest of the canvas.
        QPainter(&painted).fillRect(QRect(c.at, image.size()), QColor::fromRgb(background));
    }
    // Apart from the pictures, nothing but the background and the white trail.
    int stray = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            stray += painted.pixel(x, y) == background || painted.pixel(x, y) == white ? 0 : 1;
    EXPECT_EQ(stray, 0);
}

TEST_F(AboutWindowTest, APressAnywhereClosesItAndRepaintsTheMainWindow)
{
    struct PressCase {
        const char* where;
        QPoint point;
    };
    // Points over the backdrop, the three texts and the trail: the press closes the window
    // whatever it lands on.
    const PressCase presses[] = {
        { "the bare backdrop", { 300, 270 } },
        { "the product name", { 40, 30 } },
        { "the credit line", { 40, 70 } },
        { "the contact line", { 40, 110 } },
        { "the white lines", { 137, 189 } },
    };
    // A spot where Globeafrica is not red, so the red mark differs from what a repaint restores.
    const QPoint mark(302, 302);
    const Color red { 255, 0, 0 };
    ASSERT_TRUE(Globeafrica()) << "the pictures load from build/Resources";
    ASSERT_FALSE(ImageOf(*Globeafrica()).pixel(mark) == Rgb(red));
    for (const PressCase& c : presses) {
        SCOPED_TRACE(c.where);
        Ref<AboutWindow> about = chooseAbout();
        ASSERT_TRUE(about);
        // Something drawn on the main canvas, which the repaint takes away.
        MainCanvasGraphics()->setForeColor(red);
        // A 5 by 5 oval centred on the mark, from 300 to 304 each way.
        MainCanvasGraphics()->FillOval(mark.x() - 2, mark.y() - 2, 5, 5);
        ASSERT_EQ(MainCanvas()->pixel(mark.x(), mark.y()), red);
        seen.lines.clear();

        user_actions::PressAt(*about, c.point);
        EXPECT_FALSE(GetImplicitWindow(kAboutClass));
        EXPECT_FALSE(WidgetOf(*about)->isVisible());
        EXPECT_EQ(seen.lines, std::vector<std::string> { "closed: AboutWindow.AboutWindow" });
        // The mark is gone and Globeafrica's pixel is back: closing the About window repainted the
        // main window from its picture.
        EXPECT_EQ(Rgb(MainCanvas()->pixel(mark.x(), mark.y())), ImageOf(*Globeafrica()).pixel(mark));
        // The main window stays the same object; the close does not rebuild it.
        EXPECT_EQ(Window1::Instance(), window);
    }
}

TEST_F(AboutWindowTest, APressWhileThePaintDrawsClosesItThereAndNothingMoreIsDrawn)
{
    Ref<AboutWindow> about = chooseAbout();
    ASSERT_TRUE(about);
    Ref<Canvas> canvas = ControlNamed<Canvas>(about, "Canvas1");
    ASSERT_TRUE(RunRoundsUntil([&] { return canvas->pixel(10, 125) == Color { 255, 255, 255 }; }, 10)) << "the first showing's paint";

    // What the canvas holds when the window closes, to compare with what it holds at the end.
    struct Closing : RecordingOnlooker {
        // Copies the canvas from inside windowClosed, at the moment the close is reported, after
        // the base class records the line.
        std::function<void()> onClose;
        void windowClosed(Window& closed) override
        {
            RecordingOnlooker::windowClosed(closed);
            onClose();
        }
    } closing;
    QImage atClose;
    const QImage& picture = static_cast<CanvasWidget*>(WidgetOf(*canvas))->picture();
    closing.onClose = [&] { atClose = picture.copy(); };

    // Ten ticks into the paint the user presses the window, while the paint waits for a tick.
    Ref<FunctionThread> user = StartThread([&] {
        // The user thread waits ten ticks, yielding each time, so the paint has drawn some dots
        // and waits for a tick when the press comes.
        const std::int32_t start = Ticks();
        while (Ticks() - start < 10)
            RuntimeBackgroundTask();
        QWidget* content = WidgetOf(*about)->content();
        const QPoint point(300, 270);
        // The press goes to the child under the point, in that child's coordinates; both events
        // are posted, not sent, so the main thread handles them at its next wait.
        QWidget* target = content->childAt(point);
        const QPoint local = target->mapFrom(content, point);
        for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
            QCoreApplication::postEvent(target, new QMouseEvent(type, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    });
    const std::int32_t before = Ticks();
    canvas->Refresh(true);
    const std::int32_t after = Ticks();

    EXPECT_LT(after - before, 20) << "the paint ends at the press, not after its 84 ticks";
    EXPECT_FALSE(GetImplicitWindow(kAboutClass));
    EXPECT_EQ(closing.lines, std::vector<std::string> { "closed: AboutWindow.AboutWindow" });
    EXPECT_FALSE(atClose.isNull());
    // The canvas still equals its copy from the close, so the paint drew nothing after it.
    EXPECT_TRUE(picture == atClose) << "drawn into a closed window";
    EXPECT_TRUE(RunRoundsUntil([&] { return !user->isRunning(); }, 10));
}

TEST_F(AboutWindowTest, AWindowClosedBeforeItsFirstShowingPaintedIsNotPaintedAfterwards)
{
    Ref<AboutWindow> about = chooseAbout();
    ASSERT_TRUE(about);
    // Closed at once, before any round lets its first showing paint.
    user_actions::PressAt(*about, { 300, 270 });
    ASSERT_FALSE(GetImplicitWindow(kAboutClass));

    // A paint of the closed window would hold the main thread for its 84 ticks.
    const std::int32_t closed = Ticks();
    // Three passes let any pending paint run; fewer than 84 ticks means no trail was drawn.
    for (int pass = 0; pass < 3; ++pass)
        ProcessEvents();
    EXPECT_LT(Ticks() - closed, 84);
}

TEST_F(AboutWindowTest, APressAfterTheMainWindowClosedBringsANewIdleMainWindow)
{
    Ref<AboutWindow> about = chooseAbout();
    ASSERT_TRUE(about);
    // The main window is closed first, so the press finds it gone.
    WidgetOf(*window)->close();
    ASSERT_FALSE(GetImplicitWindow("Window1.Window1"));
    seen.lines.clear();

    user_actions::PressAt(*about, { 150, 150 });
    // The About window closes first, then a new main window opens.
    EXPECT_EQ(seen.lines, (std::vector<std::string> { "closed: AboutWindow.AboutWindow", "opened: Window1.Window1" }));
    Ref<Window1> reopened = RuntimeCheckCast<Window1>(GetImplicitWindow("Window1.Window1"));
    ASSERT_TRUE(reopened);
    EXPECT_NE(reopened, window);
    // The new main window starts idle: no orbits, Start enabled, Stop disabled.
    EXPECT_FALSE(reopened->DrawOrbits);
    EXPECT_TRUE(ControlNamed<PushButton>(reopened, "PushButtonStart")->enabled());
    EXPECT_FALSE(ControlNamed<PushButton>(reopened, "PushButtonStopp")->enabled());
    EXPECT_TRUE(WidgetOf(*reopened)->isVisible());
}

// Input that the diagram's grid gets while the About window's paint waits for a tick: the grid
// draws whole, and what comes meanwhile is handled once it has, at the paint's own wait.
struct GridDuringPaint {
    const char* name;
    // Which control of the diagram draws the grid: Clear with Grid ticked, or Grid itself.
    const char* control;
    // What the queued input does once the grid control has been clicked: press the About window,
    // choose Quit, or refresh the About canvas.
    enum {
        PressInAbout,
        Quit,
        RepaintAbout
    } then;
};

// Prints a failing case under its name.
void PrintTo(const GridDuringPaint& c, std::ostream* out)
{
    *out << c.name;
}

class AboutPaintAndGrid : public AboutWindowTest, public ::testing::WithParamInterface<GridDuringPaint> { };

TEST_P(AboutPaintAndGrid, TheGridDrawsWholeAndWhatCameMeanwhileEndsOnlyThePaint)
{
    const GridDuringPaint& c = GetParam();
    Ref<Dialog1> diagram = Dialog1::Instance();
    ASSERT_TRUE(diagram);
    // Clear draws the grid only with Grid ticked, so those cases tick it first.
    if (std::string(c.control) == "PushButtonClear")
        ControlNamed<CheckBox>(diagram, "CheckBoxGrid")->setValue(true);
    Ref<AboutWindow> about = chooseAbout();
    ASSERT_TRUE(about);
    Ref<Canvas> canvas = ControlNamed<Canvas>(about, "Canvas1");
    ASSERT_TRUE(RunRoundsUntil([&] { return canvas->pixel(10, 125) == Color { 255, 255, 255 }; }, 10)) << "the first showing's paint";

    std::int32_t repaintedAt = 0;
    auto meanwhile = [&] {
        switch (c.then) {
        case GridDuringPaint::PressInAbout:
            // Each follow-up is only queued here, so it runs at a later wait, after the click
            // below has been handled.
            QMetaObject::invokeMethod(
                qApp, [&] { user_actions::PressAt(*about, { 300, 270 }); }, Qt::QueuedConnection);
            break;
        case GridDuringPaint::Quit:
            QMetaObject::invokeMethod(
                qApp, [] { CallHandler([] { ChooseMenuItem(nullptr, kQuitMenuItem); }); }, Qt::QueuedConnection);
            break;
        case GridDuringPaint::RepaintAbout:
            QMetaObject::invokeMethod(
                qApp, [&] {
                    repaintedAt = Ticks();
                    canvas->Refresh(true);
                },
                Qt::QueuedConnection);
            break;
        }
    };
    // At the paint's first wait the user clicks the control; the next input is already queued.
    QMetaObject::invokeMethod(
        qApp, [&] {
            meanwhile();
            // QTest::mouseClick delivers the click at once, so the grid's handler runs while the
            // follow-up is still queued.
            QTest::mouseClick(WidgetOf(*ControlNamed<RectControl>(diagram, c.control)), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    const std::int32_t before = Ticks();
    canvas->Refresh(true);
    const std::int32_t after = Ticks();

    EXPECT_FALSE(EventLoop::instance().takeException()) << "nothing left a handler";
    const Color grid { 150, 80, 80 };
    // The grid's first and last lines in canvas pixels, through the diagram's own coordinate
    // functions.
    const std::int32_t firstLine = RuntimeCvtReal64ToSInt32(Dialog1::DiaX(0.1));
    const std::int32_t lastLine = RuntimeCvtReal64ToSInt32(Dialog1::DiaY(200));
    // Both ends of the grid are there, so the follow-up did not cut the grid short.
    EXPECT_EQ(flight_testing::DiagramCanvas()->pixel(firstLine, 100), grid) << "the grid's first line";
    EXPECT_EQ(flight_testing::DiagramCanvas()->pixel(RuntimeCvtReal64ToSInt32(Dialog1::DiaX(10)), lastLine), grid) << "the grid's last line";
    switch (c.then) {
    case GridDuringPaint::PressInAbout:
        EXPECT_FALSE(GetImplicitWindow(kAboutClass)) << "the press closed the About window";
        EXPECT_LT(after - before, 20) << "and its paint ended there";
        EXPECT_FALSE(IsQuitting()) << "the program runs on";
        EXPECT_TRUE(Window1::Instance()->isOpen());
        break;
    case GridDuringPaint::Quit:
        EXPECT_TRUE(IsQuitting());
        EXPECT_EQ(QuitCode(), 0);
        EXPECT_LT(after - before, 20) << "the paint ended at the quit";
        break;
    case GridDuringPaint::RepaintAbout:
        EXPECT_TRUE(about->isOpen());
        // Zero would mean the queued repaint never ran.
        EXPECT_GT(repaintedAt, 0) << "the repaint came";
        EXPECT_GE(after - repaintedAt, 84) << "the paint started over and ran to its end";
        break;
    }
}

// Six cases: each of the two grid controls with each follow-up, with the names as the test names.
INSTANTIATE_TEST_SUITE_P(Inputs, AboutPaintAndGrid,
    ::testing::Values(GridDuringPaint { "ClearThenPress", "PushButtonClear", GridDuringPaint::PressInAbout },
        GridDuringPaint { "ClearThenQuit", "PushButtonClear", GridDuringPaint::Quit },
        GridDuringPaint { "ClearThenRepaint", "PushButtonClear", GridDuringPaint::RepaintAbout },
        GridDuringPaint { "GridThenPress", "CheckBoxGrid", GridDuringPaint::PressInAbout },
        GridDuringPaint { "GridThenQuit", "CheckBoxGrid", GridDuringPaint::Quit },
        GridDuringPaint { "GridThenRepaint", "CheckBoxGrid", GridDuringPaint::RepaintAbout }),
    [](const ::testing::TestParamInfo<GridDuringPaint>& tested) { return std::string(tested.param.name); });

}
