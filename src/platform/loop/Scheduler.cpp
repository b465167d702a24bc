#include "loop/Scheduler.h"

#include "core/ClockSource.h"
#include "core/ClockState.h"
#include "loop/FrameSource.h"
#include "loop/FrameTiming.h"
#include "loop/Pacing.h"
#include "loop/WakeTimer.h"
#include <fw/Clock.h>

#include <QCoreApplication>
#include <QTimer>

namespace fw {

Scheduler::Scheduler()
    : m_threads([this] { updateTimer(); })
    , m_timer(std::make_unique<QTimer>())
    , m_wakeTimer(std::make_unique<WakeTimer>([this] { wokeUp(); }))
{
    m_timer->setInterval(0);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { runSlice(); });
}

// Here, where the timers' types are complete; the wake timer goes first, as it was made last.
Scheduler::~Scheduler() = default;

void Scheduler::setFrameSource(FrameSource* frames)
{
    m_frames = frames;
    tellFramesWhetherRoundsPresent();
}

void Scheduler::yield()
{
    if (m_threads.inThread()) {
        m_threads.switchOut();
        return;
    }
    runRound();
    if (frameDueAt(ClockMicroseconds()))
        m_frames->presentNow();
}

void Scheduler::runRound()
{
    if (m_threads.isStopped())
        return;
    m_threads.resumeEachRunnable();
    ClockState::currentSource().roundRan();
    updateTimer();
}

void Scheduler::runSlice()
{
    // Where only the rounds move the clock, a visit of the event loop is one round, so that time
    // moves evenly.
    if (!ClockState::currentSource().advancesByItself()) {
        runRound();
        return;
    }
    double now = Microseconds();
    const double end = now + Pacing::kSliceMicroseconds;
    while (true) {
        noteWaitEnding(now);
        runRound();
        now = Microseconds();
        const Pacing pacing = pacingAt(now);
        if (!m_threads.isStopped() && pacing.keepsSlicing(end))
            continue;
        // A wait that this slice's rounds did not carry to its end tells nothing of the margin.
        m_wokeFor.reset();
        if (m_frames && pacing.frameFits(frameDueAt(now), m_frames->frameTiming().expectedCost()))
            m_frames->presentNow();
        // Every thread waits: the loop sleeps, and input wakes it as ever. The frame may have
        // taken what the sleep had.
        const std::optional<double> sleep = pacing.sleepUntil();
        if (sleep && !m_threads.isStopped() && pacingAt(Microseconds()).sleepUntil() == sleep)
            sleepUntilMoment(*sleep);
        return;
    }
}

Pacing Scheduler::pacingAt(double now) const
{
    return Pacing(now, m_threads.runnableWakes(), sleepMargin());
}

bool Scheduler::frameDueAt(double now) const
{
    return m_frames && m_frames->hasChanges() && m_frames->frameTiming().isDueAt(now);
}

void Scheduler::sleepUntilMoment(double moment)
{
    m_timer->stop();
    if (!m_wakeTimer->armAt(moment))
        updateTimer();
    tellFramesWhetherRoundsPresent();
}

void Scheduler::wokeUp()
{
    // The margin stays as it was while the loop slept: only the rounds tell it of waits.
    m_wokeFor = m_wakeTimer->moment() + sleepMargin();
    // Straight to the rounds: one more pass of the event loop would take from the margin. Their
    // first round sets the timer of the loop's visits, after the thread whose wait may have ended.
    if (roundsRunFromTheLoop())
        runSlice();
    else
        updateTimer();
}

void Scheduler::noteWaitEnding(double now)
{
    if (m_wokeFor && now >= *m_wokeFor) {
        m_sleepMargin.noteWait(now - *m_wokeFor);
        m_wokeFor.reset();
    }
}

std::optional<double> Scheduler::sleepingUntil() const
{
    if (!m_wakeTimer->isArmed())
        return std::nullopt;
    return m_wakeTimer->moment();
}

void Scheduler::waitOnMainThread(std::optional<double> mainThreadWake)
{
    std::optional<double> sleep;
    if (!m_threads.inThread() && ClockState::currentSource().advancesByItself() && mainThreadWake && !m_threads.isStopped())
        sleep = pacingAt(Microseconds()).sleepUntil(mainThreadWake);
    if (!sleep) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    sleepUntilMoment(*sleep);
    // Returns after the first event that it handled: the wake-up, or input. Without a timer to
    // wake it, it only looks.
    QCoreApplication::processEvents(m_wakeTimer->isArmed() ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    updateTimer();
}

void Scheduler::stop()
{
    m_threads.stop();
    m_timer->stop();
    m_wakeTimer->disarm();
    tellFramesWhetherRoundsPresent();
}

void Scheduler::abandonAll()
{
    stop();
    m_threads.abandonAll();
}

void Scheduler::setDrivenFromOutside(bool driven)
{
    m_drivenFromOutside = driven;
    updateTimer();
}

void Scheduler::updateTimer()
{
    // Whatever changed may let a thread run before the sleep would end: the rounds decide again.
    m_wakeTimer->disarm();
    if (roundsRunFromTheLoop()) {
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
    tellFramesWhetherRoundsPresent();
}

bool Scheduler::roundsRunFromTheLoop() const
{
    return !m_threads.isStopped() && !m_drivenFromOutside && m_threads.hasRunnable();
}

void Scheduler::tellFramesWhetherRoundsPresent()
{
    if (m_frames)
        m_frames->frameTiming().setRoundsPresent(m_timer->isActive() || m_wakeTimer->isArmed());
}

}
