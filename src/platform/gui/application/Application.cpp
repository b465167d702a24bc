/*
 * Class infos for MenuItem and Application, and the forwarding of menu handlers to the
 * application's private part. That part keeps handlers in registration order, so the first one for
 * an item name answers.
 */
#include <fw/Application.h>

#include "gui/application/ApplicationPrivate.h"

namespace fw {

const ClassInfo& MenuItem::StaticClass()
{
    static const ClassInfo info("MenuItem", &Object::StaticClass(), FactoryOf<MenuItem>());
    return info;
}

const ClassInfo& Application::StaticClass()
{
    static const ClassInfo info("Application", &Object::StaticClass(), FactoryOf<Application>());
    return info;
}

Application::Application()
    : m_d(std::make_unique<ApplicationPrivate>())
{
}

Application::~Application() = default;

void Application::AddMenuHandler(const std::string& itemName, std::function<bool()> handler)
{
    m_d->addMenuHandler(itemName, std::move(handler));
}

}
