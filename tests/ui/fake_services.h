#pragma once
// Stand-ins for the window's modal services, so that tests answer them without a human.

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "error_box.h"
#include "save_dialog.h"

class QWidget;

namespace kelvash::test {

// Records what it is asked to show, and over which window.
class RecordingErrorBox : public ErrorBox {
  public:
    void show(QWidget* parent, const QString& message) override {
        parents.push_back(parent);
        messages.push_back(message);
    }
    std::vector<QWidget*> parents;
    std::vector<QString> messages;
};

// Answers each opening with the next of `answers` (nothing: cancelled) and keeps what each
// opening proposed. An opening that no answer is left for fails the test and is cancelled.
class ScriptedSaveDialog : public SaveDialog {
  public:
    ScriptedSaveDialog() = default;
    explicit ScriptedSaveDialog(std::vector<std::optional<QString>> script)
        : answers(std::move(script)) {}

    std::optional<QString> run(QWidget* /*parent*/, const QString& proposed) override {
        proposals.push_back(proposed);
        if (proposals.size() > answers.size()) {
            ADD_FAILURE() << "the save dialog opened with no answer left for it";
            return std::nullopt;
        }
        return answers[proposals.size() - 1];
    }

    std::vector<std::optional<QString>> answers;
    std::vector<QString> proposals;
};

}  // namespace kelvash::test
