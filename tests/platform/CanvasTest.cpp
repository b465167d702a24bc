/*
 * Tests the Canvas control and the Graphics it hands out. Drawing done outside any paint handler
 * is kept, Refresh(true) brings back the backdrop alone, and shapes and lines set the expected
 * pixels. White is skipped in transparent pictures, and the screen ends up showing the same
 * picture even when a thread draws, or draws fast. The Canvases fixture opens a CanvasWindow and
 * gives its canvas a one-colour backdrop of 20 by 10. On the 40 by 30 canvas, counting that colour
 * therefore tells how much backdrop still shows: 200 pixels when nothing has been drawn.
 */
#include "gui/controls/RectControlPrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "support/ScreenSupport.h"
#include "support/TestSupport.h"
#include <fw/Graphics.h>
#include <fw/Runtime.h>
#include <fw/RuntimeFunctions.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QWidget>

using namespace fw;
using namespace testing_support;

namespace {

// Fills a picture with one colour except its top-left pixel, which lets a test find where the
// picture's corner landed after drawing.
Ref<Picture> SolidPicture(int width, int height, QRgb color, QRgb corner)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    image.setPixel(0, 0, corner);
    return PictureOf(image);
}

class Canvases : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = OpenCanvasWindow();
        canvas = window->canvas();
        // The corner gets the same colour, so the whole backdrop is one colour and
        // countPixels(backdrop) starts at 20 × 10 = 200.
        canvas->setBackdrop(SolidPicture(20, 10, qRgb(10, 20, 30), qRgb(10, 20, 30)));
    }
    void TearDown() override { window->Close(); }

    // Scans every canvas pixel, kWidth by kHeight, and counts those equal to color.
    int countPixels(Color color) const
    {
        int count = 0;
        for (int y = 0; y < CanvasWindow::kHeight; ++y)
            for (int x = 0; x < CanvasWindow::kWidth; ++x)
                count += canvas->pixel(x, y) == color;
        return count;
    }

    Ref<CanvasWindow> window;
    Ref<Canvas> canvas;
    // Must match the qRgb(10, 20, 30) given to the backdrop in SetUp.
    const Color backdrop { 10, 20, 30 };
};

TEST_F(Canvases, DrawingOutsidePaintIsKept)
{
    Ref<Graphics> g = canvas->Graphics();
    g->setForeColor(RGB(255, 0, 0));
    // Row 15 lies below the 10-row backdrop, and so does the pixel at 5,25, so neither touches the
    // backdrop pixel checked at 3,3.
    g->DrawLine(0, 15, 39, 15);
    g->Pixel(5, 25, RGB(0, 255, 0));
    ProcessEvents();
    EXPECT_EQ(canvas->pixel(0, 15), RGB(255, 0, 0));
    EXPECT_EQ(canvas->pixel(39, 15), RGB(255, 0, 0));
    EXPECT_EQ(canvas->pixel(5, 25), RGB(0, 255, 0));
    EXPECT_EQ(canvas->pixel(3, 3), backdrop);
}

TEST_F(Canvases, ThePenColourStaysAcrossFetches)
{
    // The colour is set through one Graphics and read through another fetched later, so the pen is
    // expected to stay with the canvas rather than with one Graphics object.
    canvas->Graphics()->setForeColor(RGB(1, 2, 3));
    Ref<Graphics> later = canvas->Graphics();
    EXPECT_EQ(later->ForeColor(), RGB(1, 2, 3));
    // A 2 by 2 oval at 10,10 fills all four pixels of its box, hence the count of 4.
    later->FillOval(10, 10, 2, 2);
    EXPECT_EQ(countPixels(RGB(1, 2, 3)), 4);
}

TEST_F(Canvases, ARepaintShowsTheBackdropAloneAtOnce)
{
    canvas->Graphics()->FillOval(0, 0, 40, 30);
    // Checked without ProcessEvents: the picture must already be back to the backdrop when Refresh
    // returns.
    canvas->Refresh(true);
    EXPECT_EQ(countPixels(backdrop), 20 * 10);
    Color windowColour = window->effectiveBackColor();
    // The point 30,20 lies outside the 20 by 10 backdrop, where the window's effective back colour
    // shows.
    EXPECT_EQ(canvas->pixel(30, 20), windowColour) << "outside the backdrop: the window's colour";
}

TEST_F(Canvases, ANilBackdropShowsTheWindowColour)
{
    window->setHasBackColor(true);
    window->setBackColor(Color { 0xE6, 0xED, 0xD3 });
    // With no backdrop, all 40 × 30 = 1200 pixels take the window colour, and drawing a null
    // picture leaves them unchanged.
    canvas->setBackdrop(nullptr);
    EXPECT_EQ(countPixels(Color { 0xE6, 0xED, 0xD3 }), 40 * 30);
    canvas->Graphics()->DrawPicture(nullptr, 0, 0);
    EXPECT_EQ(countPixels(Color { 0xE6, 0xED, 0xD3 }), 40 * 30);
}

TEST_F(Canvases, OvalsSetWholePixelsInsideTheirBox)
{
    Ref<Graphics> g = canvas->Graphics();
    g->setForeColor(RGB(255, 255, 255));
    struct Case {
        int width, height, expected;
    };
    // A 5 by 5 box gives 21, its 25 pixels less the four corners, and a zero width gives none.
    // Each case starts from a Refresh, so the counts do not add up across cases.
    for (Case c : { Case { 1, 1, 1 }, Case { 2, 2, 4 }, Case { 3, 3, 9 }, Case { 5, 5, 21 }, Case { 0, 4, 0 } }) {
        canvas->Refresh(true);
        g->FillOval(4, 4, c.width, c.height);
        EXPECT_EQ(countPixels(RGB(255, 255, 255)), c.expected) << c.width << "x" << c.height;
    }
    canvas->Refresh(true);
    // Its left and top plus its size come to exactly 1,000,000,000, within int range, and the box
    // covers the whole canvas, so all 1200 pixels are set.
    g->FillOval(-1000000000, -1000000000, 2000000000, 2000000000);
    EXPECT_EQ(countPixels(RGB(255, 255, 255)), 40 * 30) << "a huge oval is clipped, not walked";
}

TEST_F(Canvases, LinesIncludeBothEndsAndClipFarCoordinates)
{
    Ref<Graphics> g = canvas->Graphics();
    g->setForeColor(RGB(0, 0, 0));
    // From 2,2 to 7,4, x takes six values (2 to 7) while y rises by 2, so the line sets six
    // pixels, both ends included.
    g->DrawLine(2, 2, 7, 4);
    EXPECT_EQ(canvas->pixel(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(canvas->pixel(7, 4), RGB(0, 0, 0));
    EXPECT_EQ(countPixels(RGB(0, 0, 0)), 6);
    canvas->Refresh(true);
    // This line runs from y 240 to y 96, wholly below the canvas, whose rows end at 29.
    g->DrawLine(0, 240, 197, 96);
    // -2147483647 - 1 writes INT_MIN without an out-of-range literal. The line spans the full int
    // range along row 5 and must still set 20,5.
    g->DrawLine(-2147483647 - 1, 5, 2147483647, 5);
    EXPECT_EQ(canvas->pixel(20, 5), RGB(0, 0, 0));
}

TEST_F(Canvases, TransparentPicturesSkipTheirWhitePixels)
{
    // A white picture with a 200,100,0 corner, drawn at 1,1 so that its corner lands at 1,1.
    Ref<Picture> frame = SolidPicture(4, 4, qRgb(255, 255, 255), qRgb(200, 100, 0));
    // With transparency 1 the white pixels are skipped and 2,2 keeps the backdrop; with 0 they are
    // drawn.
    frame->setTransparent(1);
    canvas->Graphics()->DrawPicture(frame, 1, 1);
    EXPECT_EQ(canvas->pixel(1, 1), RGB(200, 100, 0));
    EXPECT_EQ(canvas->pixel(2, 2), backdrop);
    frame->setTransparent(0);
    canvas->Graphics()->DrawPicture(frame, 1, 1);
    EXPECT_EQ(canvas->pixel(2, 2), RGB(255, 255, 255));
}

TEST_F(Canvases, PicturesAreDecodedByContent)
{
    EXPECT_TRUE(SolidPicture(3, 2, 0, 0));
    Ref<Picture> picture = SolidPicture(3, 2, 0, 0);
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    // Neither text that is not a picture nor an empty input yields a picture.
    EXPECT_FALSE(Picture::decode("not a picture"));
    EXPECT_FALSE(Picture::decode(""));
}

// Counts the paints of a widget: each present of a changed canvas paints its widget once.
class PaintCounter : public QObject {
public:
    // Installs itself as an event filter on the widget, so every event the widget gets passes
    // through eventFilter first.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count { 0 };

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returns false so the widget still handles each paint itself.
        return false;
    }
};

// What the widgets show, against the retained picture.
TEST_F(Canvases, TheScreenShowsLinesAndOvalsDrawnFromAThread)
{
    // The thread draws through the canvas's Graphics and calls RuntimeBackgroundTask between
    // drawing calls, while the main thread runs rounds until the thread ends.
    Ref<FunctionThread> thread = StartThread([this] {
        Ref<Graphics> g = canvas->Graphics();
        for (int i = 0; i < 12; ++i) {
            g->setForeColor(RGB(20 * i, 255 - 20 * i, 60 + 10 * i));
            g->DrawLine(i, 0, 39 - 2 * i, 29);
            RuntimeBackgroundTask();
            g->FillOval(3 * i, (7 * i) % 25, 5, 4);
            RuntimeBackgroundTask();
        }
    });
    ASSERT_TRUE(RunRoundsUntil([&] { return !thread->isRunning(); }));
    // Fewer than 200 backdrop pixels means the thread's drawing reached the picture before the
    // screen is compared.
    ASSERT_LT(countPixels(backdrop), 20 * 10) << "the thread drew over the backdrop";
    EXPECT_TRUE(WaitUntilScreenShowsPicture(*canvas)) << ScreenDifference(*canvas);
    EXPECT_EQ(ScreenDifferences(*canvas), "");
}

TEST_F(Canvases, TheScreenShowsARefreshAndANewBackdrop)
{
    // The paint handler draws an oval. The test then checks that the screen matches the picture
    // after direct drawing, after a Refresh and after a new backdrop.
    canvas->setPaintHandler([](Graphics& g) {
        g.setForeColor(RGB(200, 0, 0));
        g.FillOval(5, 5, 10, 10);
    });
    canvas->Graphics()->DrawLine(0, 29, 39, 0);
    ASSERT_TRUE(WaitUntilScreenShowsPicture(*canvas)) << ScreenDifference(*canvas);

    canvas->Refresh(true);
    EXPECT_TRUE(WaitUntilScreenShowsPicture(*canvas)) << ScreenDifference(*canvas);
    EXPECT_EQ(ScreenDifferences(*canvas), "");

    // A 40 by 30 backdrop covers the whole canvas, so every pixel changes and each change must
    // reach the screen.
    canvas->setBackdrop(SolidPicture(40, 30, qRgb(0, 90, 200), qRgb(255, 255, 0)));
    EXPECT_TRUE(WaitUntilScreenShowsPicture(*canvas)) << ScreenDifference(*canvas);
    EXPECT_EQ(ScreenDifferences(*canvas), "");
}

TEST(CanvasScreen, AWindowsFirstShowingPutsItsCanvasOnScreen)
{
    // Guarded so a class already registered in this process is not registered again.
    if (!IsClassRegistered(CanvasWindow::StaticClass()))
        RegisterClass(CanvasWindow::StaticClass());
    auto window = RuntimeCheckCast<CanvasWindow>(RuntimeNewObject(CanvasWindow::StaticClass()));
    // Hidden before Constructor, so the drawing below is made before the window is ever shown and
    // the check covers its first showing.
    window->setVisible(false);
    window->Constructor();
    Ref<Canvas> canvas = window->canvas();
    canvas->setBackdrop(SolidPicture(30, 20, qRgb(250, 120, 0), qRgb(0, 0, 255)));
    canvas->Graphics()->FillOval(0, 0, 40, 30);
    window->Show();
    EXPECT_TRUE(WaitUntilScreenShowsPicture(*canvas)) << ScreenDifference(*canvas);
    EXPECT_EQ(ScreenDifferences(*canvas), "");
    // There is no fixture here, so the test closes its own window.
    window->Close();
}

// Changed canvases go to the screen at most about sixty times a second, however fast the drawing.
TEST_F(Canvases, AStormOfDrawingIsPresentedAtMostSixtyTimesASecond)
{
    // Waits for the opening paints to settle before counting, so they are not taken for presents
    // of the drawing.
    ASSERT_TRUE(WaitUntilScreenShowsPicture(*canvas));
    PaintCounter paints(WidgetOf(*canvas));
    bool stop = false;
    int calls = 0;
    // Captures stop, calls and the fixture by reference; the thread keeps drawing until the main
    // thread sets stop.
    Ref<FunctionThread> thread = StartThread([&] {
        Ref<Graphics> g = canvas->Graphics();
        for (int i = 0; !stop; ++i, ++calls) {
            g->setForeColor(RGB(i % 256, 255 - i % 256, 0));
            g->DrawLine(i % 40, 0, 39 - i % 40, 29);
            RuntimeBackgroundTask();
        }
    });
    QElapsedTimer clock;
    clock.start();
    // Runs event rounds for half a second while the thread draws.
    while (clock.elapsed() < 500)
        RunRounds(1);
    stop = true;
    // Taken as soon as stop is set. For 500 ms, the paint bound below is 500 / 12 + 2 = 43.
    const qint64 elapsed = clock.elapsed();
    // Waits for the thread to end before the test returns, because its lambda refers to stop and
    // calls on this stack frame.
    ASSERT_TRUE(RunRoundsUntil([&] { return !thread->isRunning(); }));

    // Sixty a second is one present in 16.7 ms; a timer may fire a little early.
    EXPECT_LE(paints.count, elapsed / 12 + 2) << calls << " drawing calls in " << elapsed << " ms";
    EXPECT_GT(paints.count, 0) << "the drawing reached the screen while it went on";
    EXPECT_TRUE(WaitUntilScreenShowsPicture(*canvas)) << ScreenDifference(*canvas);
}

}
