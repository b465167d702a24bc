#include "loop/ReadableWatch.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <glib.h>

namespace fw {

struct ReadableWatch::Source {
    GSource base;
    ReadableWatch* watch;

    static gboolean dispatch(GSource* source, GSourceFunc, gpointer)
    {
        reinterpret_cast<Source*>(source)->watch->m_readable();
        return G_SOURCE_CONTINUE;
    }
};

namespace {

// Qt's event loop on the application's thread iterates GLib's default context.
bool LoopRunsOnGlibDefaultContext()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib") && QCoreApplication::instance()
        && QCoreApplication::instance()->thread() == QThread::currentThread();
}

}

ReadableWatch::ReadableWatch(int fd, std::function<void()> readable)
    : m_readable(std::move(readable))
{
    if (!LoopRunsOnGlibDefaultContext()) {
        m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { m_readable(); });
        return;
    }
    // No prepare or check of its own: GLib dispatches a source whose descriptor polled ready.
    static GSourceFuncs funcs { nullptr, nullptr, &Source::dispatch, nullptr, nullptr, nullptr };
    GSource* source = g_source_new(&funcs, sizeof(Source));
    m_source = reinterpret_cast<Source*>(source);
    m_source->watch = this;
    g_source_add_unix_fd(source, fd, G_IO_IN);
    // Ahead of Qt's sources, input included: a poll that finds input and this ready together
    // calls this first, and the input comes at the loop's next pass.
    g_source_set_priority(source, G_PRIORITY_HIGH);
    // As Qt's own sources: the call may run an event loop of its own, which must see the next
    // call too.
    g_source_set_can_recurse(source, TRUE);
    g_source_attach(source, g_main_context_default());
}

ReadableWatch::~ReadableWatch()
{
    if (m_source) {
        GSource* source = &m_source->base;
        g_source_destroy(source);
        g_source_unref(source);
    }
}

}
