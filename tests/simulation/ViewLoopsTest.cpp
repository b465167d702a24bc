// The globe and close-up loops on a scripted flight: every step sets the state as an
// integration step would, so each threshold, nesting and unwinding is hit exactly.
#include "gui/application/ActingUser.h"
#include "gui/controls/RectControlPrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "gui/windows/WindowWidget.h"
#include "loop/Scheduler.h"
#include "main_window/Window1.h"
#include "shell/Resources.h"
#include "simulation/BackGroundDrawing.h"
#include "simulation/OutcomeMessages.h"
#include "simulation/Variables.h"
#include "support/TestSupport.h"
#include <fw/Graphics.h>
#include <fw/Runtime.h>
#include <fw/RuntimeFunctions.h>
#include <fw/Window.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace fw;
using namespace testing_support;

namespace {

// Bound for nextafter, so the two helpers below step toward minus or plus infinity.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The nearest doubles on either side of a threshold. A case just below or just above tells a
// strict comparison from one that allows equality.
double Below(double value) { return std::nextafter(value, -kInf); }
double Above(double value) { return std::nextafter(value, kInf); }

// Step n sets h to heights[n - 1]. Past the list the run stops as if by Stop, or, with
// holdLastHeight, the last height stays. The views entered and the view of each step are logged.
class ScriptedFlight : public BackGroundDrawing {
public:
    // Step n sets h to heights[n - 1]. An empty list makes the very first step the one past the
    // list.
    std::vector<double> heights;
    // Called after the step's height is set, so it may overwrite h or any other variable for that
    // step.
    std::function<void(int step)> onStep;
    bool holdLastHeight = false;
    // When set, Delay returns at once, which lets thousands of steps run quickly.
    bool instantDelay = false;

    // Counts TrackComp calls, and only after that step's Wait has returned.
    int steps = 0;
    // Counted before waiting, so when waits equals n, step n is inside its Wait.
    int waits = 0;
    int explosions = 0;
    // One letter per view entered, G for a globe view and C for a close-up, in order.
    std::string entries;
    // The innermost open view's letter at each step.
    std::string stepViews;
    std::vector<double> stepDt;
    // Stopp as it stood right after each step's Wait.
    std::vector<bool> stoppAtStep;

    // A flight high above the close-up view, fast, heavy and large enough to burn up nowhere.
    void Lahtoarvot() override
    {
        using namespace Variables;
        // t above 0.5 with h at 200, above 120, keeps the first view a globe view until a step
        // lowers h.
        t = 1;
        dt = 0.1;
        h = 200;
        v = 10;
        mach = 30;
        m = 1000;
        Dia = 1;
        Dia1 = 1;
        s = 0;
        k = 0;
        k1 = 0;
        r = 6550;
        fireball = 0;
    }

    void TrackComp() override
    {
        // Waiting first means a Stop or Escape that comes during the wait is already set when this
        // step is logged.
        Wait();
        ++steps;
        stepViews += m_open.back();
        stepDt.push_back(Variables::dt);
        stoppAtStep.push_back(Stopp);
        // Steps are counted from 1. Past the list, either the run stops or h is left as the last
        // step set it.
        if (steps <= int(heights.size()))
            Variables::h = heights[steps - 1];
        else if (!holdLastHeight)
            Stopp = true;
        if (onStep)
            onStep(steps);
    }

    void Wait() override
    {
        ++waits;
        BackGroundDrawing::Wait();
    }

    void Delay() override
    {
        if (!instantDelay)
            BackGroundDrawing::Delay();
    }

    // Stands in for the explosion entirely: it only counts and stops, and the base behaviour never
    // runs.
    void Explodex() override
    {
        ++explosions;
        Stopp = true;
    }

    // Logs the entry, then runs the real loop inside the view stack.
    void Track1Globe() override
    {
        inView('G', [this] { BackGroundDrawing::Track1Globe(); });
    }
    void Track3Stratos() override
    {
        inView('C', [this] { BackGroundDrawing::Track3Stratos(); });
    }

private:
    template<typename Loop>
    void inView(char view, Loop loop)
    {
        // The letter is pushed while the loop runs and popped when it returns, so m_open.back() is
        // always the innermost view.
        entries += view;
        m_open += view;
        loop();
        m_open.pop_back();
    }

    // Views now open, the innermost last.
    std::string m_open;
};

class ViewLoops : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opens the main window before every test. The flights draw into it, and pressEscape sends
        // its key to it.
        Window1::Instance();
    }

    void TearDown() override
    {
        // A failed check may leave a run going or a box up.
        for (auto& flight : m_flights)
            flight->Stopp = true;
        RunUntilEveryThreadEnded();
        CloseProgramWindows();
    }

    Ref<ScriptedFlight> fly(std::vector<double> heights)
    {
        // Every flight made is kept, so that TearDown can stop all of them.
        Ref<ScriptedFlight> flight(new ScriptedFlight);
        flight->heights = std::move(heights);
        m_flights.push_back(flight);
        return flight;
    }

    // Exactly one scheduler round per test of the condition: handling Qt events could let the
    // scheduler's own timer slip in further rounds, and a Stop would come later than meant.
    static bool runUntil(const std::function<bool()>& done, int maxRounds = 100000)
    {
        // The condition is tested before each round, and once more after the last one.
        for (int round = 0; round < maxRounds; ++round) {
            if (done())
                return true;
            Scheduler::instance().runRound();
        }
        return done();
    }

    // Runs until an outcome message is up or the run has ended.
    static bool runToMessageOrEnd(ScriptedFlight& flight, int maxRounds = 100000)
    {
        return runUntil([&] { return IsMessageBoxShowing() || !flight.isRunning(); }, maxRounds);
    }

    static bool runToEnd(ScriptedFlight& flight)
    {
        return runUntil([&] { return !flight.isRunning(); });
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> shown;
        for (const auto& line : onlooker.lines) {
            if (line.starts_with("message: "))
                shown.push_back(line.substr(9));
        }
        return shown;
    }

    static void pressEscape()
    {
        // Sent straight to the main window's widget and handled before sendEvent returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(WidgetOf(*Window1::Instance()), &press);
    }

    RecordingOnlooker onlooker;

private:
    std::vector<Ref<ScriptedFlight>> m_flights;
};

TEST_F(ViewLoops, CrossingsHappenOnlyPastTheirThresholds)
{
    struct Case {
        const char* what;
        double t;
        std::vector<double> heights;
        const char* entries;
    };
    // A close-up is entered only when t > 0.5 and h < 120. It climbs into a new globe view only
    // when h > 121, so between 120 and 121 each view stays. With heights {100}, step 1 enters C,
    // and step 2 is past the list and stops, giving "GC".
    const Case cases[] = {
        { "t exactly 0.5 keeps the globe view", 0.5, { 100 }, "G" },
        { "t just above 0.5 enters the close-up", Above(0.5), { 100 }, "GC" },
        { "h exactly 120 keeps the globe view", 1, { 120 }, "G" },
        { "h just below 120 enters the close-up", 1, { Below(120) }, "GC" },
        { "between 120 and 121 the globe view stays", 1, { 120.5 }, "G" },
        { "between 120 and 121 the close-up stays", 1, { 100, 120.5 }, "GC" },
        { "h exactly 121 keeps the close-up", 1, { 100, 121 }, "GC" },
        { "h just above 121 climbs into a globe view", 1, { 100, Above(121) }, "GCG" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<ScriptedFlight> flight = fly(c.heights);
        // Every step also sets t, so the case's t holds when the globe view next decides.
        flight->onStep = [&](int) { Variables::t = c.t; };
        flight->Run();
        ASSERT_TRUE(runToEnd(*flight));
        EXPECT_EQ(flight->entries, c.entries);
    }
}

TEST_F(ViewLoops, TheCloseUpWrapsOnlyOnceTheTrackPasses640Km)
{
    const Color marker = RGB(255, 0, 255);
    // At exactly 640 no wrap happens. Only a track just past it wraps.
    for (double s : { 640.0, Above(640) }) {
        SCOPED_TRACE(s);
        Ref<ScriptedFlight> flight = fly({ 100, 100, 100 });
        double k1AfterPass = -1;
        bool markerKept = false;
        // Step 1 sets k in the globe view before the close-up is entered. Step 2, in the close-up,
        // sets the track, a new k and a marker pixel. Step 3 reads whether the wrap took k1 and
        // repainted over the marker.
        flight->onStep = [&](int step) {
            if (step == 1)
                Variables::k = 0.1;
            if (step == 2) {
                Variables::s = s;
                Variables::k = 0.3;
                MainCanvasGraphics()->Pixel(20, 20, marker);
            }
            if (step == 3) {
                k1AfterPass = Variables::k1;
                markerKept = MainCanvas()->pixel(20, 20) == marker;
            }
        };
        flight->Run();
        ASSERT_TRUE(runToEnd(*flight));
        ASSERT_EQ(flight->stepViews.substr(0, 3), "GCC");
        const bool wraps = s > 640;
        EXPECT_EQ(k1AfterPass, wraps ? 0.3 : 0.1) << "k1 is the k of the wrap, else of the entry";
        EXPECT_EQ(markerKept, !wraps) << "a wrap sets the backdrop again, which repaints";
        EXPECT_EQ(MainCanvas()->backdrop(), Braking());
    }
}

TEST_F(ViewLoops, BurnsUpOnlyBelowItsThresholds)
{
    struct Case {
        const char* what;
        double m, Dia, v;
        bool burned;
    };
    // The thresholds are m 5e-9, Dia 0.0002 and v 0.1. Any one strictly below them burns the body
    // up, and values exactly at them do not.
    const Case cases[] = {
        { "all three exactly at their thresholds", 5e-9, 0.0002, 0.1, false },
        { "mass just below", Below(5e-9), 0.0002, 0.1, true },
        { "diameter just below", 5e-9, Below(0.0002), 0.1, true },
        { "speed just below", 5e-9, 0.0002, Below(0.1), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        onlooker.lines.clear();
        Ref<ScriptedFlight> flight = fly({ 100, 100 });
        flight->onStep = [&](int step) {
            if (step == 2) {
                Variables::m = c.m;
                Variables::Dia = c.Dia;
                Variables::v = c.v;
            }
        };
        flight->Run();
        ASSERT_TRUE(runToMessageOrEnd(*flight));
        if (c.burned) {
            ASSERT_TRUE(IsMessageBoxShowing());
            EXPECT_EQ(ShowingMessageText(), BurnUpMessage());
            // A burn-up sets m and Dia to exactly those threshold values.
            EXPECT_EQ(Variables::m, 5e-9);
            EXPECT_EQ(Variables::Dia, 0.0002);
            EXPECT_FALSE(flight->Stopp) << "set once the message is dismissed";
            DismissMessageBox();
            ASSERT_TRUE(runToEnd(*flight));
            EXPECT_TRUE(flight->Stopp);
            // With heights {100, 100}, step 2 is the close-up step where the values are set. On a
            // burn-up, step 3 is the globe view's, and past the list. Otherwise step 3 runs in the
            // close-up and stops, and the globe view takes step 4.
            EXPECT_EQ(flight->stepViews, "GCG") << "the close-up leaves at once, its globe view after one step";
        } else {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(flight->stepViews, "GCCG") << "the close-up went on with another step";
        }
    }
}

TEST_F(ViewLoops, TheCloseUpStepSizeStaysForTheRestOfTheRun)
{
    Ref<ScriptedFlight> flight = fly({ 200, 100, 130, 130 });
    flight->Run();
    ASSERT_TRUE(runToEnd(*flight));
    EXPECT_EQ(flight->stepViews, "GGCGGG");
    // Step 3 is the first close-up step, and dt is 0.03 from there on, even after the climb back
    // into globe views.
    EXPECT_EQ(flight->stepDt, (std::vector<double> { 0.1, 0.1, 0.03, 0.03, 0.03, 0.03 }));
}

TEST_F(ViewLoops, StopUnwindsWithOneStepPerEnclosingGlobeView)
{
    enum class When {
        InWait,
        AtPassEnd
    };
    struct Case {
        const char* what;
        // The last listed height belongs to the step that Stopp interrupts, so stopStep is the
        // list's length.
        std::vector<double> heights; // the last is that of the step under way at Stop
        When when;
        int furtherSteps;
        const char* entries;
    };
    const Case cases[] = {
        { "unnested globe view, in its Wait", { 200, 200 }, When::InWait, 0, "G" },
        { "unnested globe view, at its pass end", { 200, 200 }, When::AtPassEnd, 1, "G" },
        { "close-up in one globe view", { 100, 100 }, When::InWait, 1, "GC" },
        { "close-up in one globe view, climbing", { 100, 130 }, When::InWait, 2, "GCG" },
        { "close-up in three globe views", { 100, 130, 100, 130, 100, 100 }, When::InWait, 3, "GCGCGC" },
        { "close-up in three globe views, climbing", { 100, 130, 100, 130, 100, 130 }, When::InWait, 4, "GCGCGCG" },
        { "close-up in two globe views, at its pass end", { 100, 130, 100, 100 }, When::AtPassEnd, 2, "GCGC" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        onlooker.lines.clear();
        Ref<ScriptedFlight> flight = fly(c.heights);
        // Kept so that h does not change views while the run unwinds.
        flight->holdLastHeight = true;
        const int stopStep = int(c.heights.size());
        flight->Run();
        if (c.when == When::InWait) {
            // Stopping in Wait means the step under way is counted in the result, while stopping
            // at its pass end comes after that step.
            ASSERT_TRUE(runUntil([&] { return flight->waits == stopStep; }));
        } else {
            ASSERT_TRUE(runUntil([&] { return flight->steps == stopStep; }));
        }
        ASSERT_TRUE(flight->isRunning());
        flight->Stopp = true;
        ASSERT_TRUE(runToEnd(*flight));
        // Steps beyond the one under way. For example, a close-up in one globe view, stopped in
        // its Wait, finishes its step and the globe view takes one more.
        EXPECT_EQ(flight->steps - stopStep, c.furtherSteps);
        EXPECT_EQ(flight->entries, c.entries);
        EXPECT_TRUE(messages().empty()) << "no burn-up message once Stopp is set";
    }
}

TEST_F(ViewLoops, EscapeEndsOnlyTheViewThatSeesIt)
{
    struct Case {
        const char* what;
        std::vector<double> heights;
        int cancelStep; // Escape comes while this step waits
        const char* stepViews;
        const char* entries;
    };
    // Escape ends only the view whose step is waiting. An enclosing view goes on and may enter the
    // close-up again, and only the outermost globe view ends the run.
    const Case cases[] = {
        { "outermost globe view: the run ends", { 200, 200 }, 1, "G", "G" },
        { "close-up: its globe view goes on and enters it again", { 100, 100, 100 }, 2, "GCGCG", "GCC" },
        { "nested globe view: its close-up goes on", { 100, 130, 130, 100 }, 3, "GCGCCG", "GCG" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<ScriptedFlight> flight = fly(c.heights);
        flight->Run();
        ASSERT_TRUE(runUntil([&] { return flight->waits == c.cancelStep; }));
        pressEscape();
        ASSERT_TRUE(runToEnd(*flight));
        EXPECT_EQ(flight->stepViews, c.stepViews);
        EXPECT_EQ(flight->entries, c.entries);
        if (flight->steps > c.cancelStep) {
            // Index cancelStep is the step after the one Escape reached.
            EXPECT_FALSE(flight->stoppAtStep[c.cancelStep]) << "Escape leaves Stopp False";
        } else {
            EXPECT_FALSE(flight->Stopp);
        }
        EXPECT_FALSE(UserCancelled()) << "the press was taken by the view that saw it";
    }
}

// Any close-up pass in the ground band that does not explode ends with the chunk message,
// whatever (m·v)·v is, so no body sinks below the ground.
TEST_F(ViewLoops, GroundContactEndsInAnExplosionOrAChunk)
{
    enum class Outcome {
        None,
        Chunk,
        Explosion
    };
    // For Dia 1 this is 0.002 + 0.1 = 0.102.
    const double band = 1.0 / 1000 * 2 + 0.1; // the band's top for Dia 1
    struct Case {
        const char* what;
        double h, v, m;
        Outcome outcome;
    };
    // An explosion needs v above 0.2 and (m·v)·v above 10000. 40000·0.5·0.5 is exactly 10000,
    // which is still a chunk.
    const Case cases[] = {
        { "at the band's top: no contact", band, 0.5, 1e6, Outcome::None },
        { "just inside the band, fast and heavy", Below(band), 0.5, 1e6, Outcome::Explosion },
        { "slow and light", 0.05, 0.15, 10, Outcome::Chunk },
        { "below 0.1 km/s: the chunk, and no burn-up after it", 0.05, 0.05, 10, Outcome::Chunk },
        { "v exactly 0.2, light", 0.05, 0.2, 10, Outcome::Chunk },
        { "v exactly 0.2, heavy: no explosion, a chunk", 0.05, 0.2, 1e6, Outcome::Chunk },
        { "(m*v)*v exactly 10000: a chunk", 0.05, 0.5, 40000, Outcome::Chunk },
        { "(m*v)*v just above 10000", 0.05, 0.5, Above(40000), Outcome::Explosion },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        onlooker.lines.clear();
        // Step 1 enters the close-up, and step 2 moves into the case's height with its speed and
        // mass.
        Ref<ScriptedFlight> flight = fly({ 100, c.h });
        flight->onStep = [&](int step) {
            if (step == 2) {
                Variables::v = c.v;
                Variables::m = c.m;
            }
        };
        flight->Run();
        ASSERT_TRUE(runToMessageOrEnd(*flight));
        if (c.outcome == Outcome::Chunk) {
            ASSERT_TRUE(IsMessageBoxShowing());
            EXPECT_EQ(ShowingMessageText(), ChunkMessage());
            DismissMessageBox();
            ASSERT_TRUE(runToEnd(*flight));
        }
        EXPECT_EQ(flight->explosions, c.outcome == Outcome::Explosion ? 1 : 0);
        EXPECT_EQ(messages().size(), c.outcome == Outcome::Chunk ? 1u : 0u);
        // Without contact, the close-up goes on to step 3, past the list. Contact ends it after
        // step 2, and the globe view takes one more step.
        EXPECT_EQ(flight->stepViews, c.outcome == Outcome::None ? "GCCG" : "GCG");
        // Set in each outcome: by Explodex, by the chunk's end, or by running past the list.
        EXPECT_TRUE(flight->Stopp);
    }
}

TEST_F(ViewLoops, NestingPastTheStackEndsTheRunWithAnErrorAndTheNextRunFlies)
{
    Ref<ScriptedFlight> flight = fly({});
    flight->holdLastHeight = true;
    flight->instantDelay = true;
    // Odd steps set h to 100, which enters a close-up, and even steps set it to 130, which climbs
    // into a nested globe view. Every step opens one more level, until the stack error ends the
    // run.
    flight->onStep = [](int step) { Variables::h = step % 2 ? 100 : 130; };
    flight->Run();
    ASSERT_TRUE(runUntil(IsMessageBoxShowing, 2000000));
    // More than 1000 views were entered before the error.
    EXPECT_GT(flight->entries.size(), 1000u);
    std::vector<std::string> reports;
    for (const auto& line : onlooker.lines) {
        if (line.starts_with("exception: "))
            reports.push_back(line);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].starts_with("exception: StackOverflowException: ")) << reports[0];
    EXPECT_NE(ShowingMessageText().find("StackOverflowException"), std::string::npos);
    DismissMessageBox();
    ASSERT_TRUE(runToEnd(*flight));
    // The error ends the run without setting Stopp.
    EXPECT_FALSE(flight->Stopp);

    // This fresh run is the slow, light ground-contact case. It must end in the chunk message,
    // exactly as it does without an earlier error.
    Ref<ScriptedFlight> next = fly({ 100, 0.05 });
    next->onStep = [](int step) {
        if (step == 2) {
            Variables::v = 0.15;
            Variables::m = 10;
        }
    };
    next->Run();
    ASSERT_TRUE(runToMessageOrEnd(*next));
    EXPECT_EQ(ShowingMessageText(), ChunkMessage());
    DismissMessageBox();
    EXPECT_TRUE(runToEnd(*next));
    EXPECT_EQ(next->stepViews, "GCG");
}

}
