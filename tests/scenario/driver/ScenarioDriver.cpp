/*
 * Reads a scenario one line at a time, finds each command by name in a static table, splits its
 * arguments as the table's form says, and calls the member that acts as a user on the program's
 * windows and controls. Every check that fails inside a command throws a CommandError; run catches
 * it and prints one "error:" line that counts as a failure, and the scenario goes on. After each
 * command, pump drains Qt's posted events, including deferred deletions, reports an exception left
 * by the event loop as the process entry would, and prints "quit:" once the program is quitting.
 * From then on, every later command fails. As the onlooker set in the constructor, the driver also
 * prints a line for each window opened or closed, message, sound and reported exception.
 */
#include "scenario/driver/ScenarioDriver.h"
#include "gui/application/ActingUser.h"

#include "gui/application/ApplicationMenus.h"
#include "gui/controls/RectControlPrivate.h"
#include "gui/windows/WindowPrivate.h"
#include "gui/windows/WindowWidget.h"
#include "loop/EventLoop.h"
#include "loop/Scheduler.h"
#include "runtime/RuntimeEvents.h"
#include "support/UserActions.h"
#include <fw/Canvas.h>
#include <fw/CheckBox.h>
#include <fw/Clock.h>
#include <fw/PopupMenu.h>
#include <fw/PushButton.h>
#include <fw/Runtime.h>
#include <fw/Slider.h>
#include <fw/StaticText.h>
#include <fw/TextField.h>
#include <fw/Window.h>

#include <QApplication>
#include <QKeySequence>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <locale>
#include <sstream>
#include <vector>

#include <locale.h>
#include <stdlib.h>

namespace fw {

namespace {

using Arguments = ScenarioDriver::Arguments;

// Thrown by the checks in this file and caught only in run, which prints why as the error line; it
// does not derive from std::exception, so a catch of std::exception does not take it.
struct CommandError {
    std::string why;
};

// Writes each carriage return and line feed as a backslash and a letter, so text of several lines
// prints as one output line: "a\nb" comes out as a, backslash, n, b.
std::string OneLine(const std::string& text)
{
    std::string line;
    for (char c : text) {
        if (c == '\r')
            line += "\\r";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

// An empty or all-blank line gives no words, and run skips such a line before execute can read
// words.front().
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream stream(line);
    // Blanks as the C locale has them, whatever the global C++ locale is.
    stream.imbue(std::locale::classic());
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// Splits "command window control rest", where rest is everything after the one space that
// follows control, taken as it stands.
std::optional<Arguments> SplitWithText(const std::string& line)
{
    // For "set Main Name  two words" this gives window "Main", control "Name" and rest " two
    // words": only the one blank after the control is dropped. "set Main" has no second blank and
    // gives nullopt, and "set  Main Name" gives an empty window and is refused.
    std::size_t first = line.find(' ');
    if (first == std::string::npos)
        return std::nullopt;
    std::size_t second = line.find(' ', first + 1);
    if (second == std::string::npos)
        return std::nullopt;
    std::string window = line.substr(first + 1, second - first - 1);
    std::size_t third = line.find(' ', second + 1);
    // With no blank after the control, the control runs to the end of the line and rest is empty.
    std::string control = line.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    std::string rest = third == std::string::npos ? std::string() : line.substr(third + 1);
    if (window.empty() || control.empty())
        return std::nullopt;
    return Arguments { window, control, rest };
}

// A command's arguments, read from its line as its form says; a line of another form is an error.
Arguments TakeArguments(const ScenarioDriver::Command& command, const std::string& line, const std::vector<std::string>& words)
{
    const std::string name(command.name);
    // This form ignores arity; the split alone decides whether the line fits.
    if (command.form == ScenarioDriver::ArgumentForm::WindowControlText) {
        if (std::optional<Arguments> arguments = SplitWithText(line))
            return *arguments;
        throw CommandError { "\"" + name + "\" takes a window, a control and a text" };
    }
    // The name counts as a word, so "click Main OK" has 3 words for arity 2; a surplus word is an
    // error, not ignored.
    if (words.size() != std::size_t(command.arity) + 1)
        throw CommandError { "\"" + name + "\" takes " + std::to_string(command.arity) + " arguments" };
    return Arguments(words.begin() + 1, words.end());
}

// Capitalised, as get prints booleans.
const char* Boolean(bool value) { return value ? "True" : "False"; }

Ref<Window> FindWindow(const std::string& name)
{
    // The window is found by its name through OpenWindowNamed; an empty result means no open
    // window has that name.
    if (Ref<Window> window = user_actions::OpenWindowNamed(name))
        return window;
    throw CommandError { name + " is not open" };
}

Ref<Control> FindControl(const std::string& windowName, const std::string& controlName)
{
    Ref<Window> window = FindWindow(windowName);
    Ref<Control> control = window->controlByName(controlName);
    if (!control)
        throw CommandError { windowName + " has no control " + controlName };
    return control;
}

// The control as the kind a command needs, which kindName names to the user.
template<typename T>
Ref<T> FindControlOf(const std::string& windowName, const std::string& controlName, const char* kindName)
{
    // An empty result from RuntimeCheckCast is taken to mean the control is of another kind than
    // T.
    auto control = RuntimeCheckCast<T>(FindControl(windowName, controlName));
    if (!control)
        throw CommandError { controlName + " is no " + kindName };
    return control;
}

// While a box is up it takes the input of every other window.
void RequireNoBox()
{
    // execute calls this only for commands whose table row says Refused, after their arguments are
    // read.
    if (ShowingMessageBox())
        throw CommandError { "a message box is up" };
}

void RequireUsable(const RectControl& control, const std::string& name)
{
    // The reason reads as the end of a sentence, as in "<name> is <why>".
    if (std::optional<std::string> why = user_actions::WhyUnreachable(control))
        throw CommandError { name + " is " + *why };
}

}

ScenarioDriver::ScenarioDriver(std::ostream& output, ValuePrinter printValue)
    : m_output(output)
    , m_valuePrinter(std::move(printValue))
{
    // The driver receives the window, message, sound and exception notifications overridden below;
    // the destructor sets the onlooker back to null.
    SetOnlooker(this);
    // Every round is the driver's, so that "run" lasts exactly its virtual milliseconds.
    Scheduler::instance().setDrivenFromOutside(true);
}

ScenarioDriver::~ScenarioDriver()
{
    SetOnlooker(nullptr);
}

std::string ScenarioDriver::formatDouble(double value)
{
    // NaN is checked first, so a negative NaN also prints as "nan".
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // As printf's %.17g writes in the C locale; snprintf would take the decimal comma of a
    // locale such as de_DE, which Qt sets for the C library from the environment.
    char buffer[32];
    // Precision 17 with the general format gives the digits of %.17g, e.g. 0.03 becomes
    // 0.029999999999999999; 32 bytes hold 17 digits with sign, point and exponent.
    std::to_chars_result written = std::to_chars(buffer, std::end(buffer), value, std::chars_format::general, 17);
    return std::string(buffer, written.ptr);
}

std::optional<double> ScenarioDriver::parseNumber(const std::string& text)
{
    // strtod in the C locale, whatever locale Qt has set for the C library: the same numbers as
    // ever, with a point and not a comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char* end = nullptr;
    double number = strtod_l(text.c_str(), &end, cLocale);
    // Empty text is refused apart, since strtod leaves end at its terminator and it would pass.
    // "5ms" stops end at 'm' and is refused; "1e400" overflows to infinity and "inf" and "nan"
    // parse but are not finite, so all are refused; "0x10" reads as 16.
    if (text.empty() || *end != '\0' || !std::isfinite(number))
        return std::nullopt;
    return number;
}

void ScenarioDriver::print(const std::string& line)
{
    m_output << line << '\n';
    // Flushed at once so each line is out before the next command runs.
    m_output.flush();
}

void ScenarioDriver::fail(const std::string& why)
{
    // The count that failures() returns.
    ++m_failures;
    print("error: " + OneLine(why));
}

void ScenarioDriver::windowOpened(Window& window) { print("opened: " + user_actions::ShortName(window)); }
void ScenarioDriver::windowClosed(Window& window) { print("closed: " + user_actions::ShortName(window)); }
void ScenarioDriver::messageShown(const std::string& text) { print("message: " + OneLine(text)); }
void ScenarioDriver::soundPlayed(const std::string& name) { print("sound: " + name); }
void ScenarioDriver::exceptionReported(const std::string& className, const std::string& message)
{
    print("exception: " + className + ": " + OneLine(message));
}

void ScenarioDriver::start(void (*startup)())
{
    // When start-up throws, there is no pump: the shutdown has already printed the quit line.
    try {
        RunFrameworkInitialization(startup);
    } catch (...) {
        shutDownAfterException(std::current_exception());
        return;
    }
    // One pump runs the events start-up posted, and the program quits here if nothing is left.
    pump();
}

void ScenarioDriver::shutDownAfterException(std::exception_ptr exception)
{
    // The process entry's handling: report, show, and shut down. The driver is the user who
    // dismisses the box.
    QTimer::singleShot(0, [] { DismissMessageBox(); });
    UnhandledException(exception);
    // From here run fails every command with "the program has ended"; a test expects "quit: 1"
    // after the report.
    m_ended = true;
    print("quit: " + std::to_string(QuitCode()));
}

void ScenarioDriver::pump()
{
    QCoreApplication::processEvents();
    // The event loop deletes what was given to deleteLater once control is back with it;
    // processEvents from outside any loop leaves those events pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once ended, nothing more is checked, so the quit line is printed only once.
    if (m_ended)
        return;
    if (std::exception_ptr exception = EventLoop::instance().takeException()) {
        shutDownAfterException(exception);
        return;
    }
    // The program's event loop ends once the last window has closed and no thread is alive.
    if (!IsQuitting() && NothingIsLeft())
        Quit(0);
    if (IsQuitting()) {
        m_ended = true;
        print("quit: " + std::to_string(QuitCode()));
    }
}

bool ScenarioDriver::runFor(double milliseconds, const std::function<bool()>& until)
{
    // The end is on the virtual clock, in microseconds: "run 250" at 1000000 gives 1250000.
    const double end = Microseconds() + milliseconds * 1000.0;
    while (!m_ended) {
        // The condition is tested before the time, so a condition that already holds returns true
        // without running a round.
        if (until && until())
            return true;
        if (Microseconds() >= end)
            break;
        Scheduler::instance().runRound();
        pump();
    }
    // Without a condition this is always false; otherwise it is true only if the condition holds
    // at the end while the program still runs.
    return until && !m_ended && until();
}

void ScenarioDriver::run(std::istream& input)
{
    for (std::string line; std::getline(input, line);) {
        // Accepts input with CRLF line ends.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Blank lines are skipped first, so front() never meets an empty line; only a '#' in the
        // first column makes a comment, and "  # x" runs as a command named "#".
        if (Words(line).empty() || line.front() == '#')
            continue;
        // Counted before the ended check, so commands after the quit count, and each one fails.
        ++m_commands;
        if (m_ended) {
            fail("the program has ended");
            continue;
        }
        try {
            execute(line);
        } catch (const CommandError& error) {
            fail(error.why);
        }
        // Pumps after failed commands too, so events they caused still run.
        pump();
    }
    if (!m_ended) {
        // At the end of input the program quits with 0, but no quit line is printed for it.
        Quit(0);
        m_ended = true;
    }
    print("summary: " + std::to_string(m_commands) + " commands, " + std::to_string(m_failures) + " failed");
}

std::span<const ScenarioDriver::Command> ScenarioDriver::commandTable()
{
    using enum ArgumentForm;
    using enum WhileBoxIsUp;
    // execute takes the first row with a name, so a repeated name would leave its later row
    // unreachable; a test compares names and arities with the documented table.
    static constexpr Command table[] = {
        { "set", 3, WindowControlText, Refused, &ScenarioDriver::setText },
        { "select", 3, WindowControlText, Refused, &ScenarioDriver::selectRow },
        { "slide", 3, Words, Refused, &ScenarioDriver::slide },
        { "click", 2, Words, Refused, &ScenarioDriver::click },
        { "menu", 1, Words, Refused, &ScenarioDriver::chooseMenuItem },
        { "close", 1, Words, Refused, &ScenarioDriver::closeWindow },
        { "press", 3, Words, Refused, &ScenarioDriver::pressMouse },
        { "key", 2, Words, Allowed, &ScenarioDriver::pressKey },
        { "run", 1, Words, Allowed, &ScenarioDriver::runMilliseconds },
        { "run-until", 2, Words, Allowed, &ScenarioDriver::runUntil },
        { "dismiss", 0, Words, Allowed, &ScenarioDriver::dismissMessageBox },
        { "print", 1, Words, Allowed, &ScenarioDriver::printValue },
        { "get", 3, Words, Allowed, &ScenarioDriver::getProperty },
        { "snapshot", 3, Words, Allowed, &ScenarioDriver::snapshotCanvas },
    };
    return table;
}

void ScenarioDriver::execute(const std::string& line)
{
    const std::vector<std::string> words = Words(line);
    std::span<const Command> commands = commandTable();
    // words is not empty, since run has skipped blank lines.
    auto command = std::ranges::find(commands, std::string_view(words.front()), &Command::name);
    if (command == commands.end())
        throw CommandError { "there is no command \"" + words.front() + "\"" };
    // Arguments are checked before the box, so a line of the wrong form reports its form even
    // while a box is up.
    const Arguments arguments = TakeArguments(*command, line, words);
    if (command->whileBoxIsUp == WhileBoxIsUp::Refused)
        RequireNoBox();
    (this->*command->carryOut)(arguments);
}

void ScenarioDriver::setText(const Arguments& arguments)
{
    const std::string& controlName = arguments[1];
    // The kind is checked before reachability, so a wrong control reports its kind first.
    auto field = FindControlOf<TextField>(arguments[0], controlName, "text field");
    RequireUsable(*field, controlName);
    // The text may be empty or hold blanks, as WindowControlText reads it.
    user_actions::TypeInto(*field, arguments[2]);
}

void ScenarioDriver::selectRow(const Arguments& arguments)
{
    const std::string& controlName = arguments[1];
    const std::string& row = arguments[2];
    auto menu = FindControlOf<PopupMenu>(arguments[0], controlName, "pop-up menu");
    RequireUsable(*menu, controlName);
    if (!user_actions::ChooseRow(*menu, row))
        throw CommandError { controlName + " has no row \"" + row + "\"" };
}

void ScenarioDriver::slide(const Arguments& arguments)
{
    const std::string& controlName = arguments[1];
    auto slider = FindControlOf<Slider>(arguments[0], controlName, "slider");
    // The number is checked before reachability, so an ill-formed value on a disabled slider
    // reports the number.
    std::optional<double> value = parseNumber(arguments[2]);
    // "12.0" passes as 12 and "12.5" is refused.
    if (!value || *value != std::floor(*value))
        throw CommandError { "\"" + arguments[2] + "\" is no whole number" };
    RequireUsable(*slider, controlName);
    // Clamped before the cast: "500" on a slider from 0 to 100 slides to 100, and the cast always
    // gets a value within the slider's range.
    user_actions::SlideTo(*slider, std::int32_t(std::clamp(*value, double(slider->minimum()), double(slider->maximum()))));
}

void ScenarioDriver::click(const Arguments& arguments)
{
    const std::string& controlName = arguments[1];
    Ref<Control> control = FindControl(arguments[0], controlName);
    // Push buttons are pushed and check boxes clicked; every other kind is an error.
    if (auto button = RuntimeCheckCast<PushButton>(control)) {
        RequireUsable(*button, controlName);
        PushAsUser(*button);
    } else if (auto box = RuntimeCheckCast<CheckBox>(control)) {
        RequireUsable(*box, controlName);
        ClickAsUser(*box);
    } else {
        throw CommandError { controlName + " is no button or check box" };
    }
}

void ScenarioDriver::chooseMenuItem(const Arguments& arguments)
{
    const std::string& item = arguments[0];
    Ref<Window> owner;
    // owner is overwritten each time, so the last window in OpenWindows() that has menu handlers
    // takes the item.
    for (const Ref<Window>& window : OpenWindows()) {
        if (window->d().hasMenuHandlers())
            owner = window;
    }
    if (!owner)
        throw CommandError { "no window with a menu bar is open" };
    // Only these two items are accepted; any other name fails before any menu is touched.
    if (item != kQuitMenuItem && item != kAboutMenuItem)
        throw CommandError { "there is no menu item " + item };
    if (!user_actions::ChooseMenuItemAsUser(*owner, item))
        throw CommandError { "there is no menu item " + item };
}

void ScenarioDriver::closeWindow(const Arguments& arguments)
{
    Ref<Window> window = FindWindow(arguments[0]);
    if (!window->closeButton())
        throw CommandError { arguments[0] + " has no close button" };
    // Closes the window's widget directly, once the window is known to have a close button.
    WidgetOf(*window)->close();
}

void ScenarioDriver::pressMouse(const Arguments& arguments)
{
    const std::string& windowName = arguments[0];
    Ref<Window> window = FindWindow(windowName);
    std::optional<double> x = parseNumber(arguments[1]);
    std::optional<double> y = parseNumber(arguments[2]);
    if (!x || !y)
        throw CommandError { "a press takes whole-number coordinates" };
    QWidget* content = WidgetOf(*window)->content();
    // The fraction is cut off; the bounds are checked before the point becomes whole numbers,
    // which a coordinate far beyond int's range could not.
    const double column = std::trunc(*x);
    const double row = std::trunc(*y);
    // The bounds are those of the window's content widget, not the whole window.
    if (column < 0 || row < 0 || column >= content->width() || row >= content->height())
        throw CommandError { "the point lies outside " + windowName };
    user_actions::PressAt(*window, QPoint(int(column), int(row)));
}

void ScenarioDriver::pressKey(const Arguments& arguments)
{
    Ref<Window> window = FindWindow(arguments[0]);
    std::string name = arguments[1];
    // Only the first "Period" is replaced, e.g. "Ctrl+Period" becomes "Ctrl+." for
    // QKeySequence::fromString.
    if (auto at = name.find("Period"); at != std::string::npos)
        name.replace(at, 6, ".");
    QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(name));
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
        throw CommandError { "there is no key " + arguments[1] };
    // Only the first key of the sequence is typed.
    user_actions::TypeKey(*window, sequence[0]);
}

void ScenarioDriver::runMilliseconds(const Arguments& arguments)
{
    std::optional<double> milliseconds = parseNumber(arguments[0]);
    if (!milliseconds || *milliseconds < 0)
        throw CommandError { "\"run\" takes a number of milliseconds" };
    // "run 0" runs no round: the clock already meets the end.
    runFor(*milliseconds, {});
}

void ScenarioDriver::runUntil(const Arguments& arguments)
{
    std::optional<double> milliseconds = parseNumber(arguments[1]);
    if (!milliseconds || *milliseconds < 0)
        throw CommandError { "\"run-until\" takes a number of milliseconds" };
    std::function<bool()> until;
    if (arguments[0] == "message")
        until = [] { return ShowingMessageBox() != nullptr; };
    else if (arguments[0] == "idle")
        until = [] { return Scheduler::instance().threads().count() == 0; };
    else
        throw CommandError { "run-until waits for \"message\" or \"idle\"" };
    // A timeout is printed but is not a failure; a run that the program's end cut short prints
    // nothing.
    if (!runFor(*milliseconds, until) && !m_ended)
        print("timeout");
}

void ScenarioDriver::dismissMessageBox(const Arguments&)
{
    if (!user_actions::ClickOkOnMessageBox())
        throw CommandError { "no message box is up" };
}

void ScenarioDriver::printValue(const Arguments& arguments)
{
    const std::string& name = arguments[0];
    // A driver made without a printer function answers every name with no value.
    std::optional<std::string> value = m_valuePrinter ? m_valuePrinter(name) : std::nullopt;
    if (!value)
        throw CommandError { "there is no value " + name };
    print("value: " + *value);
}

void ScenarioDriver::getProperty(const Arguments& arguments)
{
    const std::string& controlName = arguments[1];
    const std::string& property = arguments[2];
    Ref<Control> control = FindControl(arguments[0], controlName);
    auto rect = RuntimeCheckCast<RectControl>(control);
    std::optional<std::string> value;
    // Enabled and Visible need a RectControl; every other pair of property and kind leaves value
    // empty and ends in the error below.
    if (property == "Enabled" && rect)
        value = Boolean(rect->enabled());
    else if (property == "Visible" && rect)
        value = Boolean(rect->visible());
    else if (property == "Text") {
        if (auto field = RuntimeCheckCast<TextField>(control))
            value = field->Text();
        else if (auto label = RuntimeCheckCast<StaticText>(control))
            value = label->Text();
        else if (auto menu = RuntimeCheckCast<PopupMenu>(control))
            value = menu->Text();
    } else if (property == "Value") {
        if (auto box = RuntimeCheckCast<CheckBox>(control))
            value = Boolean(box->Value());
        else if (auto slider = RuntimeCheckCast<Slider>(control))
            value = std::to_string(slider->Value());
    } else if (property == "ListIndex") {
        if (auto menu = RuntimeCheckCast<PopupMenu>(control))
            value = std::to_string(menu->ListIndex());
    } else if (property == "Caption") {
        if (auto button = RuntimeCheckCast<PushButton>(control))
            value = button->caption();
        else if (auto box = RuntimeCheckCast<CheckBox>(control))
            value = box->caption();
    }
    if (!value)
        throw CommandError { controlName + " has no property " + property + " to get" };
    // OneLine keeps text of several lines on one value line.
    print("value: " + OneLine(*value));
}

void ScenarioDriver::snapshotCanvas(const Arguments& arguments)
{
    const std::string& controlName = arguments[1];
    const std::string& file = arguments[2];
    auto canvas = FindControlOf<Canvas>(arguments[0], controlName, "canvas");
    // No reachability check here, so a hidden or disabled canvas can still be saved.
    if (!SaveCanvasPicture(*canvas, file))
        throw CommandError { "could not write " + file };
}

}
