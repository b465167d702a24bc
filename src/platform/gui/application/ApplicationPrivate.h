#pragma once

#include "gui/application/MenuHandlers.h"

#include <functional>
#include <string>
#include <utility>

namespace fw {

// The application object's menu handlers, which only the framework runs. Its application owns it.
class ApplicationPrivate final {
public:
    void addMenuHandler(const std::string& itemName, std::function<bool()> handler) { m_menuHandlers.add(itemName, std::move(handler)); }
    // Runs the application's handler for the item; false when it has none or the handler returned false.
    bool invokeMenuHandler(const std::string& itemName) const { return m_menuHandlers.invoke(itemName); }

private:
    MenuHandlers m_menuHandlers;
};

}
