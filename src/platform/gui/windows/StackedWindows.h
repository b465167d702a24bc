#pragma once

#include <vector>

class QWidget;

namespace fw {

// An open window as the stacking sees it.
struct StackedWindow {
    QWidget* widget;
    // Frame 7: it stays above the main window and comes up without the keyboard.
    bool floating;
    // It has come on the screen since it was built.
    bool shown;
};

// The application's open windows, oldest first, from the one list that keeps them; the runtime
// hands it to the stacking, which sits below the windows.
class StackedWindows {
public:
    virtual ~StackedWindows() = default;
    virtual std::vector<StackedWindow> stackedWindows() const = 0;
};

}
