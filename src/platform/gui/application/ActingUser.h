#pragma once

#include <string>

class QMessageBox;

namespace fw {

class Canvas;
class CheckBox;
class PushButton;

// What an onlooker that acts as the user does to the framework's controls and message boxes, as
// Qt's QTest does to widgets: for the tests, the benchmark and the scenario driver, never the
// program, which has the user for it.

// A user's click on the button: raises Action when the button is enabled and on the screen.
void PushAsUser(PushButton& button);
// A user's click on the box: toggles it and raises Action when it is enabled and on the screen.
void ClickAsUser(CheckBox& box);

// Writes the canvas's retained picture, pixel for pixel, as a PNG file; false when the canvas is
// not on the screen or the file cannot be written.
bool SaveCanvasPicture(const Canvas& canvas, const std::string& path);

// Whether a message box is up, the newest one, its text (empty when none is up).
bool IsMessageBoxShowing();
QMessageBox* ShowingMessageBox();
std::string ShowingMessageText();
// OK pressed on the newest box; false when none is up.
bool DismissMessageBox();

}
