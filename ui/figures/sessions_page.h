#pragma once
// The companion's Sessions page: every session in the journal folder, newest first, each with
// its start, table, length, spins, bets won and lost and, when staked, the chips; the record
// figures pooled over all of them or those chosen, since the wheel has no memory of sessions
// either; and a chosen session opened on the other pages, read-only.

#include <QString>
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "page_rows.h"
#include "played_spin.h"
#include "session_list.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kelvash {

class SessionsPage : public QWidget {
  public:
    // Shows a session's spins on the other pages: the spins, whose they are and its journal.
    using Open = std::function<void(std::vector<PlayedSpin> spins, const QString& whose,
                                    const QString& journal)>;

    // `folder` holds the journals; none when no journal is kept.
    SessionsPage(std::optional<std::filesystem::path> folder, Open open, QWidget* parent = nullptr);

    // Reads the folder's sessions again, keeping none of their spins.
    void readFolder();
    const std::vector<SessionEntry>& sessions() const { return sessions_; }

    enum class Shown { Whose, Bets, HitRate, Net };
    QString figure(Shown shown) const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The sessions chosen in the list, or all of them when none is.
    std::vector<const SessionEntry*> chosen() const;
    void showPooled();
    void openChosen();

    std::optional<std::filesystem::path> folder_;
    Open open_;
    std::vector<SessionEntry> sessions_;
    bool read_ = false;
    QLabel* state_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* openButton_ = nullptr;
    std::array<PageRow, 4> rows_{};
};

}  // namespace kelvash
