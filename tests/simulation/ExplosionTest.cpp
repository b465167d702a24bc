// The impact explosion alone, on a scripted state in the close-up view's settings, drawn over a
// plain backdrop so that the white fireball and the five frames can be told apart.
#include "gui/application/ActingUser.h"
#include "loop/Scheduler.h"
#include "main_window/Window1.h"
#include "shell/Resources.h"
#include "simulation/BackGroundDrawing.h"
#include "simulation/OutcomeMessages.h"
#include "simulation/Variables.h"
#include "support/FakeInstallation.h"
#include "support/PixelComparison.h"
#include "support/TestSupport.h"
#include <fw/Canvas.h>
#include <fw/Clock.h>
#include <fw/FolderItem.h>
#include <fw/Picture.h>
#include <fw/RuntimeFunctions.h>
#include <fw/Window.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QImage>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace fw;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The fireball's colour, which WhiteBounds looks for and which Shows skips in a frame's own
// pixels.
const Color kWhite = RGB(255, 255, 255);
// A backdrop colour that is neither white nor likely in the frames, so any change on it shows up.
const Color kPlain = RGB(10, 20, 30);

// The impact point lies at (s, 350 - 2 h); the fractions tell truncation from rounding.
constexpr double kS = 300.7;
constexpr double kH = 50.2;
// (0 - 30) + 300.7 and (350 - 30) - 100.4, truncated.
constexpr int kFrameLeft = 270;
constexpr int kFrameTop = 219;

// Runs only the explosion, so no flight steps come before it.
class ExplosionOnly : public BackGroundDrawing {
public:
    void Event_Run() override { Explodex(); }
};

Ref<Picture> PlainPicture()
{
    // The same 639 x 501 area that WhiteBounds scans.
    QImage image(639, 501, QImage::Format_RGB32);
    image.fill(qRgb(kPlain.red, kPlain.green, kPlain.blue));
    return PictureOf(image);
}

// A frame's own pixels, white ones included, read straight from its file.
QImage FramePixels(const fs::path& resources, int number)
{
    // Reads Pum1.pct to Pum5.pct. A missing file leaves the stream empty and the image null.
    std::ifstream file(resources / ("Pum" + std::to_string(number) + ".pct"), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    QImage image;
    image.loadFromData(QByteArray::fromStdString(bytes.str()));
    return image.convertToFormat(QImage::Format_RGB32);
}

// True when every non-white pixel of the frame is on the canvas at the frame's place.
bool Shows(const Canvas& canvas, const QImage& frame)
{
    const QImage shown = PixelsOf(canvas, QRect(QPoint(kFrameLeft, kFrameTop), frame.size()));
    // Only pixels that are not white in the frame are compared; the frame's white areas may show
    // anything beneath them.
    return DifferingPixels(frame, shown, {}, [](QPoint, QRgb own) { return ColorOf(own) != kWhite; }).empty();
}

struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "[" << box.left << ".." << box.right << "] x [" << box.top << ".." << box.bottom << "]";
}

// The bounds of the white pixels on the canvas, with their count.
std::optional<Box> WhiteBounds(const Canvas& canvas, int* count = nullptr)
{
    std::optional<Box> box;
    int white = 0;
    // Scans the whole canvas. The result is nullopt when no pixel is white, and the count is
    // written either way.
    for (int y = 0; y < 501; ++y) {
        for (int x = 0; x < 639; ++x) {
            if (canvas.pixel(x, y) != kWhite)
                continue;
            ++white;
            // The first white pixel seeds the box, and every later one widens it through min and
            // max.
            if (!box)
                box = Box { x, y, x, y };
            box = Box { std::min(box->left, x), std::min(box->top, y), std::max(box->right, x), std::max(box->bottom, y) };
        }
    }
    if (count)
        *count = white;
    return box;
}

// A fixed 60 x 60 area from the frame's top-left corner, taken the same way before and after the
// frames so that the two can be compared.
QImage FrameArea(const Canvas& canvas) { return PixelsOf(canvas, QRect(kFrameLeft, kFrameTop, 60, 60)); }

// Notes the round in which the sound plays and what the canvas shows at that moment.
class Watcher : public RecordingOnlooker {
public:
    std::function<void()> onSound;
    std::function<void()> onReport;
    // Runs inside the round in which the sound plays, so it sees the canvas after the fireball and
    // before any frame.
    void soundPlayed(const std::string& name) override
    {
        RecordingOnlooker::soundPlayed(name);
        if (onSound)
            onSound();
    }
    // Lets a case look at the canvas at the moment a handler's exception is reported.
    void exceptionReported(const std::string& className, const std::string& message) override
    {
        RecordingOnlooker::exceptionReported(className, message);
        if (onReport)
            onReport();
    }
};

class ExplosionSequence : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opening the main window is what gives MainCanvas() a canvas to draw on.
        Window1::Instance();
        MainCanvas()->setBackdrop(PlainPicture());
        using namespace Variables;
        // Together with kS and kH, these put the impact point where kFrameLeft and kFrameTop
        // expect it.
        scalex = 0;
        Scaley = 350;
        factor = 2.0;
        s = kS;
        h = kH;
        Dia1 = 100;
    }

    void TearDown() override
    {
        // Stops a flight that is left over, for example after a failed assertion, so that its
        // thread does not run into the next case.
        if (flight) {
            flight->Stopp = true;
            RunUntilEveryThreadEnded();
        }
        CloseProgramWindows();
    }

    // One scheduler round per call and nothing else: the rounds count the yields exactly.
    bool runRounds(const std::function<bool()>& done, int maxRounds = 10000) // counted from the start
    {
        // The shared round counter is what the watcher's callbacks record, so soundRound and
        // roundSeen use the same count. The check comes before each round, so a condition that
        // already holds costs no round.
        while (round < maxRounds) {
            if (done())
                return true;
            ++round;
            Scheduler::instance().runRound();
        }
        // One last check after the cap, so a condition reached in the final round still counts.
        return done();
    }

    Ref<ExplosionOnly> flight;
    int round = 0;
};

TEST_F(ExplosionSequence, FireballThenSoundThenFivePacedFramesThenTheMessage)
{
    // Each case gives the diameter, the expected number of yields before the sound, and the
    // expected white bounds at the sound.
    struct Case {
        double Dia;
        int discs;
        std::optional<Box> fireball;
    };
    // The largest disc, of diameter floor(Dia), sits on the impact point; none up to Dia 5.
    const Case cases[] = {
        { 5, 0, std::nullopt },
        { 5.5, 1, Box { 298, 247, 302, 251 } },
        { 100, 96, Box { 250, 199, 349, 298 } },
    };
    const fs::path resources = GetApplicationBundleResources()->path();
    std::array<QImage, 5> frames;
    for (int i = 0; i < 5; ++i)
        frames[i] = FramePixels(resources, i + 1);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dia);
        // The backdrop is reset for each case, so the previous case's fireball and frames are
        // neither counted as white nor seen as frames.
        MainCanvas()->setBackdrop(PlainPicture());
        Variables::Dia = c.Dia;
        round = 0;

        Watcher watcher;
        int soundRound = -1;
        int whiteAtSound = 0;
        std::optional<Box> fireballAtSound;
        // Starts true, so that a sound which never plays also fails the check on frameBeforeSound.
        bool frameBeforeSound = true;
        QImage beneathFrames;
        watcher.onSound = [&] {
            soundRound = round;
            fireballAtSound = WhiteBounds(*MainCanvas(), &whiteAtSound);
            frameBeforeSound = Shows(*MainCanvas(), frames[0]);
            beneathFrames = FrameArea(*MainCanvas());
        };

        flight = MakeRef<ExplosionOnly>();
        flight->Run();
        std::array<std::int32_t, 5> tickSeen {};
        std::array<int, 5> roundSeen { -1, -1, -1, -1, -1 };
        // Each round records the round and the tick at which each frame first fully shows; the
        // loop ends when the outcome message is up.
        ASSERT_TRUE(runRounds([&] {
            for (int i = 0; i < 5; ++i) {
                if (roundSeen[i] < 0 && Shows(*MainCanvas(), frames[i])) {
                    roundSeen[i] = round;
                    tickSeen[i] = Ticks();
                }
            }
            return IsMessageBoxShowing();
        }));

        EXPECT_EQ(soundRound - 1, c.discs) << "one yield per disc before the sound";
        EXPECT_EQ(fireballAtSound, c.fireball);
        if (c.discs == 1) {
            EXPECT_EQ(whiteAtSound, 21) << "a 5 x 5 disc";
        }
        EXPECT_FALSE(frameBeforeSound);
        // Seeing the first frame in the sound's own round means no yield falls between them.
        EXPECT_EQ(roundSeen[0], soundRound) << "the first frame follows the sound at once";
        // Ticks are compared between first sightings, so each later frame shows at least eight
        // ticks after the one before it.
        for (int i = 1; i < 5; ++i)
            EXPECT_GE(tickSeen[i] - tickSeen[i - 1], 8) << "a Delay after frame " << i;
        EXPECT_EQ(roundSeen[4], round) << "no pause between the fifth frame and the message";
        EXPECT_TRUE(Shows(*MainCanvas(), frames[4]));

        // Where every frame is white, the canvas still shows what lay beneath the frames.
        const QImage now = FrameArea(*MainCanvas());
        ASSERT_FALSE(beneathFrames.isNull()) << "the sound never played, so nothing noted what lay beneath";
        int seeThrough = 0;
        // Counts and excuses only the pixels that are white in all five frames; seeThrough above
        // zero shows that the filter excused at least one pixel.
        const auto underWhite = [&](QPoint at, QRgb) {
            bool allWhite = true;
            for (const QImage& frame : frames)
                allWhite = allWhite && ColorOf(frame.pixel(at)) == kWhite;
            seeThrough += allWhite ? 1 : 0;
            return allWhite;
        };
        for (const DifferingPixel& pixel : DifferingPixels(beneathFrames, now, {}, underWhite))
            ADD_FAILURE() << "changed at " << pixel.at.x() << ", " << pixel.at.y();
        EXPECT_GT(seeThrough, 0);

        EXPECT_EQ(ShowingMessageText(), ImpactMessage());
        // The flag is still clear while the message is up. After the box is dismissed the thread
        // sets it and ends within ten more rounds.
        EXPECT_FALSE(flight->Stopp) << "set after the message";
        DismissMessageBox();
        ASSERT_TRUE(runRounds([&] { return !flight->isRunning(); }, round + 10));
        EXPECT_TRUE(flight->Stopp);

        // Exactly the sound and then the impact message, in that order and with nothing else.
        std::vector<std::string> expected { "sound: Explosion", "message: " + ImpactMessage() };
        EXPECT_EQ(watcher.lines, expected);
    }
}

// The sound accessor tries only once, so this needs a case in which nothing has asked for the
// sound yet: each case starts with no resource loaded.
TEST(ExplosionWithoutItsSound, EndsTheRunAfterTheFireballAndBeforeTheFrames)
{
    // The real resources directory, two levels above the executable plus "Resources"; every entry
    // except "Explosion" is copied into the fake installation.
    const fs::path real = ApplicationFile()->path().parent_path().parent_path() / "Resources";
    const FakeInstallation installation("quendal-nosound");
    for (const auto& entry : fs::directory_iterator(real)) {
        if (entry.path().filename() != "Explosion")
            fs::copy_file(entry.path(), installation.resources() / entry.path().filename());
    }

    // The same impact point as in the fixture above, with a 10 px fireball.
    Window1::Instance();
    MainCanvas()->setBackdrop(PlainPicture());
    Variables::scalex = 0;
    Variables::Scaley = 350;
    Variables::factor = 2.0;
    Variables::s = kS;
    Variables::h = kH;
    Variables::Dia = 10;
    const QImage firstFrame = FramePixels(installation.resources(), 1);

    Watcher watcher;
    std::optional<Box> fireballAtReport;
    bool frameAtReport = true;
    watcher.onReport = [&] {
        fireballAtReport = WhiteBounds(*MainCanvas());
        frameAtReport = Shows(*MainCanvas(), firstFrame);
    };
    Ref<ExplosionOnly> flight(new ExplosionOnly);
    flight->Run();
    // Without the sound the run raises NilObjectException, and its report puts up a message box.
    ASSERT_TRUE(RunRoundsUntil(IsMessageBoxShowing, 10000));

    ASSERT_FALSE(watcher.lines.empty());
    const std::string report = "exception: NilObjectException: the resource \"Explosion\" is nil";
    EXPECT_EQ(watcher.lines[0], report);
    // At Dia 10 the fireball is already complete when the report comes: 295..304 by 244..253, ten
    // pixels each way.
    EXPECT_EQ(fireballAtReport, (Box { 295, 244, 304, 253 })) << "the whole fireball, up to its 10 px disc";
    EXPECT_FALSE(frameAtReport);
    EXPECT_NE(ShowingMessageText().find("NilObjectException"), std::string::npos);
    DismissMessageBox();
    EXPECT_TRUE(RunRoundsUntil([&] { return !flight->isRunning(); }, 100));
    // The flag stays clear because the exception ended the run before the normal end after the
    // impact message.
    EXPECT_FALSE(flight->Stopp);
    EXPECT_FALSE(Shows(*MainCanvas(), firstFrame));
    EXPECT_EQ(watcher.lines.size(), 2u) << "the report and its box, no sound and no impact message";

    // The next explosion finds the sound missing still, and says so in the same words.
    watcher.lines.clear();
    // A second explosion shows that the failed lookup is not retried: it gives the same report.
    Ref<ExplosionOnly> again(new ExplosionOnly);
    again->Run();
    ASSERT_TRUE(RunRoundsUntil(IsMessageBoxShowing, 10000));
    ASSERT_FALSE(watcher.lines.empty());
    EXPECT_EQ(watcher.lines[0], report);
    DismissMessageBox();
    EXPECT_TRUE(RunRoundsUntil([&] { return !again->isRunning(); }, 100));

    CloseProgramWindows();
}

}
