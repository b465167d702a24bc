// The event loop's watch on a file descriptor: when it calls back, and before what.
#include "loop/ReadableWatch.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

using namespace fw;

namespace {

// A pipe whose reading end the watch looks at.
class Pipe {
public:
    Pipe() { EXPECT_EQ(pipe2(m_ends, O_NONBLOCK | O_CLOEXEC), 0); }
    ~Pipe()
    {
        ::close(m_ends[0]);
        ::close(m_ends[1]);
    }
    int readEnd() const { return m_ends[0]; }
    void write() { EXPECT_EQ(::write(m_ends[1], "x", 1), 1); }
    void drain()
    {
        char byte = 0;
        while (::read(m_ends[0], &byte, 1) == 1) {
        }
    }

private:
    int m_ends[2] { -1, -1 };
};

// Runs the loop's passes, without waiting, until nothing is left to handle.
void HandleWhatWaits()
{
    for (int pass = 0; pass < 100 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); ++pass) {
    }
}

TEST(ReadableWatches, ItCallsBackWhileThereIsSomethingToReadAndNotOnceGone)
{
    HandleWhatWaits();
    Pipe pipe;
    int calls = 0;
    std::optional<ReadableWatch> watch;
    watch.emplace(pipe.readEnd(), [&] { ++calls; });
    HandleWhatWaits();
    EXPECT_EQ(calls, 0);

    // Left unread, it calls again at every pass.
    pipe.write();
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    EXPECT_EQ(calls, 2);
    pipe.drain();
    HandleWhatWaits();
    EXPECT_EQ(calls, 2);

    pipe.write();
    watch.reset();
    HandleWhatWaits();
    EXPECT_EQ(calls, 2);
}

// Qt's plain dispatcher (QT_NO_GLIB) takes its sources in its own order; this build's runs of the
// loop's tests on it look at that the watch still calls back.
TEST(ReadableWatches, WhereTheLoopRunsOnGlibItCallsBackAheadOfEventsThatWait)
{
    HandleWhatWaits();
    const bool plainDispatcher = !qEnvironmentVariableIsEmpty("QT_NO_GLIB");
    Pipe pipe;
    std::vector<std::string> order;
    ReadableWatch watch(pipe.readEnd(), [&] {
        order.push_back("readable");
        pipe.drain();
    });
    EXPECT_EQ(watch.isAheadOfQt(), !plainDispatcher);

    QMetaObject::invokeMethod(
        qApp, [&] { order.push_back("posted"); }, Qt::QueuedConnection);
    pipe.write();
    HandleWhatWaits();
    ASSERT_EQ(order.size(), 2U);
    if (!plainDispatcher) {
        EXPECT_EQ(order.front(), "readable");
    }
}

}
