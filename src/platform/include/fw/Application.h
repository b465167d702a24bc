#pragma once

#include <fw/Object.h>

#include <functional>
#include <memory>
#include <string>

namespace fw {

class ApplicationPrivate;

// A menu item object; the program may keep a reference to one.
class MenuItem : public Object {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& classInfo() const override { return StaticClass(); }
};

// The application object: one per process, registered with the runtime at start-up.
class Application : public Object {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& classInfo() const override { return StaticClass(); }

    Application();
    ~Application() override;

    void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);

    // Application events; a class fills the hooks it handles.
    virtual void Event_Open() { }
    virtual void Event_Close() { }
    virtual void Event_EnableMenuItems() { }

    // The framework's side: the menu handlers (gui/application/ApplicationPrivate.h).
    ApplicationPrivate& d() const { return *m_d; }

private:
    std::unique_ptr<ApplicationPrivate> m_d;
};

}
