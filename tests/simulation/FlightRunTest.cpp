// Whole flights from the main window's inputs, with the real initial state and integration,
// to their outcome message, which is composed here from its fixed texts and numbers.
#include "gui/application/ActingUser.h"
#include "main_window/Window1.h"
#include "simulation/BackGroundDrawing.h"
#include "simulation/OutcomeTexts.h"
#include "simulation/Variables.h"
#include "support/TestSupport.h"
#include <fw/PopupMenu.h>
#include <fw/RuntimeFunctions.h>
#include <fw/TextField.h>
#include <fw/Window.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace fw;
using namespace testing_support;

namespace {

using namespace outcome_texts;

// The three ends a flight can reach; each selects which fixed texts ExpectedMessage joins around
// the numbers.
enum class Outcome {
    BurnUp,
    Chunk,
    Impact
};

// The message as the flight state stands while it is up.
std::string ExpectedMessage(Outcome outcome)
{
    using Variables::Dia;
    using Variables::Dia1;
    // Every case starts with kOpening and the typed diameter Dia1. Chunk adds Dia cut, not
    // rounded, to two decimals: 0.4567 gives trunc(45.67) = 45, so 0.45. Impact adds Dia cut to a
    // whole number, so 49.9 gives 49.
    switch (outcome) {
    case Outcome::BurnUp:
        return kOpening + Str(Dia1) + kBurnUpEnding;
    case Outcome::Chunk:
        return kOpening + Str(Dia1) + kChunkMiddle + Str(std::trunc(Dia * 100) / 100) + kChunkEnding;
    case Outcome::Impact:
        return kOpening + Str(Dia1) + kImpactMiddle + Str(std::int32_t(std::trunc(Dia))) + kImpactEnding;
    }
    // Reached only for a value outside the three enumerators, which gives an empty message.
    return {};
}

// One parameter row. origin and material must equal a pop-up row's text exactly, since choosing
// them is asserted, and diameter is typed as is and compared with Str(Dia1) afterwards.
struct Flight {
    const char* origin;
    const char* material;
    const char* diameter;
    Outcome outcome;
};

// Used by googletest to show the parameter in failure output.
void PrintTo(const Flight& flight, std::ostream* out)
{
    *out << flight.origin << " / " << flight.material << " / " << flight.diameter << " m";
}

// Builds the test's name from the letters and digits of each part, cut at the part's first comma.
// For example, "Oorts Cloud, 70 kms", "Stone", "1" gives "_OortsCloud_Stone_1".
std::string FlightName(const ::testing::TestParamInfo<Flight>& info)
{
    std::string name;
    for (const char* part : { info.param.origin, info.param.material, info.param.diameter }) {
        name += '_';
        for (const char* c = part; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
            else if (*c == ',')
                break;
        }
    }
    // Drops the underscore that the first part is given.
    return name.substr(1);
}

class FlightRun : public ::testing::TestWithParam<Flight> {
protected:
    // A run may still be going when a check fails. It is asked to stop, and every thread is let
    // end before the windows close.
    void TearDown() override
    {
        if (m_flight) {
            m_flight->Stopp = true;
            RunUntilEveryThreadEnded();
        }
        CloseProgramWindows();
    }

    // The reference is kept so that TearDown can stop the run even when the test returns early.
    Ref<BackGroundDrawing> start()
    {
        m_flight = MakeRef<BackGroundDrawing>();
        m_flight->Run();
        return m_flight;
    }

private:
    Ref<BackGroundDrawing> m_flight;
};

// What the user sees and hears; windows opening are no part of it.
std::vector<std::string> SeenAndHeard(const RecordingOnlooker& onlooker)
{
    std::vector<std::string> lines;
    for (const auto& line : onlooker.lines) {
        if (line.starts_with("message: ") || line.starts_with("sound: "))
            lines.push_back(line);
    }
    return lines;
}

TEST_P(FlightRun, EndsWithItsOutcomeMessageAndThenTheThreadEnds)
{
    const Flight& flight = GetParam();
    Ref<Window1> window = Window1::Instance();
    // A row that cannot be chosen fails the test here, rather than leaving the menu's previous
    // choice to fly.
    ControlNamed<TextField>(window, "EditFieldDia")->type(flight.diameter);
    ASSERT_TRUE(ControlNamed<PopupMenu>(window, "PopupMenuOrigin")->choose(flight.origin));
    ASSERT_TRUE(ControlNamed<PopupMenu>(window, "PopupMenuType")->choose(flight.material));
    RecordingOnlooker onlooker;

    Ref<BackGroundDrawing> thread = start();
    // Waits for whichever comes first, the message or the thread's end, for at most 100000 rounds.
    // The next check tells the two apart.
    ASSERT_TRUE(RunRoundsUntil([&] { return IsMessageBoxShowing() || !thread->isRunning(); }, 100000));
    ASSERT_TRUE(IsMessageBoxShowing()) << "the flight ended without an outcome";
    // Str(Dia1) must give back the diameter exactly as it was typed, for example "1" and "50".
    EXPECT_EQ(Str(Variables::Dia1), flight.diameter);
    const std::string text = ShowingMessageText();
    EXPECT_EQ(text, ExpectedMessage(flight.outcome));

    std::vector<std::string> expected;
    // Only an impact plays the explosion sound, and it is heard before the message shows.
    if (flight.outcome == Outcome::Impact)
        expected.push_back("sound: Explosion");
    expected.push_back("message: " + text);
    EXPECT_EQ(SeenAndHeard(onlooker), expected);

    // The thread can end only once the box is dismissed, and Stopp must be set by then.
    DismissMessageBox();
    ASSERT_TRUE(RunRoundsUntil([&] { return !thread->isRunning(); }, 1000));
    EXPECT_TRUE(thread->Stopp);
    EXPECT_FALSE(IsMessageBoxShowing());
    // Compared again after the end, so that a second message or sound would fail the test.
    EXPECT_EQ(SeenAndHeard(onlooker), expected) << "one outcome message per run";
}

// Every origin with stone, and every material from a near-Earth orbit, small and large.
INSTANTIATE_TEST_SUITE_P(Flights, FlightRun,
    ::testing::Values(
        Flight { "Oorts Cloud, 70 kms", "Stone", "1", Outcome::Chunk },
        Flight { "Oorts Cloud, 70 kms", "Stone", "50", Outcome::Impact },
        Flight { "Kuiper Belt, 60 kms", "Stone", "1", Outcome::Chunk },
        Flight { "Kuiper Belt, 60 kms", "Stone", "50", Outcome::Impact },
        Flight { "Asteroid Belt, 40 kms", "Stone", "1", Outcome::Chunk },
        Flight { "Asteroid Belt, 40 kms", "Stone", "50", Outcome::Impact },
        Flight { "Near Earth Asteroid, 20 kms", "Stone", "1", Outcome::Chunk },
        Flight { "Near Earth Asteroid, 20 kms", "Stone", "50", Outcome::Impact },
        Flight { "Earth Orbit, 7.6 kms", "Stone", "1", Outcome::Chunk },
        Flight { "Earth Orbit, 7.6 kms", "Stone", "50", Outcome::Impact },
        Flight { "Ballistic, 5 kms", "Stone", "1", Outcome::Chunk },
        Flight { "Ballistic, 5 kms", "Stone", "50", Outcome::Impact },
        Flight { "Near Earth Asteroid, 20 kms", "Dirty Snow Ball", "1", Outcome::BurnUp },
        Flight { "Near Earth Asteroid, 20 kms", "Dirty Snow Ball", "50", Outcome::Impact },
        Flight { "Near Earth Asteroid, 20 kms", "Carbon Condrite", "1", Outcome::BurnUp },
        Flight { "Near Earth Asteroid, 20 kms", "Carbon Condrite", "50", Outcome::Impact },
        Flight { "Near Earth Asteroid, 20 kms", "Iron", "1", Outcome::Chunk },
        Flight { "Near Earth Asteroid, 20 kms", "Iron", "50", Outcome::Impact }),
    FlightName);

}
