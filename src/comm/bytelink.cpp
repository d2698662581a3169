/*
 * Times a wait on a single-shot QTimer: arming again restarts the wait, and Expired runs at its
 * end unless disarmed first.
 */
#include "bytelink.h"

#include <QTimer>

TQtLinkTimer::TQtLinkTimer() : timer_(std::make_unique<QTimer>())
{
    timer_->setSingleShot(true);
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Expired(); });
}

TQtLinkTimer::~TQtLinkTimer() = default;

void TQtLinkTimer::Arm(int ms) { timer_->start(ms); }

void TQtLinkTimer::Disarm() { timer_->stop(); }

bool TQtLinkTimer::Armed() const { return timer_->isActive(); }
