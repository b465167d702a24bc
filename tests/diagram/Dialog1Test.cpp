/*
 * Tests the diagram window through its canvas pixels. SetUp fills the simulation variables, builds
 * the main window, which shows the diagram, and keeps the canvas as it first appears as the
 * backdrop. Each test then compares the canvas with that backdrop. The grid is checked by its
 * exact colour at fixed pixel rows and columns. A background counting thread samples which grid
 * lines exist on each scheduler pass, which shows where Asteikko yields while it draws.
 */
#include "diagram/Dialog1.h"
#include "gui/application/ActingUser.h"

#include "gui/controls/RectControlPrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "gui/windows/WindowWidget.h"
#include "loop/Scheduler.h"
#include "main_window/Window1.h"
#include "simulation/Variables.h"
#include "support/PixelComparison.h"
#include "support/PixelSnapshot.h"
#include "support/TestSupport.h"
#include <fw/Canvas.h>
#include <fw/CheckBox.h>
#include <fw/Graphics.h>
#include <fw/PushButton.h>
#include <fw/Runtime.h>
#include <fw/Window.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace fw;
using namespace testing_support;

namespace {

// Grid pixels must match kGridColor exactly. SetUp also stores kPointColor in Variables::col, so
// points from DiaDraw and from PlotAt share one colour.
constexpr Color kGridColor { 0x96, 0x50, 0x50 };
constexpr Color kPointColor { 0x12, 0xEF, 0x34 };

// The grid's columns (speeds .1 to 100 km/s) and rows (heights 0 to 200 km) as whole pixels.
const int kGridColumns[] = { 19, 41, 72, 95, 117, 148, 170, 193, 224, 246 };
// The cases below place 100 km on row 125 and 200 km on row 20, with about 52.5 pixels for each 50
// km. They place 1 km/s on column 95, and 148.4 km/s lands on column 259, past kRight.
const int kGridRows[] = { 230, 177, 125, 72, 20 };
// The vertical lines run from kTop to kBottom and the horizontal ones from kLeft to kRight: the
// first and last row and column.
constexpr int kTop = 20, kBottom = 230, kLeft = 19, kRight = 246;

class Diagram : public ::testing::Test {
protected:
    // The variables are set before Window1::Instance, so anything drawn while the windows are
    // built uses them. The backdrop is taken only after ProcessEvents has shown the diagram, so
    // every later comparison is relative to that first picture.
    void SetUp() override
    {
        Variables::t = 20;
        Variables::v = 1;
        Variables::h = 100;
        Variables::col = kPointColor;
        Window1::Instance();
        ProcessEvents();
        ASSERT_TRUE(GetImplicitWindow("Dialog1.Dialog1")) << "a new main window shows the diagram";
        backdrop = PixelsOf(*canvas());
    }
    void TearDown() override
    {
        // The counting thread reads canvas pixels, so it is stopped before the windows close. Both
        // the flag and Kill are used, in case the thread is not yielding.
        if (counter) {
            stopCounting = true;
            counter->Kill();
        }
        CloseProgramWindows();
        EXPECT_TRUE(OpenWindows().empty());
    }

    // The diagram is looked up on every call, so after a close and reopen these helpers reach the
    // new diagram and its controls.
    static Ref<Dialog1> dialog() { return Dialog1::Instance(); }
    static Ref<Canvas> canvas() { return ControlNamed<Canvas>(dialog(), "Canvas1"); }
    static Ref<CheckBox> grid() { return ControlNamed<CheckBox>(dialog(), "CheckBoxGrid"); }
    // The diagram switch belongs to the main window, not to the dialog.
    static Ref<CheckBox> diagramSwitch() { return ControlNamed<CheckBox>(Window1::Instance(), "CheckBoxvh"); }

    // The pixels of the diagram's canvas now, which may be a new one, that differ from the bare
    // backdrop, as (x, y).
    std::set<std::pair<int, int>> ChangedPixels() const
    {
        std::set<std::pair<int, int>> changed;
        // Pixels that now match the backdrop again count as unchanged, so a redraw in the
        // backdrop's own colours leaves the set empty.
        for (const DifferingPixel& pixel : DifferingPixels(backdrop, PixelsOf(*canvas())))
            changed.insert({ pixel.at.x(), pixel.at.y() });
        return changed;
    }

    // Every grid pixel in the grid's colour, and nothing but the grid changed.
    void ExpectGridOverBackdrop(const std::set<std::pair<int, int>>& alsoAllowed = {}) const
    {
        Ref<Canvas> c = canvas();
        // This set holds every pixel of the ten vertical and five horizontal lines, with the
        // crossings counted once.
        std::set<std::pair<int, int>> gridPixels;
        for (int x : kGridColumns)
            for (int y = kTop; y <= kBottom; ++y)
                gridPixels.insert({ x, y });
        for (int y : kGridRows)
            for (int x = kLeft; x <= kRight; ++x)
                gridPixels.insert({ x, y });
        int wrong = 0;
        for (auto [x, y] : gridPixels)
            wrong += c->pixel(x, y) == kGridColor ? 0 : 1;
        EXPECT_EQ(wrong, 0) << "grid pixels not in #965050";
        const std::set<std::pair<int, int>> changed = ChangedPixels();
        // A pixel may change only if it is on the grid or in alsoAllowed. Grid pixels that were
        // already in the grid colour need not change.
        for (auto pixel : changed) {
            if (!gridPixels.count(pixel) && !alsoAllowed.count(pixel))
                ADD_FAILURE() << "drawn outside the grid at " << pixel.first << "," << pixel.second;
        }
        // Just beyond the line ends the backdrop shows.
        for (auto [x, y] : { std::pair { 95, kTop - 1 }, { 95, kBottom + 1 }, { kLeft - 1, 125 }, { kRight + 1, 125 } })
            EXPECT_FALSE(changed.count({ x, y })) << x << "," << y;
    }

    // Which of the fifteen lines, in drawing order, are on the canvas: one bit each.
    static std::uint32_t LinesDrawn()
    {
        // Each vertical line is sampled at y 200, between rows 230 and 177, and each horizontal
        // line at x 30, between columns 19 and 41, so no sample sits on a crossing. Bits 0 to 9
        // are the speed columns and bits 10 to 14 the height rows, so the full grid gives 0x7FFF.
        Ref<Canvas> c = canvas();
        std::uint32_t mask = 0;
        int bit = 0;
        for (int x : kGridColumns)
            mask |= (c->pixel(x, 200) == kGridColor ? 1u : 0u) << bit++;
        for (int y : kGridRows)
            mask |= (c->pixel(30, y) == kGridColor ? 1u : 0u) << bit++;
        return mask;
    }

    // A thread that looks at the grid once per pass; a main-thread yield runs one pass.
    void StartCounting()
    {
        // Only the counting thread writes passes. It runs only while the main thread yields to it,
        // which makes each entry one scheduler pass.
        counter = StartThread([this] {
            while (!stopCounting) {
                passes.push_back(LinesDrawn());
                RuntimeBackgroundTask();
            }
        });
        // One round only: handling Qt events would let the scheduler's timer run more.
        Scheduler::instance().runRound();
        // The thread's first pass runs inside this round. It is dropped, so passes holds only the
        // samples taken at yields during the test.
        ASSERT_EQ(passes.size(), 1u);
        passes.clear();
    }

    // PlotAt sets one pixel directly, without DiaDraw, to stand for a plotted point.
    void PlotAt(int x, int y) { canvas()->Graphics()->Pixel(x, y, kPointColor); }

    QImage backdrop;
    // counter stays null unless StartCounting ran, which lets TearDown skip the stop.
    Ref<FunctionThread> counter;
    bool stopCounting { false };
    std::vector<std::uint32_t> passes;
};

TEST_F(Diagram, APointIsPlottedOnlyInsideThePlotArea)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct PlotCase {
        const char* what;
        bool switchTicked;
        double t, v, h;
        int x, y; // -1: nothing plotted
    };
    // Worked cases from the table: a time of exactly 10 s plots nothing but 10.001 s plots, a
    // height of 0 or 202 km plots nothing but 200 km plots at row 20, and a speed below 0.1 km/s
    // or of 150 km/s plots nothing but 148.4 km/s plots.
    const PlotCase cases[] = {
        { "1 km/s at 100 km", true, 20, 1, 100, 95, 125 },
        { "t exactly 10 s", true, 10, 1, 100, -1, -1 },
        { "just after 10 s", true, 10.001, 1, 100, 95, 125 },
        { "on the ground", true, 20, 1, 0, -1, -1 },
        { "200 km", true, 20, 1, 200, 95, 20 },
        { "202 km", true, 20, 1, 202, -1, -1 },
        { "150 km/s", true, 20, 150, 100, -1, -1 },
        { "148.4 km/s", true, 20, 148.4, 100, 259, 125 },
        { "0.09 km/s", true, 20, 0.09, 100, -1, -1 },
        { "standing still", true, 20, 0, 100, -1, -1 },
        { "switch unticked", false, 20, 1, 100, -1, -1 },
        { "NaN speed", true, 20, nan, 100, -1, -1 },
        { "NaN height", true, 20, 1, nan, -1, -1 },
        { "NaN time", true, nan, 1, 100, -1, -1 },
    };
    for (const PlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a refreshed canvas, so an earlier case's point does not carry into
        // this comparison.
        canvas()->Refresh(true);
        diagramSwitch()->setValue(c.switchTicked);
        Variables::t = c.t;
        Variables::v = c.v;
        Variables::h = c.h;
        // DiaDraw reads t, v and h from Variables and the main window's switch, so all of them are
        // set first.
        dialog()->DiaDraw();
        std::set<std::pair<int, int>> expected;
        if (c.x >= 0)
            expected.insert({ c.x, c.y });
        // The canvas must show exactly the one expected pixel, or no change at all.
        EXPECT_EQ(ChangedPixels(), expected);
        if (c.x >= 0) {
            EXPECT_EQ(canvas()->pixel(c.x, c.y), kPointColor);
        }
    }
}

TEST_F(Diagram, TheGridIsFifteenLinesEachFollowedByAYield)
{
    StartCounting();
    grid()->setValue(true);
    dialog()->Asteikko();
    std::vector<std::uint32_t> expected;
    // After line k, pass k must show the first k bits set: 0b1 after the first line and 0x7FFF
    // after the fifteenth. So there is exactly one yield per line, and the lines come in bit
    // order.
    for (int line = 1; line <= 15; ++line)
        expected.push_back((1u << line) - 1);
    EXPECT_EQ(passes, expected) << "one more line before each yield, speeds first, then heights from 0 km up";
    ExpectGridOverBackdrop();
}

TEST_F(Diagram, WithGridUntickedAsteikkoDrawsNothingAndNeverYields)
{
    StartCounting();
    dialog()->Asteikko();
    // With the grid unticked, Asteikko must return without a single yield, so the counter never
    // gets a pass.
    EXPECT_TRUE(passes.empty());
    EXPECT_TRUE(ChangedPixels().empty());
}

TEST_F(Diagram, ClearLeavesTheBackdropAndTheGridIfTicked)
{
    for (bool gridTicked : { false, true }) {
        SCOPED_TRACE(gridTicked ? "Grid ticked" : "Grid unticked");
        grid()->setValue(gridTicked);
        PlotAt(100, 100);
        // Column 19 is a grid line, so this point covers a grid pixel. With the grid ticked, Clear
        // must paint that pixel back in the grid colour.
        PlotAt(19, 100);
        PushAsUser(*ControlNamed<PushButton>(dialog(), "PushButtonClear"));
        if (gridTicked)
            ExpectGridOverBackdrop();
        else
            EXPECT_TRUE(ChangedPixels().empty());
        EXPECT_FALSE(canvas()->pixel(100, 100) == kPointColor);
    }
}

TEST_F(Diagram, TickingGridDrawsOverThePoints)
{
    PlotAt(100, 100);
    ClickAsUser(*grid());
    ASSERT_TRUE(grid()->Value());
    // Pixel (100, 100) is on no grid line, so the grid drawn by the tick leaves the point. It is
    // the one change allowed outside the grid.
    EXPECT_EQ(canvas()->pixel(100, 100), kPointColor);
    ExpectGridOverBackdrop({ { 100, 100 } });
}

TEST_F(Diagram, UntickingGridErasesTheDiagramOnlyWhileTheSwitchIsTicked)
{
    for (bool switchTicked : { true, false }) {
        SCOPED_TRACE(switchTicked ? "switch ticked" : "switch unticked");
        canvas()->Refresh(true);
        diagramSwitch()->setValue(switchTicked);
        ClickAsUser(*grid());
        PlotAt(100, 100);
        // The snapshot is taken after the grid and the point are drawn, so changed() reports only
        // what the second click alters.
        PixelSnapshot before(canvas());
        ClickAsUser(*grid());
        ASSERT_FALSE(grid()->Value());
        if (switchTicked)
            EXPECT_TRUE(ChangedPixels().empty());
        else
            EXPECT_TRUE(before.changed().empty()) << "grid and points stay";
    }
}

TEST_F(Diagram, ClosingUnticksTheSwitchAndOpensNothing)
{
    RecordingOnlooker onlooker;
    Ref<Dialog1> old = dialog();
    // Closing through the widget must untick the main window's switch without building a new
    // diagram. The onlooker sees just one close.
    WidgetOf(*old)->close();
    EXPECT_FALSE(diagramSwitch()->Value());
    EXPECT_FALSE(GetImplicitWindow("Dialog1.Dialog1"));
    EXPECT_EQ(onlooker.lines, (std::vector<std::string> { "closed: Dialog1.Dialog1" }));
}

TEST_F(Diagram, AfterACloseTheSwitchBringsANewEmptyDiagram)
{
    ClickAsUser(*grid());
    PlotAt(100, 100);
    Ref<Dialog1> old = dialog();
    // The grid tick and the point belong to the old diagram. The assertions below show that none
    // of it carries over.
    old->Close();

    RecordingOnlooker onlooker;
    // Clicking the switch after a close builds a new diagram: a different object, with the grid
    // unticked and a canvas that still matches the backdrop.
    ClickAsUser(*diagramSwitch());
    EXPECT_TRUE(diagramSwitch()->Value());
    EXPECT_EQ(onlooker.lines, (std::vector<std::string> { "opened: Dialog1.Dialog1" }));
    Ref<Window> next = GetImplicitWindow("Dialog1.Dialog1");
    ASSERT_TRUE(next);
    EXPECT_NE(next.get(), old.get());
    EXPECT_FALSE(grid()->Value());
    EXPECT_TRUE(ChangedPixels().empty()) << "no grid and no points";
}

}
