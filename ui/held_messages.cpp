/*
 * Puts itself in place as Qt's message handler and stores copies of what arrives until the earlier
 * handler is put back. The static handler finds the instance through the pointer current, and one
 * mutex guards that pointer and the handler's additions to the list. release() restores the
 * earlier handler and then replays the list through it; destruction restores it and lets the list
 * go.
 */
#include "held_messages.h"

#include <algorithm>
#include <mutex>

namespace kelvash {

namespace {

std::mutex holding;  // Qt may tell from any thread
HeldMessages* current = nullptr;
QtMessageHandler passOn = nullptr;

// The context's strings are borrowed for the length of the handler's call, so they are copied; a
// null one becomes empty.
std::string copied(const char* chars) {
    return chars != nullptr ? std::string(chars) : std::string();
}

}  // namespace

HeldMessages::HeldMessages() {
    const std::lock_guard lock(holding);
    current = this;
    passOn = qInstallMessageHandler(&HeldMessages::hold);
}

HeldMessages::~HeldMessages() {
    stopHolding();
}

void HeldMessages::stopHolding() {
    const std::lock_guard lock(holding);
    // A second call does nothing: after release(), the destructor finds current null and leaves
    // the handler alone.
    if (current == this) {
        qInstallMessageHandler(passOn);
        current = nullptr;
    }
}

void HeldMessages::hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // A fatal message ends the program at once: it is told, not held.
    if (type != QtFatalMsg) {
        // The lock ends with this block, so passOn is called without it. A message that arrives
        // after stopHolding() also falls through to passOn.
        const std::lock_guard lock(holding);
        if (current != nullptr) {
            current->held_.push_back({type, copied(context.file), context.line,
                                      copied(context.function), copied(context.category), text});
            return;
        }
    }
    passOn(type, context, text);
}

QString HeldMessages::firstFromThePlatform() const {
    const std::lock_guard lock(holding);
    const auto first = std::find_if(held_.begin(), held_.end(), [](const Message& message) {
        return message.category.starts_with("qt.qpa.");
    });
    return first != held_.end() ? first->text : QString();
}

void HeldMessages::release() {
    // Comes first, so that messages told during the replay go to the earlier handler and are not
    // added to the list being walked.
    stopHolding();
    for (const Message& message : held_) {
        const QMessageLogContext context(message.file.c_str(), message.line,
                                         message.function.c_str(), message.category.c_str());
        passOn(message.type, context, message.text);
    }
    held_.clear();
}

}  // namespace kelvash
