/*
 * Holds the open windows, oldest first, and the implicit instance of each window class, both
 * compared by identity, and passes window-list changes and cancel presses to the installed
 * WindowEvents. It also lists the open windows for stacking.
 */
#include "gui/windows/WindowSystem.h"

#include "gui/windows/WindowEvents.h"
#include "gui/windows/WindowPrivate.h"
#include <fw/Window.h>

#include <algorithm>

namespace fw {

void WindowSystem::windowListChanged()
{
    // With no receiver installed, nothing is told.
    if (m_events)
        m_events->windowListChanged();
}

void WindowSystem::cancelPressed()
{
    if (m_events)
        m_events->cancelPressed();
}

Ref<Window> WindowSystem::implicitInstance(std::string_view className) const
{
    // Linear search; null when the class has none.
    for (const auto& [name, window] : m_implicitInstances) {
        if (name == className)
            return window;
    }
    return nullptr;
}

void WindowSystem::setImplicitInstance(const std::string& className, const Ref<Window>& window)
{
    // An existing entry keeps its place and gets the new window.
    auto existing = std::find_if(m_implicitInstances.begin(), m_implicitInstances.end(), [&](const auto& entry) { return entry.first == className; });
    if (existing != m_implicitInstances.end())
        existing->second = window;
    else
        m_implicitInstances.emplace_back(className, window);
}

void WindowSystem::remove(const Window& window)
{
    // Takes the window out of both lists, comparing by address.
    std::erase_if(m_implicitInstances, [&](const auto& entry) { return entry.second.get() == &window; });
    std::erase_if(m_openWindows, [&](const Ref<Window>& open) { return open.get() == &window; });
}

bool WindowSystem::isOpen(const Window& window) const
{
    return std::any_of(m_openWindows.begin(), m_openWindows.end(), [&](const Ref<Window>& open) { return open.get() == &window; });
}

std::vector<StackedWindow> WindowSystem::stackedWindows() const
{
    std::vector<StackedWindow> windows;
    for (const Ref<Window>& window : m_openWindows) {
        // Windows without a widget are left out.
        if (WindowWidget* widget = WidgetOf(*window))
            windows.push_back({ widget, window->isFloating(), window->d().hasBeenShown() });
    }
    return windows;
}

void WindowSystem::forgetAll()
{
    // Works on a copy, because forget erases from m_openWindows while the loop runs. The lists are
    // cleared afterwards, which also drops implicit instances of windows that are not open.
    std::vector<Ref<Window>> windows = m_openWindows;
    for (const Ref<Window>& window : windows)
        window->d().destroyWithoutEvents();
    m_implicitInstances.clear();
    m_openWindows.clear();
}

}
