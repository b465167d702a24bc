#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace fw {

// Calls back from the event loop whenever a file descriptor has something to read, until that is
// read. Where Qt's event loop runs on GLib, as it does by default, the descriptor is a GLib source
// of its own that the loop looks at before all of Qt's, so that the call comes straight after the
// poll: a socket notifier goes through Qt's event delivery first, some microseconds on every call.
// Elsewhere it is a socket notifier. The descriptor stays open while the watch lasts, and the
// callback, which may run the event loop, does not destroy the watch.
class ReadableWatch {
public:
    ReadableWatch(int fd, std::function<void()> readable);
    ~ReadableWatch();
    ReadableWatch(const ReadableWatch&) = delete;
    ReadableWatch& operator=(const ReadableWatch&) = delete;

    // Whether the call comes ahead of Qt's own sources.
    bool isAheadOfQt() const { return m_source != nullptr; }

private:
    struct Source;

    std::function<void()> m_readable;
    Source* m_source { nullptr };
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}
