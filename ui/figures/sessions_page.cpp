/*
 * Lists the sessions of a journal folder, sums up the figures of those selected and hands a single
 * one's spins to the open_ callback. The first showing runs readFolder(), which fills sessions_
 * and the list in the same order; chosen() and openChosen() then use a list row as an index into
 * sessions_, so the two must change together. A change of selection runs showPooled(), which
 * passes chosen() through pooled() into the rows. Spins are not held here: openChosen() reads them
 * from the session's files each time.
 */
#include "sessions_page.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "as_played.h"
#include "figure_text.h"
#include "file_names.h"
#include "log_reader.h"
#include "record_pool.h"

namespace kelvash {

namespace {

// Shown's values index rows_, which has four places and no bounds check here: a fifth value needs
// a larger array.
std::size_t at(SessionsPage::Shown shown) {
    return static_cast<std::size_t>(shown);
}

// "2026-12-17 21:04" of "2026-12-17 21:04:33".
QString minuteOf(const std::string& time) {
    // A time shorter than 16 characters comes back whole.
    return QString::fromStdString(time.substr(0, std::min<std::size_t>(time.size(), 16)));
}

// A session in the list: when and where, then what it came to.
QString describe(const SessionEntry& session) {
    QString where =
        session.start.empty() ? QStringLiteral("start not known") : minuteOf(session.start);
    if (!session.table.empty()) {
        where += QStringLiteral(" \u00b7 ") + QString::fromStdString(session.table);
    }
    QString came = QString::fromStdString(spinsText(session.spins));
    // With no bet judged the line stops at the spins, instead of showing 0 won and 0 lost.
    if (session.won + session.lost > 0) {
        came += QStringLiteral(" \u00b7 %1 won, %2 lost \u00b7 %3")
                    .arg(session.won)
                    .arg(session.lost)
                    .arg(QString::fromStdString(units(session.net())));
    }
    QString text = where + u'\n' + came;
    if (session.stakes) {
        // Both texts go in with one arg() call, so nothing in the first can be taken for a place
        // marker of the second.
        text += QStringLiteral("\nstaked %1, %2 chips")
                    .arg(QString::fromStdString(chipsText(session.stakes->staked)),
                         QString::fromStdString(signedWhole(session.stakes->net())));
    }
    // A session with a problem keeps its row, and the reason ends the text; pooled() leaves the
    // same session out.
    if (!session.problem.empty()) {
        text += QStringLiteral("\nnot read whole: ") + QString::fromStdString(session.problem);
    }
    return text;
}

// The record figures of the sessions' records together, as the command line pools them; a
// record that cannot be read is listed with its problem and left out.
RunSummary pooled(const std::vector<const SessionEntry*>& sessions) {
    std::vector<std::filesystem::path> records;
    for (const SessionEntry* session : sessions) {
        // A session may have a journal and no record, and then has nothing to pool. Of five
        // sessions, one without a record and one with a problem, three paths reach poolRecords();
        // when none is left it gets an empty list.
        if (session->record && session->problem.empty()) {
            records.push_back(*session->record);
        }
    }
    return poolRecords(records).figures;
}

}  // namespace

// `open` must hold a function: openChosen() calls it unchecked, and an empty std::function throws.
// The constructor only lays out the page; the rows stay blank until showPooled() first runs.
SessionsPage::SessionsPage(std::optional<std::filesystem::path> folder, Open open, QWidget* parent)
    : QWidget(parent), folder_(std::move(folder)), open_(std::move(open)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    state_ = wrapped();
    state_->setObjectName(QStringLiteral("SessionsState"));
    page->addWidget(state_);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("SessionList"));
    list_->setAccessibleName(QStringLiteral("Sessions in the journal folder"));
    // Several rows can be selected, with Ctrl or Shift, to pool them; opening needs exactly one,
    // which showPooled() and openChosen() each check.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setWordWrap(true);
    // Each session takes two or three lines: the rows' colours and a gap tell them apart.
    list_->setAlternatingRowColors(true);
    list_->setSpacing(2);
    list_->setMinimumHeight(160);
    explain(list_, QStringLiteral("Every session kept in the journal folder, newest first. Choose "
                                  "some to pool their figures below, or one to open it."));
    page->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    openButton_ = new QPushButton(QStringLiteral("&Open"));
    openButton_->setObjectName(QStringLiteral("OpenSession"));
    explain(openButton_, QStringLiteral("Shows the chosen session on the other pages, as it was "
                                        "played; nothing in it can be changed."));
    auto* again = new QPushButton(QStringLiteral("Read &again"));
    again->setObjectName(QStringLiteral("ReadSessionsAgain"));
    buttons->addWidget(openButton_);
    buttons->addWidget(again);
    buttons->addStretch(1);
    page->addLayout(buttons);

    // This row is a lone line under the heading, without a name label: rows_[Whose].name stays
    // null and must not be used.
    rows_[at(Shown::Whose)] = {nullptr, wrapped()};
    rows_[at(Shown::Whose)].value->setFont(QWidget::font());
    heading(page, QStringLiteral("Pooled"));
    page->addWidget(rows_[at(Shown::Whose)].value);
    rows_[at(Shown::Bets)] = newRow(
        page, QStringLiteral("Bets"),
        QStringLiteral("The bets lit and judged in these sessions, won and lost."), Told::OnAsk);
    rows_[at(Shown::HitRate)] =
        newRow(page, QStringLiteral("Bets won"),
               QStringLiteral("How often these bets won, against 18 in 37, and how far chance "
                              "alone strays from it over as many bets."),
               Told::OnAsk);
    rows_[at(Shown::Net)] =
        newRow(page, QStringLiteral("Net units"),
               QStringLiteral("A unit won for each bet won and lost for each lost, against what "
                              "chance gives over as many bets: the wheel has no memory of "
                              "sessions, so pooled they are one long record."),
               Told::OnAsk);

    // A double click or Enter on a row, as the platform has it, and the button share one path,
    // openChosen().
    connect(list_, &QListWidget::itemSelectionChanged, this, &SessionsPage::showPooled);
    connect(list_, &QListWidget::itemActivated, this, &SessionsPage::openChosen);
    connect(openButton_, &QPushButton::clicked, this, &SessionsPage::openChosen);
    connect(again, &QPushButton::clicked, this, &SessionsPage::readFolder);
}

void SessionsPage::showEvent(QShowEvent* event) {
    // Read when first looked at: the companion opens without touching the folder.
    if (!read_) {
        readFolder();
    }
    QWidget::showEvent(event);
}

void SessionsPage::readFolder() {
    // Set before the reading, so a folder that fails is not tried again at each showing, only when
    // asked for.
    read_ = true;
    // The list is emptied while sessions_ still has its entries: clearing a selection can signal
    // showPooled(), which looks sessions up by row.
    list_->clear();
    sessions_.clear();
    if (!folder_) {
        state_->setText(QStringLiteral("No journal is kept: started with --no-journal."));
    } else {
        try {
            // If this throws, sessions_ stays empty from the clear above, so the list shows no
            // rows and state_ tells why.
            sessions_ = listSessions(*folder_);
            state_->setText(
                sessions_.empty()
                    ? QStringLiteral("No session kept yet in %1.").arg(shownName(*folder_))
                    : QStringLiteral("%1 in %2:")
                          .arg(QString::fromStdString(
                                   std::to_string(sessions_.size()) +
                                   (sessions_.size() == 1 ? " session" : " sessions")),
                               shownName(*folder_)));
        } catch (const std::exception& error) {
            std::error_code none;
            // A folder not made yet is an ordinary case and gets its own words. The overload
            // taking an error code does not throw, which matters inside this handler; a failed
            // check counts as no folder.
            state_->setText(std::filesystem::is_directory(*folder_, none)
                                ? QStringLiteral("The journal folder cannot be read: %1.")
                                      .arg(QString::fromStdString(error.what()))
                                : QStringLiteral("No session kept yet: %1 is made at the first "
                                                 "spin.")
                                      .arg(shownName(*folder_)));
        }
    }
    // Row i must show sessions_[i]: sorting the list or skipping an entry here would make the
    // selection point at the wrong session.
    for (const SessionEntry& session : sessions_) {
        list_->addItem(describe(session));
    }
    // Adding rows selects nothing and so sends no selection signal; the figures have to be renewed
    // by hand.
    showPooled();
}

// The pointers lead into sessions_ and hold only until the next readFolder(). They come in list
// order, whatever order the rows were clicked in.
std::vector<const SessionEntry*> SessionsPage::chosen() const {
    std::vector<const SessionEntry*> sessions;
    for (int i = 0; i < list_->count(); ++i) {
        if (list_->item(i)->isSelected()) {
            sessions.push_back(&sessions_[static_cast<std::size_t>(i)]);
        }
    }
    if (sessions.empty()) {
        for (const SessionEntry& session : sessions_) {
            sessions.push_back(&session);
        }
    }
    return sessions;
}

void SessionsPage::showPooled() {
    const std::vector<const SessionEntry*> sessions = chosen();
    // Asked of the list itself, since chosen() returns every session both when none is selected
    // and when all are.
    const bool all = list_->selectedItems().isEmpty();
    openButton_->setEnabled(list_->selectedItems().size() == 1);
    rows_[at(Shown::Whose)].value->setText(
        all ? QStringLiteral("All %1 sessions together:").arg(sessions.size())
            : QStringLiteral("The %1 chosen together:").arg(sessions.size()));
    QString bets;
    QString rate;
    QString net;
    // The three texts start empty and are written after the try, so a failure puts its reason
    // under Bets and leaves no figure of the previous selection standing.
    try {
        const HitFigures hits = pooled(sessions).judged;
        bets = QString::fromStdString(wonLostText(hits));
        rate = hits.rate ? QString::fromStdString(hitRateText(hits))
                         : QStringLiteral("none yet: no bet judged");
        net = QString::fromStdString(netText(hits));
    } catch (const std::exception& error) {
        bets = QStringLiteral("not read: %1").arg(QString::fromStdString(error.what()));
    }
    rows_[at(Shown::Bets)].value->setText(bets);
    rows_[at(Shown::HitRate)].value->setText(rate);
    rows_[at(Shown::Net)].value->setText(net);
}

// Gives the text as displayed, so it is empty until the figures have first been worked out.
QString SessionsPage::figure(Shown shown) const {
    return rows_[at(shown)].value->text();
}

void SessionsPage::openChosen() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    // Activating a row can come while several are selected, when the button is already disabled;
    // nothing is opened then.
    if (selected.size() != 1) {
        return;
    }
    const SessionEntry& session = sessions_[static_cast<std::size_t>(list_->row(selected.front()))];
    std::vector<PlayedSpin> spins;
    try {
        // The record is preferred because it gives whole played spins. The journal yields numbers
        // alone, so spins read from it keep the defaults in their other fields.
        if (session.record) {
            spins = playedSpinsOf(readAsPlayed(session.record->string()));
        } else {
            for (const std::uint8_t number : readLog(session.journal.string())) {
                PlayedSpin spin;
                spin.number = number;
                spins.push_back(spin);
            }
        }
    } catch (const std::exception& error) {
        // A failed read returns before open_ is called, so the other pages are not handed half a
        // session. The message stays until the folder is read again.
        state_->setText(QStringLiteral("That session cannot be opened: %1.")
                            .arg(QString::fromStdString(error.what())));
        return;
    }
    QString whose = QStringLiteral("the session of %1").arg(minuteOf(session.start));
    if (!session.table.empty()) {
        whose += QStringLiteral(" at %1").arg(QString::fromStdString(session.table));
    }
    open_(std::move(spins), whose, shownName(session.journal));
}

}  // namespace kelvash
