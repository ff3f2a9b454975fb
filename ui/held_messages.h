#pragma once
// Qt's messages held back while the application starts on its display: passed on as they came
// once it has one, and dropped when it has none, so that the one line saying so is all the
// player reads.

#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace kelvash {

// From construction until release() or destruction; one at a time, as Qt has one handler.
class HeldMessages {
  public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;
    HeldMessages(HeldMessages&&) = delete;
    HeldMessages& operator=(HeldMessages&&) = delete;

    // The first message of the display platform's own, such as "could not connect to display
    // :1"; empty when it told none.
    QString firstFromThePlatform() const;
    // Passes the held messages on, in order, and holds no more.
    void release();

  private:
    struct Message {
        QtMsgType type;
        std::string file;
        int line;
        std::string function;
        std::string category;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void stopHolding();

    std::vector<Message> held_;
};

}  // namespace kelvash
