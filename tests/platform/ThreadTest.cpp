/*
 * Checks the runtime's cooperative threads. Code started with StartThread runs only when the main
 * code or another thread yields through RuntimeBackgroundTask, and switches happen nowhere else.
 * The tests drive rounds from the main code with RunRounds or RunRoundsUntil and watch locals that
 * the lambdas capture by reference. A message box, an exception or a stack overflow is recorded by
 * a RecordingOnlooker and holds or ends only the thread it came from.
 */
#include "gui/application/ActingUser.h"
#include "loop/Scheduler.h"
#include "support/TestSupport.h"
#include <fw/Exceptions.h>
#include <fw/MessageBox.h>
#include <fw/Runtime.h>

#include <gtest/gtest.h>

using namespace fw;
using namespace testing_support;

namespace {

TEST(Threads, InterleaveOnlyAtYields)
{
    std::vector<std::string> log;
    auto a = StartThread([&] {
        log.push_back("a1");
        log.push_back("a2");
        RuntimeBackgroundTask();
        log.push_back("a3");
    });
    auto b = StartThread([&] {
        log.push_back("b1");
        RuntimeBackgroundTask();
        log.push_back("b2");
        RuntimeBackgroundTask();
        log.push_back("b3");
    });
    EXPECT_TRUE(log.empty()) << "Run does not switch to the new thread";
    RuntimeBackgroundTask();
    log.push_back("main");
    RuntimeBackgroundTask();
    log.push_back("main");
    RuntimeBackgroundTask();
    // Each yield of the main code here gives each started thread one turn, in start order. At the
    // first yield, a runs to its yield (a1, a2), then b to its yield (b1), then main resumes. The
    // second yield finishes a (a3) and takes b to b2. The third finishes b.
    EXPECT_EQ(log, (std::vector<std::string> { "a1", "a2", "b1", "main", "a3", "b2", "main", "b3" }));
    EXPECT_EQ(a->state(), Thread::State::Finished);
    EXPECT_EQ(b->state(), Thread::State::Finished);
}

TEST(Threads, AThreadWaitingInAMessageBoxLetsTheOthersRun)
{
    RecordingOnlooker onlooker;
    bool dismissedSeen = false;
    int otherPasses = 0;
    auto waiting = StartThread([&] {
        MsgBox("Hello");
        dismissedSeen = true;
    });
    auto other = StartThread([&] {
        while (!dismissedSeen) {
            ++otherPasses;
            RuntimeBackgroundTask();
        }
    });
    RunRounds(5);
    EXPECT_TRUE(IsMessageBoxShowing());
    EXPECT_EQ(ShowingMessageText(), "Hello");
    // The thread in MsgBox stays there across the rounds, while the other yields once a round, so
    // five rounds give it at least five passes.
    EXPECT_GE(otherPasses, 5);
    EXPECT_FALSE(dismissedSeen);
    EXPECT_TRUE(DismissMessageBox());
    EXPECT_TRUE(RunRoundsUntil([&] { return other->state() == Thread::State::Finished && waiting->state() == Thread::State::Finished; }, 10));
    EXPECT_EQ(onlooker.lines, (std::vector<std::string> { "message: Hello" }));
}

TEST(Threads, AThreadObjectLivesWhileItsRunLasts)
{
    bool finished = false;
    Thread* raw = nullptr;
    {
        auto thread = StartThread([&] {
            RuntimeBackgroundTask();
            finished = true;
        });
        raw = thread.get();
    }
    // The Ref that StartThread returned went with its scope, so the one count left is the one held
    // for the run.
    EXPECT_EQ(raw->refCount(), 1) << "only the run holds it";
    RunRounds(3);
    EXPECT_TRUE(finished);
    EXPECT_EQ(Scheduler::instance().threads().count(), 0u);
}

// Nests until the stack gives out; the bound only keeps the compiler from calling it endless.
void Recurse(int depth, int& deepest)
{
    // volatile keeps the 2 KB array from being optimized away, and with it each level's use of the
    // stack.
    volatile char frame[2048];
    frame[0] = char(depth);
    deepest = depth;
    RuntimeBackgroundTask();
    if (depth < 1000000)
        Recurse(depth + 1, deepest);
    (void)frame[0];
}

TEST(Threads, DeepNestingRaisesStackOverflowAndTheProgramGoesOn)
{
    RecordingOnlooker onlooker;
    int deepest = 0;
    auto thread = StartThread([&] { Recurse(0, deepest); });
    EXPECT_TRUE(RunRoundsUntil([] { return IsMessageBoxShowing(); }, 20000));
    ASSERT_FALSE(onlooker.lines.empty());
    EXPECT_EQ(onlooker.lines.front().rfind("exception: StackOverflowException", 0), 0u) << onlooker.lines.front();
    // With 2 KB frames, more than a thousand levels ran before the overflow was raised in the
    // thread.
    EXPECT_GT(deepest, 1000);
    DismissMessageBox();
    EXPECT_TRUE(RunRoundsUntil([&] { return thread->state() == Thread::State::Finished; }, 10));

    bool ranAfterwards = false;
    // A thread started after the overflow still runs, so the scheduler kept working.
    StartThread([&] { ranAfterwards = true; });
    RunRounds(1);
    EXPECT_TRUE(ranAfterwards);
}

TEST(Threads, AnExceptionEndsItsThreadOnly)
{
    RecordingOnlooker onlooker;
    int otherPasses = 0;
    auto failing = StartThread([] {
        RuntimeBackgroundTask();
        throw NilObjectException("Canvas1");
    });
    auto other = StartThread([&] {
        for (int i = 0; i < 5; ++i) {
            ++otherPasses;
            RuntimeBackgroundTask();
        }
    });
    EXPECT_TRUE(RunRoundsUntil([] { return IsMessageBoxShowing(); }, 10));
    EXPECT_EQ(onlooker.lines.front(), "exception: NilObjectException: Canvas1 is nil");
    DismissMessageBox();
    EXPECT_TRUE(RunRoundsUntil([&] { return failing->state() == Thread::State::Finished && other->state() == Thread::State::Finished; }, 20));
    EXPECT_EQ(otherPasses, 5);
}

TEST(Threads, KillAbandonsTheRun)
{
    int passes = 0;
    auto thread = StartThread([&] {
        while (true) {
            ++passes;
            RuntimeBackgroundTask();
        }
    });
    RunRounds(3);
    thread->Kill();
    // Any pass taken after Kill would raise the count above this snapshot.
    int seen = passes;
    RunRounds(3);
    EXPECT_EQ(passes, seen);
    EXPECT_EQ(thread->state(), Thread::State::Finished);
}

}
