#include "loop/Pacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fw {

Pacing::Pacing(double now, const Wakes& wakes, double sleepMargin)
    : m_now(now)
    , m_wakes(wakes)
    , m_sleepMargin(sleepMargin)
{
}

std::optional<double> Pacing::threadsWaitUntil() const
{
    double earliest = std::numeric_limits<double>::infinity();
    for (const std::optional<double>& wake : m_wakes) {
        if (!wake || *wake <= m_now)
            return std::nullopt;
        earliest = std::min(earliest, *wake);
    }
    return earliest;
}

std::optional<double> Pacing::sleepUntil(std::optional<double> mainThreadWake) const
{
    std::optional<double> wake = threadsWaitUntil();
    if (!wake)
        return std::nullopt;
    if (mainThreadWake)
        wake = std::min(*wake, *mainThreadWake);
    const double until = *wake - m_sleepMargin;
    if (!std::isfinite(until) || until - m_now < kShortestSleepMicroseconds)
        return std::nullopt;
    return until;
}

bool Pacing::keepsSlicing(double sliceEnd) const
{
    // Several rounds per visit of the event loop, since its poll costs more than a round, and
    // input still waits little longer than a slice. Leaving just before a wait ends would make
    // it late by the visit.
    const double latest = sliceEnd + kWakeGuardMicroseconds + kAfterWakeMicroseconds;
    return !sleepUntil() && !m_wakes.empty() && (m_now < sliceEnd || (m_now < latest && wakeIsNear(kWakeGuardMicroseconds)));
}

bool Pacing::wakeIsNear(double margin) const
{
    return std::any_of(m_wakes.begin(), m_wakes.end(), [&](const std::optional<double>& wake) {
        return wake && m_now > *wake - margin && m_now < *wake + kAfterWakeMicroseconds;
    });
}

bool Pacing::frameFits(bool frameDue, double frameCost) const
{
    // A frame goes where the waits have time to spare for it. One that takes longer than they
    // have goes right after a wait began, and the frame timing makes such frames rarer.
    double margin = std::min(kWakeGuardMicroseconds + frameCost, kLongestFrameMarginMicroseconds);
    return frameDue && !wakeIsNear(margin);
}

void SleepMargin::noteWait(double late)
{
    m_batch[m_waits++] = late;
    if (m_waits < kBatch)
        return;
    m_waits = 0;
    double sum = 0;
    std::size_t judged = 0;
    for (double wait : m_batch) {
        if (wait <= kStall) {
            sum += wait;
            ++judged;
        }
    }
    // A batch of stalls alone ended its waits as late as any margin would.
    endBatch(judged ? sum / double(judged) : kStall);
}

void SleepMargin::endBatch(double late)
{
    const double extraSpin = kRungs[std::max(m_trying, m_settled)] - kRungs[std::min(m_trying, m_settled)];
    switch (m_phase) {
    case Phase::Settled:
        // The settled margin's batch is measured afresh before each try, since the machine
        // changes.
        m_settledLate = late;
        startTry();
        return;
    case Phase::TryingWider:
        if (m_settledLate - late >= kPays * extraSpin) {
            settleOnTry(late);
            return;
        }
        break;
    case Phase::TryingNarrower:
        if (late - m_settledLate < kPays * extraSpin) {
            settleOnTry(late);
            return;
        }
        break;
    }
    m_phase = Phase::Settled;
    m_trying = m_settled;
}

void SleepMargin::settleOnTry(double late)
{
    // The try's batch stands for the new margin, and the next try goes on the same way.
    m_nextWider = m_phase == Phase::TryingWider;
    m_settled = m_trying;
    m_settledLate = late;
    ++m_changes;
    startTry();
}

void SleepMargin::startTry()
{
    // Wider and narrower in turn, where there is a rung that way.
    if (m_nextWider && m_settled + 1 == kRungs.size())
        m_nextWider = false;
    else if (!m_nextWider && m_settled == 0)
        m_nextWider = true;
    m_phase = m_nextWider ? Phase::TryingWider : Phase::TryingNarrower;
    m_trying = m_nextWider ? m_settled + 1 : m_settled - 1;
    m_nextWider = !m_nextWider;
}

}
