#pragma once
// Stand-ins for the window's modal services, so that tests answer them without a human.

#include <QString>

#include <optional>
#include <vector>

#include "error_box.h"
#include "save_dialog.h"

namespace kelvash::test {

class RecordingErrorBox : public ErrorBox {
  public:
    void show(QWidget* /*parent*/, const QString& message) override { messages.push_back(message); }
    std::vector<QString> messages;
};

// Answers every opening with `answer` (nothing: cancelled) and keeps what it proposed.
class ScriptedSaveDialog : public SaveDialog {
  public:
    std::optional<QString> run(QWidget* /*parent*/, const QString& proposed) override {
        proposals.push_back(proposed);
        return answer;
    }
    std::optional<QString> answer;
    std::vector<QString> proposals;
};

}  // namespace kelvash::test
