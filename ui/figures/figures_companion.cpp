#include "figures_companion.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "placement.h"

namespace kelvash {

namespace {

const QString kOpenKey = QStringLiteral("figures/open");
const QString kGeometryKey = QStringLiteral("figures/geometry");
constexpr QSize kFirstSize{520, 640};
constexpr int kLeastHeight = 280;

// The program's own settings file, ~/.config/kelvash/kelvash.conf for the window.
QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QCoreApplication::applicationName(), QCoreApplication::applicationName());
}

}  // namespace

FiguresCompanion::FiguresCompanion(FiguresTable& table, QWidget& beside,
                                   const std::vector<PlayedSpin>& played, const Clock& clock)
    : table_(table), beside_(beside), clock_(clock), played_(played) {}

FiguresCompanion::~FiguresCompanion() {
    if (window_) {
        // The place and size of the last session, whether it is open or not.
        settings().setValue(kGeometryKey, window_->saveGeometry());
        window_->removeEventFilter(this);
    }
}

bool FiguresCompanion::isOpen() const {
    return window_ && window_->isVisible();
}

void FiguresCompanion::build() {
    window_ = std::make_unique<FiguresWindow>(table_, played_, clock_);
    window_->installEventFilter(this);
    const QByteArray geometry = settings().value(kGeometryKey).toByteArray();
    if (!geometry.isEmpty() && window_->restoreGeometry(geometry)) {
        return;
    }
    // First opened: just below the main window, as tall as the screen leaves room for there
    // (scrolling what does not fit), and inside the screen.
    const QRect main = beside_.frameGeometry();
    QRect frame(QPoint(main.left(), main.bottom() + 1), kFirstSize);
    if (const QScreen* screen = beside_.screen()) {
        const QRect available = screen->availableGeometry();
        frame.setHeight(
            std::clamp(available.bottom() - main.bottom(), kLeastHeight, kFirstSize.height()));
        frame.moveTopLeft(placeWithin(frame, available));
    }
    window_->resize(frame.size());
    window_->move(frame.topLeft());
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

void FiguresCompanion::reopenIfItWasOpen() {
    if (settings().value(kOpenKey, false).toBool()) {
        open();
    }
}

void FiguresCompanion::remember(bool open) {
    QSettings kept = settings();
    kept.setValue(kOpenKey, open);
    kept.setValue(kGeometryKey, window_->saveGeometry());
}

bool FiguresCompanion::eventFilter(QObject* watched, QEvent* event) {
    if (window_ && watched == window_.get()) {
        if (event->type() == QEvent::Show) {
            remember(true);
        } else if (event->type() == QEvent::Close) {
            remember(false);
        }
    }
    return QObject::eventFilter(watched, event);
}

void FiguresCompanion::changed() {
    // One refresh for everything a click or a tick told: the handler runs to its end first.
    if (!isOpen() || refreshPending_) {
        return;
    }
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        if (isOpen()) {
            window_->refresh();
        }
    });
}

// Each tells of a change to what the figures show; the refresh reads the engine's spins.
void FiguresCompanion::spinRecorded(int /*number*/) {
    changed();
}

void FiguresCompanion::betJudged(const Judgement& /*judgement*/) {
    changed();
}

void FiguresCompanion::spinPlayed(const PlayedSpin& /*spin*/) {
    changed();
}

void FiguresCompanion::spinUndone(const PlayedSpin& /*spin*/) {
    changed();
}

void FiguresCompanion::spinRedone(const PlayedSpin& /*spin*/) {
    changed();
}

}  // namespace kelvash
