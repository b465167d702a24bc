/*
 * Checks the program's main window, Window1, as it opens. The tests cover the 21 controls in their
 * listed order, classes, places and states; the starting values of its inputs; the labels that
 * stay hidden through a start and a stop; its fixed size and title; what its accessor returns
 * during its own Open handler; and whether its pop-up rows fit their width. Every test reaches the
 * window through Window1::Instance(). The MainWindow fixture closes the program's windows after
 * each test and expects none to remain open, so no test meets a window left over from another.
 */
#include "gui/application/ActingUser.h"
#include "main_window/Window1.h"

#include "gui/controls/RectControlPrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "gui/windows/WindowWidget.h"
#include "support/TestSupport.h"
#include <fw/Canvas.h>
#include <fw/CheckBox.h>
#include <fw/PopupMenu.h>
#include <fw/PushButton.h>
#include <fw/Slider.h>
#include <fw/StaticText.h>
#include <fw/TextField.h>
#include <fw/Window.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <string>
#include <vector>

using namespace fw;
using namespace testing_support;

namespace {

class MainWindow : public ::testing::Test {
protected:
    // Runs after each test, so a window that outlives CloseProgramWindows fails the test that
    // opened it rather than a later one.
    void TearDown() override
    {
        CloseProgramWindows();
        EXPECT_TRUE(OpenWindows().empty());
    }
};

// One expected control: its name, its class, its rectangle in the window's content coordinates,
// and its visible and enabled flags.
struct ControlCase {
    const char* name;
    // Held by reference so the tests compare the ClassInfo object's address, not its name.
    const ClassInfo& cls;
    int left, top, width, height;
    bool visible, enabled;
};

// The 21 controls in creation order, as a new main window has them once it is open.
std::vector<ControlCase> ControlTable()
{
    // Each StaticClass() result is bound once and shared by every row of that class, so the
    // address comparison in the first test has one object per class to match.
    const ClassInfo& canvas = Canvas::StaticClass();
    const ClassInfo& button = PushButton::StaticClass();
    const ClassInfo& label = StaticText::StaticClass();
    const ClassInfo& box = CheckBox::StaticClass();
    const ClassInfo& field = TextField::StaticClass();
    const ClassInfo& slider = Slider::StaticClass();
    const ClassInfo& popup = PopupMenu::StaticClass();
    return {
        { "Canvas1", canvas, 0, 0, 639, 501, true, true },
        { "PushButtonStart", button, 566, 14, 60, 20, true, true },
        { "PushButtonStopp", button, 566, 43, 60, 20, true, false },
        { "PushButton3", button, 566, 74, 60, 20, true, true },
        { "StaticText1", label, 13, 6, 279, 41, true, true },
        { "StaticText4", label, 4, 453, 120, 16, true, true },
        { "CheckBoxvh", box, 13, 54, 17, 18, true, true },
        { "StaticText3", label, 156, 453, 115, 16, true, true },
        { "StaticText5", label, 362, 477, 83, 16, true, true },
        { "StaticText7", label, 4, 129, 115, 16, false, true },
        { "StaticText8", label, 4, 149, 115, 16, false, true },
        { "EditFieldDia", field, 553, 435, 60, 22, true, true },
        { "StaticText9", label, 553, 400, 86, 29, true, true },
        { "StaticText10", label, 4, 110, 107, 16, false, true },
        { "StaticText11", label, 4, 91, 115, 16, false, true },
        { "SliderAngle", slider, 498, 475, 115, 20, true, true },
        { "StaticTextAngle", label, 451, 477, 42, 16, true, true },
        { "PopupMenuType", popup, 0, 473, 143, 12, true, true },
        { "PopupMenuOrigin", popup, 156, 473, 191, 15, true, true },
        { "StaticText2", label, 41, 53, 100, 20, true, true },
        { "StaticTextS", label, 4, 257, 100, 20, false, true },
    };
}

// The five labels that the table lists as invisible, in table order. The third test pairs them one
// for one with their expected texts.
const char* const kHiddenLabels[] = { "StaticText7", "StaticText8", "StaticText10", "StaticText11", "StaticTextS" };

TEST_F(MainWindow, EachControlHasItsClassPlaceAndStateAfterOpen)
{
    Ref<Window1> window = Window1::Instance();
    // Lets pending events run before widget geometry and visibility are read.
    ProcessEvents();
    // Every widget place below is measured from this content widget. A control whose widget sits
    // inside another control's widget is therefore still compared in window coordinates.
    QWidget* content = WidgetOf(*window)->content();

    std::vector<std::string> expectedOrder, createdOrder;
    for (const ControlCase& c : ControlTable())
        expectedOrder.push_back(c.name);
    // Compared as one whole list, so a missing, extra or reordered control fails here with both
    // orders printed.
    for (const Ref<Control>& control : window->d().controls())
        createdOrder.push_back(control->name());
    EXPECT_EQ(createdOrder, expectedOrder);

    for (const ControlCase& c : ControlTable()) {
        SCOPED_TRACE(c.name);
        Ref<RectControl> control = ControlNamed<RectControl>(window, c.name);
        // The streamed name shows which class the control really has when the addresses differ.
        EXPECT_EQ(&control->classInfo(), &c.cls) << control->classInfo().name();
        EXPECT_EQ(control->left(), c.left);
        EXPECT_EQ(control->top(), c.top);
        EXPECT_EQ(control->width(), c.width);
        EXPECT_EQ(control->height(), c.height);
        EXPECT_EQ(control->visible(), c.visible);
        EXPECT_EQ(control->enabled(), c.enabled);

        // On screen, in the window's coordinates, whatever control holds it.
        QWidget* widget = WidgetOf(*control);
        ASSERT_NE(widget, nullptr);
        // mapTo adds up the offsets of every parent between the widget and content, so nesting
        // does not change the expected place.
        EXPECT_EQ(widget->mapTo(content, QPoint(0, 0)), QPoint(c.left, c.top));
        EXPECT_EQ(widget->width(), c.width);
        // A pop-up may be taller than its row says. PopupMenuType, for example, is listed at 12 px
        // high, so only a lower bound is checked for this class.
        if (&c.cls == &PopupMenu::StaticClass())
            EXPECT_GE(widget->height(), c.height) << "a pop-up takes at least its natural height";
        else
            EXPECT_EQ(widget->height(), c.height);
        // isVisibleTo the window's widget looks at this widget's own hidden state and at its
        // ancestors up to the window, so the result does not depend on the window itself being on
        // screen.
        EXPECT_EQ(widget->isVisibleTo(WidgetOf(*window)), c.visible);
        EXPECT_EQ(widget->isEnabled(), c.enabled);
    }
}

TEST_F(MainWindow, TheInputsHoldTheirFirstValues)
{
    Ref<Window1> window = Window1::Instance();

    // Read from the controls' own accessors rather than from their widgets.
    EXPECT_EQ(ControlNamed<TextField>(window, "EditFieldDia")->Text(), "1");

    Ref<Slider> slider = ControlNamed<Slider>(window, "SliderAngle");
    // The slider's range is 140..150 and its starting value is expected at the bottom of that
    // range.
    EXPECT_EQ(slider->minimum(), 140);
    EXPECT_EQ(slider->maximum(), 150);
    EXPECT_EQ(slider->Value(), 140) << "its list sets Value before Maximum";
    EXPECT_EQ(slider->lineStep(), 1);
    EXPECT_EQ(slider->pageStep(), 10);
    // The label's text is checked on its own; nothing here derives it from the slider's value.
    EXPECT_EQ(ControlNamed<StaticText>(window, "StaticTextAngle")->Text(), "35");

    struct PopupCase {
        const char* name;
        std::vector<std::string> rows;
    };
    // Each pop-up's full row list, in order. The first row is also its starting selection and its
    // text.
    const PopupCase popups[] = {
        { "PopupMenuType", { "Dirty Snow Ball", "Carbon Condrite", "Stone", "Iron" } },
        { "PopupMenuOrigin",
            { "Oorts Cloud, 70 kms", "Kuiper Belt, 60 kms", "Asteroid Belt, 40 kms", "Near Earth Asteroid, 20 kms",
                "Earth Orbit, 7.6 kms", "Ballistic, 5 kms" } },
    };
    for (const PopupCase& c : popups) {
        SCOPED_TRACE(c.name);
        Ref<PopupMenu> menu = ControlNamed<PopupMenu>(window, c.name);
        EXPECT_EQ(menu->rows(), c.rows);
        // An index of 0 and a Text equal to rows.front() show that the first row is selected, not
        // only present.
        EXPECT_EQ(menu->ListIndex(), 0);
        EXPECT_EQ(menu->Text(), c.rows.front());
    }

    Ref<CheckBox> diagramSwitch = ControlNamed<CheckBox>(window, "CheckBoxvh");
    EXPECT_TRUE(diagramSwitch->Value());
    // The box's own caption is empty. The words beside it come from StaticText2, which the table
    // places at 41,53, just right of the box at 13,54 with width 17.
    EXPECT_EQ(diagramSwitch->caption(), "") << "its words are the label StaticText2";
    EXPECT_EQ(ControlNamed<StaticText>(window, "StaticText2")->Text(), "V/h Diagram");
    // The two lines stay joined by a carriage return in the control's Text.
    EXPECT_EQ(ControlNamed<StaticText>(window, "StaticText9")->Text(), "Diameter\rmax 100 m");
}

TEST_F(MainWindow, TheHiddenLabelsStayHiddenThroughARunAndItsStop)
{
    Ref<Window1> window = Window1::Instance();
    // Expected texts in the order of kHiddenLabels: StaticText7, StaticText8, StaticText10,
    // StaticText11, StaticTextS.
    const std::vector<std::string> hiddenTexts = { "m", "g", "roo", "Dia", "s" };
    std::vector<std::string> texts;
    for (const char* name : kHiddenLabels)
        texts.push_back(ControlNamed<StaticText>(window, name)->Text());
    EXPECT_EQ(texts, hiddenTexts);

    PushAsUser(*ControlNamed<PushButton>(window, "PushButtonStart"));
    // ASSERT rather than EXPECT, because the Kill call below dereferences DrawOrbits; the test
    // stops here when no run has started.
    ASSERT_TRUE(window->DrawOrbits);
    EXPECT_FALSE(ControlNamed<RectControl>(window, "EditFieldDia")->visible()) << "the run hides the inputs";
    PushAsUser(*ControlNamed<PushButton>(window, "PushButtonStopp"));
    // The flight itself is not under test: its thread never gets to run.
    window->DrawOrbits->Kill();
    EXPECT_TRUE(ControlNamed<RectControl>(window, "EditFieldDia")->visible()) << "the stop shows them again";

    // After the run and its stop, each label is checked both in the control's own flag and in its
    // widget, since either could show it on its own.
    for (const char* name : kHiddenLabels) {
        SCOPED_TRACE(name);
        Ref<RectControl> label = ControlNamed<RectControl>(window, name);
        EXPECT_FALSE(label->visible());
        EXPECT_FALSE(WidgetOf(*label)->isVisibleTo(WidgetOf(*window)));
    }
}

TEST_F(MainWindow, TheWindowIsAFixedVuredoOf639By500)
{
    Ref<Window1> window = Window1::Instance();
    ProcessEvents();
    // Comparing the two Refs checks that they point at one window, so a second Instance() call
    // does not open another while one is open.
    EXPECT_EQ(Window1::Instance(), window) << "a second reference finds the same window";
    EXPECT_EQ(window->title(), "Vuredo");
    EXPECT_EQ(WidgetOf(*window)->windowTitle().toStdString(), "Vuredo");
    // The size is checked on the content widget, where the controls are placed.
    EXPECT_EQ(WidgetOf(*window)->content()->size(), QSize(639, 500));
    EXPECT_FALSE(window->resizeable());
    // Equal minimum and maximum sizes pin the widget's size, which checks the fixed size beyond
    // the resizeable flag.
    EXPECT_EQ(WidgetOf(*window)->minimumSize(), WidgetOf(*window)->maximumSize()) << "the user cannot resize it";
    EXPECT_TRUE(WidgetOf(*window)->isVisible());
}

// Looks at the accessor from inside the Open handler of the real window class.
class OpeningMainWindow : public Window1 {
public:
    // Records what Instance() returns at the moment Open starts, then runs the real handler so the
    // window gets its controls as usual.
    void Event_Open() override
    {
        seenDuringOpen = Window1::Instance().get();
        Window1::Event_Open();
    }
    // Stays nullptr unless Event_Open runs.
    Window1* seenDuringOpen { nullptr };
};

TEST_F(MainWindow, AReferenceDuringOpenFindsTheWindowBeingOpened)
{
    // Records each window opening as a text line while the test runs; the expectation below reads
    // those lines.
    RecordingOnlooker onlooker;
    // Made directly rather than through Instance(), so the test can check that Instance() returns
    // this very object, both during its Open and afterwards.
    Ref<OpeningMainWindow> window(new OpeningMainWindow);
    // Constructor runs the Open handler, as seenDuringOpen being set right after this call shows.
    window->Constructor();
    EXPECT_EQ(window->seenDuringOpen, window.get());
    EXPECT_EQ(Window1::Instance().get(), window.get());
    // The real Open refers to the main window for its canvas; a second one would show up here.
    EXPECT_EQ(onlooker.lines, (std::vector<std::string> { "opened: Window1.Window1", "opened: Dialog1.Dialog1" }));
    // Counts only the open windows that cast to Window1, so the Dialog1 opened alongside is left
    // out and a duplicate main window would make the count 2.
    int mainWindows = 0;
    for (const Ref<Window>& open : OpenWindows())
        mainWindows += RuntimeCheckCast<Window1>(open) ? 1 : 0;
    EXPECT_EQ(mainWindows, 1);
    // The Stopp button starts disabled, as in the table, in a window opened through the subclass
    // too.
    EXPECT_FALSE(ControlNamed<PushButton>(window, "PushButtonStopp")->enabled());
}

// Every row of both pop-ups shows whole at their listed widths: the text fits the room that the
// style leaves beside the arrow and the frame.
TEST_F(MainWindow, PopupRowsFitTheirMenusWhole)
{
    Ref<Window1> window = Window1::Instance();
    // Both pop-ups are checked because their rows differ in length; PopupMenuOrigin has to fit
    // rows such as "Near Earth Asteroid, 20 kms" in its listed width of 191.
    for (const char* name : { "PopupMenuType", "PopupMenuOrigin" }) {
        Ref<PopupMenu> popup = ControlNamed<PopupMenu>(window, name);
        auto* combo = qobject_cast<QComboBox*>(WidgetOf(*popup));
        ASSERT_TRUE(combo) << name;
        // Builds a style option from the combo box's own state, font and palette, marked not
        // editable and carrying the box's frame setting and all sub-controls. subControlRect then
        // yields the edit-field rectangle, which is the room the label gets.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        const QRect textRoom = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // Asserted so an empty row list cannot pass the loop below without checking anything.
        ASSERT_FALSE(popup->rows().empty()) << name;
        for (const std::string& row : popup->rows()) {
            // The label is drawn one pixel in from either side of that room.
            EXPECT_LE(combo->fontMetrics().horizontalAdvance(QString::fromStdString(row)), textRoom.width() - 2)
                << name << ": \"" << row << "\" in " << textRoom.width() << " px of " << combo->width();
        }
    }
}

}
