#pragma once
// Tells the player that the journal stopped keeping the spins, or keeps them again, the way the
// desktop tells such news: a notification where the session has a notification service,
// otherwise a small note beside the window. Neither takes the focus nor stops play.

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace kelvash {

class JournalNotice {
  public:
    explicit JournalNotice(QWidget& beside) : beside_(beside) {}
    JournalNotice(const JournalNotice&) = delete;
    JournalNotice& operator=(const JournalNotice&) = delete;
    ~JournalNotice();

    void tell(const QString& summary, const QString& body);

    // The note beside the window, while it shows: null when the desktop was told instead.
    QLabel* note() const { return note_; }

  private:
    void showNote(const QString& summary, const QString& body);

    QWidget& beside_;
    QPointer<QLabel> note_;
};

}  // namespace kelvash
