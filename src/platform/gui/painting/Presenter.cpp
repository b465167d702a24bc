/*
 * Collects changed canvas widgets and presents them together when a single-shot timer fires. If
 * FrameTiming hands the frame to the scheduler's rounds, the timer presents nothing. presentNow
 * repaints at once and measures what the frame costs.
 */
#include "gui/painting/Presenter.h"

#include "gui/painting/CanvasWidget.h"
#include <fw/Clock.h>

#include <QTimer>

namespace fw {

Presenter::Presenter()
    : m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    // If the rounds take this frame, the timer is rearmed one interval later, but only while
    // changes still wait.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_timing.leavesFrameToRounds(ClockMicroseconds())) {
            if (!m_changed.isEmpty())
                m_timer->start(int(m_timing.interval() / 1000));
            return;
        }
        present(false);
    });
}

Presenter::~Presenter()
{
    // The canvases that go with the windows after it have nothing left to tell.
    beginTeardown();
}

void Presenter::markChanged(CanvasWidget* widget)
{
    // Each widget is listed once, however often it draws before the frame.
    if (!m_changed.contains(widget))
        m_changed.append(widget);
    // A running timer already covers the new change; restarting it would push the frame back.
    if (!m_timer->isActive())
        m_timer->start(int(m_timing.delayUntilDue(ClockMicroseconds()) / 1000));
}

void Presenter::forget(CanvasWidget* widget)
{
    m_changed.removeAll(widget);
}

void Presenter::presentNow()
{
    present(true);
}

void Presenter::present(bool immediately)
{
    if (m_changed.isEmpty())
        return;
    double start = ClockMicroseconds();
    QList<CanvasWidget*> changed;
    // The list is swapped out first, so a change marked while these widgets repaint is queued for
    // the next frame.
    changed.swap(m_changed);
    for (CanvasWidget* widget : changed) {
        QRect area = widget->takeChangedArea();
        // repaint paints synchronously, so the measured time is the frame's cost; update leaves
        // painting to the event loop.
        if (immediately)
            widget->repaint(area);
        else
            widget->update(area);
    }
    // A frame painted later by the event loop has no cost to measure here.
    double end = ClockMicroseconds();
    m_timing.framePresented(end, immediately ? std::optional<double>(end - start) : std::nullopt);
}

}
