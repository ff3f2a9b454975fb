#pragma once
// A notification the way the desktop shows them, where the session has a notification service.

#include <QString>

namespace kelvash {

// How long a notification, or the note that stands in for one, stays up.
inline constexpr int kNoticeShownMs = 12'000;

// True when a notification service took it; sent without waiting for its answer, so that a slow
// service never holds up play.
bool notifyDesktop(const QString& summary, const QString& body);

}  // namespace kelvash
