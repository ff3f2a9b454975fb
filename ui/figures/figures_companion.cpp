#include "figures_companion.h"

#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "placement.h"

namespace kelvash {

namespace {

const QString kOpenKey = QStringLiteral("figures/open");
// Its frame's top-left corner and its own size, as a first placement sets them.
const QString kPlaceKey = QStringLiteral("figures/geometry");
constexpr QSize kFirstSize{520, 640};

void setPlace(QWidget& window, const QRect& place) {
    window.resize(place.size());
    window.move(place.topLeft());
}

}  // namespace

FiguresCompanion::FiguresCompanion(FiguresTable& table, QWidget& beside,
                                   const std::vector<PlayedSpin>& played, const Clock& clock)
    : table_(table), beside_(beside), clock_(clock), played_(played), money_(played) {}

FiguresCompanion::~FiguresCompanion() {
    if (window_) {
        // The place and size of the last session, whether it is open or not.
        QSettings kept = keptSettings();
        rememberPlace(kept);
        window_->removeEventFilter(this);
    }
}

bool FiguresCompanion::isOpen() const {
    return window_ && window_->isVisible();
}

void FiguresCompanion::build() {
    window_ = std::make_unique<FiguresWindow>(table_, played_, clock_, money_);
    window_->setMinimumSize(kLeastSize);
    window_->installEventFilter(this);
    // Where it was left, unless no screen here can show that place (an edited file, another
    // desktop's screens) or the board stands there now: it then opens beside the board.
    const QRect remembered = keptSettings().value(kPlaceKey).toRect();
    if (liesOnAScreen(remembered) && !remembered.intersects(beside_.frameGeometry())) {
        firstPlace_ = remembered;
    }
    placeFirst();
}

void FiguresCompanion::placeFirst() {
    if (firstPlace_) {
        setPlace(*window_, *firstPlace_);
        fitOnItsScreen(*window_);
        return;
    }
    const QScreen* screen = beside_.screen();
    if (screen == nullptr) {
        window_->resize(kFirstSize);
        return;
    }
    // Its frame is known once it is shown; before, it is placed as if it had none.
    const QSize frame = window_->frameGeometry().size() - window_->size();
    const QRect place = placeBeside(beside_.frameGeometry(), kFirstSize + frame,
                                    window_->minimumSize() + frame, screen->availableGeometry());
    setPlace(*window_, QRect(place.topLeft(), place.size() - frame));
}

void FiguresCompanion::open() {
    if (!window_) {
        build();
    }
    window_->show();
    window_->raise();
}

void FiguresCompanion::close() {
    if (window_) {
        window_->close();
    }
}

void FiguresCompanion::closeWithTheBoard() {
    if (isOpen()) {
        closingWithTheBoard_ = true;
        window_->close();
    }
}

void FiguresCompanion::reopenIfItWasOpen() {
    if (keptSettings().value(kOpenKey, false).toBool()) {
        open();
    }
}

void FiguresCompanion::remember(bool open) {
    QSettings kept = keptSettings();
    kept.setValue(kOpenKey, open);
    rememberPlace(kept);
}

void FiguresCompanion::rememberPlace(QSettings& kept) const {
    // Maximized or full screen it stands over the board: the place it had before is kept.
    if (window_->windowState() == Qt::WindowNoState) {
        kept.setValue(kPlaceKey, QRect(window_->pos(), window_->size()));
    }
}

bool FiguresCompanion::eventFilter(QObject* watched, QEvent* event) {
    if (window_ && watched == window_.get()) {
        if (event->type() == QEvent::Show) {
            // Placed before it was shown, it was placed without its frame. Shown again later,
            // it stays where it was then.
            if (placing_) {
                placeFirst();
                QTimer::singleShot(0, window_.get(), [this] {
                    placeFirst();
                    placing_ = false;
                });
            } else {
                fitOnItsScreen(*window_);
            }
            remember(true);
        } else if (event->type() == QEvent::Close) {
            // Closed with the board, it opens again with it next time.
            remember(closingWithTheBoard_);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FiguresCompanion::scheduleRefresh() {
    schedule(Refresh::Everything);
}

void FiguresCompanion::scheduleAdvice() {
    schedule(Refresh::Advice);
}

void FiguresCompanion::schedule(Refresh what) {
    // One refresh for everything a click or a tick told: the handler runs to its end first.
    if (!isOpen()) {
        return;
    }
    const bool pending = pending_ != Refresh::Nothing;
    pending_ = std::max(pending_, what);
    if (pending) {
        return;
    }
    QTimer::singleShot(0, this, [this] {
        const Refresh asked = std::exchange(pending_, Refresh::Nothing);
        if (!isOpen()) {
            return;
        }
        if (asked == Refresh::Everything) {
            window_->refresh();
        } else {
            window_->showAdvice();
        }
    });
}

// Each tells of a change to what the figures show; the refresh reads the engine's spins.
void FiguresCompanion::spinRecorded(int /*number*/) {
    scheduleRefresh();
}

void FiguresCompanion::betJudged(const Judgement& /*judgement*/) {
    scheduleRefresh();
}

void FiguresCompanion::spinPlayed(const PlayedSpin& /*spin*/) {
    scheduleRefresh();
}

void FiguresCompanion::spinUndone(const PlayedSpin& /*spin*/) {
    scheduleRefresh();
}

void FiguresCompanion::spinRedone(const PlayedSpin& /*spin*/) {
    scheduleRefresh();
}

}  // namespace kelvash
