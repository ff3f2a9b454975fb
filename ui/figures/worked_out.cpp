/*
 * Runs slow work on the pool and carries its text back to the owner's thread, with a count per
 * slot that tells whether an answer is still the latest asked for.
 */
#include "worked_out.h"

#include <QMetaObject>
#include <utility>

namespace kelvash {

WorkedOut::WorkedOut(QObject& owner, std::size_t figures) : owner_(owner), asked_(figures) {}

QString WorkedOut::workingText() {
    return QStringLiteral("working it out\u2026");
}

void WorkedOut::ask(std::size_t slot, bool quick, Work work, Show show) {
    std::atomic<std::uint64_t>& asked = asked_[slot];
    // Counted before the quick path as well, so a quick answer also overtakes slow work still
    // pending for the slot.
    const std::uint64_t ask = ++asked;
    if (quick) {
        show(QString::fromStdString(work()));
        return;
    }
    show(workingText());
    pool_.start([owner = &owner_, work = std::move(work), show = std::move(show), ask, &asked] {
        if (asked != ask) {
            return;  // a newer ask is queued behind it
        }
        const QString text = QString::fromStdString(work());
        QMetaObject::invokeMethod(
            owner,
            [text, ask, &asked, show] {
                // Checked a second time, since a newer ask or a forget() may have raised the count
                // while the work ran or this call waited in the owner's queue.
                if (asked == ask) {
                    show(text);
                }
            },
            Qt::QueuedConnection);
    });
}

}  // namespace kelvash
