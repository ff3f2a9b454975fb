/*
 * Builds the board's window and joins it to the engine in both directions. Clicks, slider moves
 * and timer ticks go to the engine through handle(), and the engine answers by calling the show,
 * check, enable and history methods here, which set the controls. The engine holds the state of
 * play, so the controls are a picture of it and are drawn once in full at the end of the
 * constructor. The journal and the companion are attached to the same engine, and the right-click
 * menu reaches both. Entering, undoing and redoing a spin from beside the board take the same path
 * as a click.
 */
#include "kelvash_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "accessibility.h"
#include "file_names.h"
#include "fonts.h"
#include "layout.h"
#include "palette.h"
#include "pictures.h"
#include "placement.h"

namespace kelvash {

namespace {

// The widest line of the right-click menu, in pixels.
constexpr int kMenuLineWidth = 320;

// The view borrows the characters of text, so a caller has to use or copy it while they are still
// there.
QLatin1StringView latin1(std::string_view text) {
    return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
}

// There is no default branch, so a compiler with its warnings on can point out an enumerator added
// later and not handled here.
QColor historyColour(HistoryColour colour) {
    switch (colour) {
        case HistoryColour::Red:
            return palette::kRed;
        case HistoryColour::Green:
            return palette::kGreen;
        case HistoryColour::Black:
            break;
    }
    return palette::kBlack;
}

// Shared ownership lets several controls show one picture, as the unlit tiles do.
std::shared_ptr<LazyPicture> lazy(std::function<QImage(qreal)> paint) {
    return std::make_shared<LazyPicture>(std::move(paint));
}

QLabel* makeLabel(QWidget* parent, const QRect& geometry, const QString& name, const QFont& font,
                  const QColor& text, const QColor& box) {
    // The parent owns the label and deletes it, so the raw pointers that the window keeps need no
    // delete of their own.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setFocusPolicy(Qt::NoFocus);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, text);
    // An invalid colour, as given for Label3, leaves the background unfilled, so the shape
    // underneath shows through.
    if (box.isValid()) {
        colours.setColor(QPalette::Window, box);
        label->setAutoFillBackground(true);
    }
    label->setPalette(colours);
    return label;
}

// A radio button, check box or slider in the window's colours; never takes the keyboard focus.
template <class Control>
Control* makeControl(QWidget* parent, const QRect& geometry, const QString& name) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    control->setFocusPolicy(Qt::NoFocus);
    control->setCursor(Qt::PointingHandCursor);
    return control;
}

void colourButton(QAbstractButton* button, const QString& caption, const QFont& font,
                  const QColor& text, const QColor& box) {
    button->setText(caption);
    button->setFont(font);
    QPalette colours = button->palette();
    colours.setColor(QPalette::WindowText, text);
    // The line above sets the colour for all states, Disabled included, so this one has to follow
    // it; the other way round, a disabled caption would lose its grey.
    colours.setColor(QPalette::Disabled, QPalette::WindowText, palette::kGrey);
    colours.setColor(QPalette::Window, box);
    colours.setColor(QPalette::Button, box);
    button->setPalette(colours);
    button->setAutoFillBackground(true);
}

}  // namespace

// Where the error box, a dialog, the timers or the clock is null, the window uses its own; a null
// journal means that no journal is kept. Services passed in are borrowed, so they have to stay
// alive for as long as the window uses them.
TKelvash_3::TKelvash_3(const WindowServices& services)
    : QWidget(nullptr, layout::kWindowFlags),
      errorBox_(services.errorBox != nullptr ? *services.errorBox : ownErrorBox_),
      saveDialog_(services.saveDialog != nullptr ? *services.saveDialog : ownSaveDialog_),
      tableDialog_(services.tableDialog != nullptr ? *services.tableDialog : ownTableDialog_) {
    setObjectName(QStringLiteral("Kelvash_3"));
    setWindowTitle(layout::kCaption);
    setFixedSize(layout::kClientSize);
    setFont(fonts::font(fonts::kDefaultPixels, false));
    setFocusPolicy(Qt::NoFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::kGrey);
    colours.setColor(QPalette::WindowText, palette::kBlack);
    setPalette(colours);
    setAutoFillBackground(true);
    installControlAccessibility();
    // The controls come before the engine, which is given this window to show its state on: a show
    // method called without them would follow an unset pointer.
    buildControls();
    describeControls();

    TimerService* timers = services.timers;
    // Only the window's own timers are made to rest. With timers passed in, ownTimers_ stays null
    // and handle() has nothing to wake.
    if (timers == nullptr) {
        ownTimers_ = std::make_unique<QtTimers>([this](TimerId id) { onTimer(id); });
        // Once the labels show the state, only another handler can change it, and every
        // handler wakes the refresh: idle, the window takes no ticks at all.
        ownTimers_->restAfterEachTick(TimerId::Show_Data);
        timers = ownTimers_.get();
    }
    const Clock& clock = services.clock != nullptr ? *services.clock : ownClock_;
    engine_ = std::make_unique<SpinEngine>(*this, *timers, clock);
    // Observers are added in a fixed order: those of the services, then the journal with its
    // recorder, and the companion last.
    for (SessionObserver* observer : services.observers) {
        engine_->addObserver(observer);
    }
    journal_ = services.journal;
    if (journal_ != nullptr) {
        journal_->follow(*engine_);
        journal_->onHealthChange(
            [this](const KeptFileHealth& health) { journalHealthChanged(health); });
    }
    // Needs the engine for its list of played spins, and has to be there before the stake source
    // below, which asks it for the stake of a spin.
    companion_ = std::make_unique<FiguresCompanion>(*this, *this, engine_->playedSpins(), clock);
    engine_->addObserver(companion_.get());
    engine_->setStakeSource(
        [this](const PlayedSpin& spin) { return companion_->money().stakeFor(spin); });
    // The engine owns what these controls show and tells of changes only: this shows where it
    // starts.
    engine_->showEverything();
    move(layout::kWindowPosition);
}

TKelvash_3::~TKelvash_3() {
    // The journal may outlive the window: it must not tell a window that has gone.
    if (journal_ != nullptr) {
        journal_->onHealthChange({});
    }
}

void TKelvash_3::buildControls() {
    buildHeader();
    buildBoard();
    buildBetStrip();
    buildBottomBar();
    // Stays last, because it raises controls that the four builders above must have made.
    stackControls();
}

void TKelvash_3::buildHeader() {
    Image38 = new PictureControl(this, layout::kBanner, QStringLiteral("Image38"),
                                 lazy([](qreal dpr) { return pictures::banner(dpr); }));
    CGauge1 = new GaugeWidget(this, layout::kCGauge1, QStringLiteral("CGauge1"), palette::kOrange,
                              palette::kBlack, false);
    const QFont small9 = fonts::font(fonts::kSmallPixels, false);
    for (std::size_t i = 0; i < His.size(); ++i) {
        His[i] =
            makeLabel(this, layout::historyCell(static_cast<int>(i)),
                      QStringLiteral("His%1").arg(i + 1), small9, palette::kWhite, palette::kBlack);
    }
    SaveLog = new FlatButton(this, layout::kSaveLog, QStringLiteral("SaveLog"),
                             layout::kSaveLogCaption, small9, palette::kBlack);
    connect(SaveLog, &ClickableControl::clicked, this, &TKelvash_3::SaveLogClick);

    const QFont bold9 = fonts::font(fonts::kSmallPixels, true);
    Mode1 = makeControl<SingleClick<QRadioButton>>(this, layout::kMode1, QStringLiteral("Mode1"));
    colourButton(Mode1, QStringLiteral("Mode1"), bold9, palette::kYellow, palette::kBlack);
    Mode1->setEnabled(false);
    // Two lambdas, one inside the other: the outer one is the signal's slot, and the inner one is
    // the work that handle() runs under its guard.
    connect(Mode1, &QRadioButton::clicked, this,
            [this] { handle([this] { engine_->clickMode1(); }); });
    Mode2 = makeControl<SingleClick<QRadioButton>>(this, layout::kMode2, QStringLiteral("Mode2"));
    colourButton(Mode2, QStringLiteral("Mode2"), bold9, palette::kYellow, palette::kBlack);
    connect(Mode2, &QRadioButton::clicked, this,
            [this] { handle([this] { engine_->clickMode2(); }); });
}

void TKelvash_3::buildBoard() {
    // One picture serves all the unlit tiles, since its painter takes no number. A lit tile has a
    // picture of its own, painted for its n.
    const auto unlit = lazy([](qreal dpr) { return pictures::unlitTile(dpr); });
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        const Position place = TilePosition(n);
        const QRect tile(place.left, place.top, kTileWidth, kTileHeight);
        const auto index = static_cast<std::size_t>(n);
        // The two pictures of a number share one rectangle, with Num stacked above Image. Showing
        // Num lights the tile and hiding it uncovers the unlit picture. Only Num is connected to
        // clickTile(), so the unlit picture enters no spin.
        Image[index] = new PictureControl(this, tile, QStringLiteral("Image%1").arg(n), unlit);
        Num[index] = new PictureControl(this, tile, QStringLiteral("Num_%1").arg(n),
                                        lazy([n](qreal dpr) { return pictures::litTile(n, dpr); }));
        Image[index]->setOpaque(true);
        Num[index]->setOpaque(true);
        Num[index]->setClickable(true);
        connect(Num[index], &ClickableControl::clicked, this,
                [this, n] { handle([this, n] { engine_->clickTile(n); }); });
    }
}

void TKelvash_3::buildBetStrip() {
    Image37 = new PictureControl(this, layout::kBetStrip, QStringLiteral("Image37"),
                                 lazy([](qreal dpr) { return pictures::betStrip(dpr); }));
    // The code serves as the index into both Bet and layout::kBetPictures, so the places in the
    // layout have to follow the order of the bet codes.
    for (BetCode code = 0; code < kBetCount; ++code) {
        const auto index = static_cast<std::size_t>(code);
        Bet[index] = new PictureControl(
            this, layout::kBetPictures[index], QString(latin1(betPictureName(code))),
            lazy([code](qreal dpr) { return pictures::betPicture(code, dpr); }));
    }
    Current_Num =
        makeLabel(this, layout::kCurrentNum, QStringLiteral("Current_Num"),
                  fonts::font(fonts::kDefaultPixels, true), palette::kYellow, palette::kBlack);
}

void TKelvash_3::buildBottomBar() {
    const QFont bold11 = fonts::font(fonts::kDefaultPixels, true);
    Shape2 = new ShapeControl(this, layout::kShape2, QStringLiteral("Shape2"),
                              ShapeControl::Kind::RoundRect, palette::kSilver);
    Label2 = makeLabel(this, layout::kLabel2, QStringLiteral("Label2"), bold11, palette::kBlack,
                       palette::kSilver);
    Label2->setText(layout::kSafeLevelCaption);
    Shape1 = new ShapeControl(this, layout::kShape1, QStringLiteral("Shape1"),
                              ShapeControl::Kind::RoundRect, palette::kGrey, palette::kBlack);
    // The width is 0 only until a slider value is shown, when fitLabel3() sets it.
    Label3 = makeLabel(this, QRect(layout::kLabel3Place, QSize(0, layout::kLabel3Height)),
                       QStringLiteral("Label3"), bold11, palette::kWhite, QColor());
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    TrackBar1 =
        makeControl<SingleClick<QSlider>>(this, layout::kTrackBar1, QStringLiteral("TrackBar1"));
    TrackBar1->setOrientation(Qt::Horizontal);
    // Both ends belong to the range, so the slider has kSafeLevelPositions + 1 stops.
    TrackBar1->setRange(0, kSafeLevelPositions);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(1);
    TrackBar1->setEnabled(false);
    // setStyle() does not take ownership: the style stays with trackBarStyle_.
    TrackBar1->setStyle(trackBarStyle_.get());
    // Connected after the range is set, so nothing in this setup can call sliderMoved() while
    // engine_ is still null. Unlike clicked, valueChanged is also emitted when code moves the
    // slider.
    connect(TrackBar1, &QSlider::valueChanged, this,
            [this] { handle([this] { engine_->sliderMoved(); }); });

    CGauge2 = new GaugeWidget(this, layout::kCGauge2, QStringLiteral("CGauge2"), palette::kRed,
                              palette::kBlack, true);
    ReCalculate = new FlatButton(this, layout::kReCalculate, QStringLiteral("ReCalculate"),
                                 layout::kReCalculateCaption, bold11, palette::kWhite);
    connect(ReCalculate, &ClickableControl::clicked, this,
            [this] { handle([this] { engine_->clickReCalculate(); }); });

    Shape4 = new ShapeControl(this, layout::kShape4, QStringLiteral("Shape4"),
                              ShapeControl::Kind::Circle, palette::kOrange);
    CatchingRows = makeControl<SingleClick<QCheckBox>>(this, layout::kCatchingRows,
                                                       QStringLiteral("CatchingRows"));
    colourButton(CatchingRows, layout::kCatchingRowsCaption, bold11, palette::kBlack,
                 palette::kOrange);
    connect(CatchingRows, &QCheckBox::clicked, this,
            [this] { handle([this] { engine_->clickCatchingRows(); }); });
    Shape3 = new ShapeControl(this, layout::kShape3, QStringLiteral("Shape3"),
                              ShapeControl::Kind::Circle, palette::kOrange);
}

// Later controls paint over earlier ones; the framework's own controls lie over all the drawn
// ones.
void TKelvash_3::stackControls() {
    // raise() puts a control above its siblings, so after the loop the last in the list is on top.
    // A control left out would end up beneath all of these. Num has to come after Image, or a lit
    // tile would be hidden by its unlit picture, and Label3 after Shape1, the box it is written
    // on.
    std::vector<QWidget*> order{Shape2, Image38, CGauge2};
    order.insert(order.end(), Image.begin(), Image.end());
    order.push_back(Image37);
    order.insert(order.end(), Num.begin(), Num.end());
    order.insert(order.end(), {CGauge1, Current_Num});
    order.insert(order.end(), Bet.begin(), Bet.end());
    order.insert(order.end(), {ReCalculate, Label2, Shape1, Label3, Shape3, Shape4});
    order.insert(order.end(), His.begin(), His.end());
    order.insert(order.end(), {SaveLog, TrackBar1, CatchingRows, Mode1, Mode2});
    for (QWidget* control : order) {
        control->raise();
    }
}

// Names for a screen reader; the labels, check box and radio buttons say their own texts.
void TKelvash_3::describeControls() {
    Image38->setAccessibleName(layout::kCaption);
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        const auto index = static_cast<std::size_t>(n);
        const QString number = QString(latin1(numberText(n)));
        Num[index]->setAccessibleName(number);
        Image[index]->setAccessibleName(number);
        Image[index]->setAccessibleDescription(QStringLiteral("locked"));
    }
    Image37->setAccessibleName(QStringLiteral("Bets"));
    for (BetCode code = 0; code < kBetCount; ++code) {
        Bet[static_cast<std::size_t>(code)]->setAccessibleName(QString(latin1(betCaption(code))));
        Bet[static_cast<std::size_t>(code)]->setAccessibleDescription(
            QStringLiteral("the recommended bet"));
    }
    Current_Num->setAccessibleName(QStringLiteral("Current number"));
    CGauge1->setAccessibleName(QStringLiteral("Calculation"));
    CGauge2->setAccessibleName(QStringLiteral("Re-calculation"));
    ReCalculate->setAccessibleName(layout::kReCalculateCaption);
    SaveLog->setAccessibleName(QStringLiteral("Log"));
    SaveLog->setAccessibleDescription(QStringLiteral("Save every spin to a text file"));
    TrackBar1->setAccessibleName(layout::kSafeLevelCaption);
    Label3->setAccessibleName(QStringLiteral("Safe Level value"));
    for (std::size_t i = 0; i < His.size(); ++i) {
        His[i]->setAccessibleDescription(QStringLiteral("spin %1 back").arg(i + 1));
        // Gives the cell its accessible name as well, so that the cells have one before the first
        // spin.
        showHistoryCell(i);
    }
}

// Clicks, slider moves, the window's own ticks and spins entered, undone or redone from outside
// all run through here. New code that changes the engine's state has to do the same: otherwise it
// runs without the guard, and a resting Show_Data tick is not woken, which leaves the labels
// showing old values.
template <class Handler>
void TKelvash_3::handle(Handler&& handler) {
    guarded(errorBox_, this, std::forward<Handler>(handler));
    // Whatever ran may have changed what the labels show: let their refresh tick again.
    if (ownTimers_) {
        ownTimers_->wakeResting();
    }
}

void TKelvash_3::onTimer(TimerId id) {
    handle([this, id] { engine_->onTimer(id); });
}

void TKelvash_3::SaveLogClick() {
    handle([this] { logSaver_.SaveLogClick(this, engine_->state().NumbersList2); });
}

void TKelvash_3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A first fit with the size known so far; the queued one below repeats it with the frame
    // included.
    fitOnItsScreen(*this);
    // The frame's own size is known once the window manager has framed the window.
    QTimer::singleShot(0, this, [this] { fitOnItsScreen(*this); });
}

void TKelvash_3::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Paint events come again and again, so the flag lets only the first queue finishFirstShow().
    // It is set before that call, since fitLabel3() reads it to decide whether text may be
    // measured.
    if (!painted_) {
        painted_ = true;
        // Once this first paint has ended, with the window on the screen.
        QTimer::singleShot(0, this, &TKelvash_3::finishFirstShow);
    }
}

// What needs the fonts and is not seen in the first frame: the icon, which the window manager
// shows, and the slider value's exact width.
void TKelvash_3::finishFirstShow() {
    // 32 pixels as laid out, and twice that for a scaled screen.
    QIcon icon(QPixmap::fromImage(pictures::icon(layout::kIconSide)));
    icon.addPixmap(QPixmap::fromImage(pictures::icon(2 * layout::kIconSide)));
    setWindowIcon(icon);
    fitLabel3();
}

void TKelvash_3::keyPressEvent(QKeyEvent* event) {
    event->ignore();  // no key does anything here
}

void TKelvash_3::closeEvent(QCloseEvent* event) {
    // Set before the companion closes, so that nothing this sets off can still enter, undo or redo
    // a spin through the methods below.
    closed_ = true;
    companion_->closeWithTheBoard();
    QWidget::closeEvent(event);
}

// ---- beside the board: the menu and the companion ----

bool TKelvash_3::takesSpins() const {
    return !closed_ && engine_->boardUnlocked();
}

bool TKelvash_3::enterSpin(int number) {
    // The number can come from outside the board's tiles, so it is checked before it reaches the
    // engine. A locked board or a closed window also gives false.
    if (!isNumber(number) || !takesSpins()) {
        return false;
    }
    handle([this, number] { engine_->clickTile(number); });
    // Means that the click was handed to the engine. Unlike undoSpin(), nothing comes back from
    // the engine to say what became of it.
    return true;
}

bool TKelvash_3::undoSpin() {
    if (closed_) {
        return false;
    }
    // handle() returns nothing, so the engine's answer comes out through this local. It stays
    // false when the work ends before the assignment.
    bool done = false;
    handle([this, &done] { done = engine_->undo(); });
    return done;
}

bool TKelvash_3::redoSpin() {
    if (closed_) {
        return false;
    }
    bool done = false;
    handle([this, &done] { done = engine_->redo(); });
    return done;
}

QString TKelvash_3::journalState() const {
    if (journal_ == nullptr) {
        return QStringLiteral("not kept: started with --no-journal");
    }
    return journal_->state();
}

std::optional<std::filesystem::path> TKelvash_3::journalFolder() const {
    return journal_ != nullptr ? std::optional(journal_->folder()) : std::nullopt;
}

void TKelvash_3::contextMenuEvent(QContextMenuEvent* event) {
    // Only the mouse opens it: no key has a function of its own on the board.
    if (event->reason() != QContextMenuEvent::Mouse) {
        event->ignore();
        return;
    }
    QMenu menu(this);
    // Without a value the entry falls back to the plain word. A value of 17 reads "Undo spin 17",
    // while canUndo() alone decides whether the entry can be chosen.
    const std::optional<int> undoable = engine_->undoableSpin();
    QAction* undo = menu.addAction(undoable ? QStringLiteral("Undo spin %1").arg(*undoable)
                                            : QStringLiteral("Undo"));
    undo->setEnabled(engine_->canUndo());
    const std::optional<int> redoable = engine_->redoableSpin();
    QAction* redo = menu.addAction(redoable ? QStringLiteral("Redo spin %1").arg(*redoable)
                                            : QStringLiteral("Redo"));
    redo->setEnabled(engine_->canRedo());
    menu.addSeparator();
    QAction* figures =
        menu.addAction(companion_->isOpen() ? QStringLiteral("Hide the session figures")
                                            : QStringLiteral("Show the session figures"));
    QAction* table = menu.addAction(
        journal_ != nullptr && !journal_->table().empty()
            ? QStringLiteral("Table: %1\u2026").arg(QString::fromStdString(journal_->table()))
            : QStringLiteral("Name the table\u2026"));
    table->setEnabled(journal_ != nullptr);
    QAction* folder = menu.addAction(QStringLiteral("Open the journal folder"));
    // With an error code passed in, is_directory() reports a folder that cannot be examined as
    // missing instead of throwing.
    std::error_code noFolder;
    const bool folderExists =
        journal_ != nullptr && std::filesystem::is_directory(journal_->folder(), noFolder);
    folder->setEnabled(folderExists);
    if (journal_ != nullptr && !folderExists) {
        folder->setText(QStringLiteral("Open the journal folder (made at the first spin)"));
    }
    // The menu stays narrow: a long folder name is cut in its middle, and shown whole in the
    // line's tooltip.
    const QString journal = QStringLiteral("Journal: ") + journalState();
    QAction* state =
        menu.addAction(menu.fontMetrics().elidedText(journal, Qt::ElideMiddle, kMenuLineWidth));
    state->setToolTip(journal);
    // A QMenu does not show the tooltips of its entries unless told to.
    menu.setToolTipsVisible(true);
    menu.addSeparator();
    QAction* about = menu.addAction(QStringLiteral("About Kelvash"));

    // exec() runs an event loop of its own, so ticks go on while the menu is open and its entries
    // show the state from when it opened. The choice is therefore acted on with fresh answers:
    // undoSpin() and redoSpin() ask the engine again, and isOpen() is read anew. A menu dismissed
    // without a choice gives null, which matches no entry.
    const QAction* chosen = menu.exec(event->globalPos());
    if (chosen == undo) {
        undoSpin();
    } else if (chosen == redo) {
        redoSpin();
    } else if (chosen == figures) {
        companion_->isOpen() ? companion_->close() : companion_->open();
    } else if (chosen == table && journal_ != nullptr) {
        nameTheTable();
    } else if (chosen == folder && journal_ != nullptr) {
        openJournalFolder();
    } else if (chosen == about) {
        showAbout();
    }
}

// Needs a journal: the menu disables the entry without one, and the caller tests for it again
// before coming here. The same holds for openJournalFolder().
void TKelvash_3::nameTheTable() {
    const std::optional<QString> name =
        tableDialog_.run(this, QString::fromStdString(journal_->table()));
    // The dialog takes no name the record would refuse.
    if (name && !journal_->setTable(name->toStdString())) {
        companion_->scheduleRefresh();
    }
}

void TKelvash_3::openJournalFolder() {
    // The desktop gets the folder's exact bytes through fileUrl(), while the message below uses
    // shownName(), whose text is for reading and may not lead back to the folder.
    if (!QDesktopServices::openUrl(fileUrl(journal_->folder()))) {
        notice().tell(QStringLiteral("Kelvash: the journal folder cannot be opened"),
                      QStringLiteral("No program here opens folders. The journals are in %1.")
                          .arg(shownName(journal_->folder())));
    }
}

// The first fault is told where the player looks; a recovery, and every later change, shows in
// the menu's and the companion's journal line.
void TKelvash_3::journalHealthChanged(const KeptFileHealth& health) {
    // faultTold_ is true from the notice of a failure until the notice of its recovery. Health
    // that goes failing, failing, keeping, failing gives a notice, silence, a notice of recovery
    // and a new notice of failure.
    if (!health.keeping && !faultTold_) {
        faultTold_ = true;
        notice().tell(
            QStringLiteral("Kelvash: the spins are not being kept"),
            QStringLiteral("The session journal or its record cannot be written (%1). Play goes "
                           "on, and Kelvash tries again at every spin; \"Log  >>\" saves the "
                           "session's spins.")
                .arg(QString::fromStdString(health.problem)));
    } else if (health.keeping && faultTold_) {
        // Told once it failed, the player is told once it works again; a later failure is told
        // anew.
        faultTold_ = false;
        notice().tell(QStringLiteral("Kelvash: the spins are kept again"),
                      QStringLiteral("The session journal and its record are written again, "
                                     "with every spin of this session."));
    } else if (health.keeping && !health.risk.empty() && !riskTold_) {
        // Not cleared in this function, so the risk is told once however often it is reported. A
        // call that ends a told failure takes the branch above, even when it names a risk as well.
        riskTold_ = true;
        notice().tell(QStringLiteral("Kelvash: the journal folder is not yours alone"),
                      QStringLiteral("The spins are kept, but %1. Should a file be moved or "
                                     "replaced there, Kelvash writes its spins back; a folder "
                                     "of your own keeps them private.")
                          .arg(QString::fromStdString(health.risk)));
    }
    companion_->scheduleRefresh();
}

JournalNotice& TKelvash_3::notice() {
    // Made at the first notice, so a window with nothing to tell has none; later notices use the
    // same one, which lets a new note replace the last.
    if (!journalNotice_) {
        journalNotice_ = std::make_unique<JournalNotice>(*this);
    }
    return *journalNotice_;
}

void TKelvash_3::showAbout() {
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, QStringLiteral("About Kelvash"),
                        QStringLiteral("%1\n\nRecords each spin, judges the bet it recommended "
                                       "last and lights the next. No system beats the "
                                       "wheel: every even-money bet wins 18 times in 37, "
                                       "whatever came before.")
                            .arg(layout::kCaption),
                        QMessageBox::Close, this);
    // The box deletes itself when closed, as nothing here keeps a pointer to it. It is shown
    // without blocking, so the board can be played while it is open.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

Advice TKelvash_3::advice() const {
    // Worked out from the engine's present state at each call and not stored, so a caller that
    // waited for a scheduled refresh gets the advice as it is then.
    return adviceFor(engine_->state(), engine_->boardUnlocked());
}

// Each change that may change what the lit bet means is told to the companion.
void TKelvash_3::adviceMayChange() {
    // The engine can call the show methods while the constructor is still running, before there is
    // a companion to tell.
    if (companion_) {
        companion_->scheduleAdvice();
    }
}

// ---- what the engine shows ----

void TKelvash_3::showTile(int n, bool lit) {
    // A number outside the range is passed over: cast to an unsigned index, -1 would become a huge
    // one, far beyond the end of Num.
    if (isNumber(n)) {
        Num[static_cast<std::size_t>(n)]->setVisible(lit);
    }
    adviceMayChange();
}

void TKelvash_3::showBetPicture(BetCode code, bool visible) {
    // The same guard as for tiles, here for the index into Bet.
    if (isBetCode(code)) {
        Bet[static_cast<std::size_t>(code)]->setVisible(visible);
    }
    adviceMayChange();
}

void TKelvash_3::setGaugeProgress(Gauge gauge, int progress) {
    (gauge == Gauge::CGauge1 ? CGauge1 : CGauge2)->setProgress(progress);
}

void TKelvash_3::enableReCalculate(bool enabled) {
    ReCalculate->setEnabled(enabled);
    adviceMayChange();
}

void TKelvash_3::showSliderValue(std::string_view text) {
    Label3->setText(latin1(text));
    fitLabel3();
    adviceMayChange();
}

// Called for each new slider value, and once more by finishFirstShow(), which replaces the width
// of the box by the measured one.
void TKelvash_3::fitLabel3() {
    // Measuring text loads the fonts, which costs more than the rest of the start together: until
    // the first paint has loaded them, the label spans its box, which shows the same text.
    const int width = painted_ ? Label3->fontMetrics().horizontalAdvance(Label3->text())
                               : layout::kShape1.right() - layout::kLabel3Place.x();
    Label3->resize(width, layout::kLabel3Height);
}

void TKelvash_3::checkCatchingRows(bool checked) {
    // The check box and the two radio buttons are connected by clicked, which setChecked() does
    // not emit. So the engine can set them from here without its own change coming back to it as a
    // click.
    CatchingRows->setChecked(checked);
}

void TKelvash_3::enableCatchingRows(bool enabled) {
    CatchingRows->setEnabled(enabled);
}

// An exclusive radio button that is on does not go off by setChecked(false). To clear Mode1, the
// other button is switched on, and that switches Mode1 off.
void TKelvash_3::checkMode1(bool checked) {
    (checked ? Mode1 : Mode2)->setChecked(true);  // the pair is exclusive
    adviceMayChange();
}

void TKelvash_3::showCurrentNumber(std::string_view text) {
    Current_Num->setText(latin1(text));
}

void TKelvash_3::pushHistory(int number) {
    history_.push(numberText(number));
    // A push moves the captions along by one, so all the cells are shown again and not just the
    // first.
    for (std::size_t i = 0; i < His.size(); ++i) {
        showHistoryCell(i);
    }
}

void TKelvash_3::popHistory(std::optional<int> oldest) {
    // The engine supplies the number for the far end, since the strip has already let go of what
    // moved out of it.
    history_.pop(oldest ? std::optional<std::string_view>(numberText(*oldest)) : std::nullopt);
    for (std::size_t i = 0; i < His.size(); ++i) {
        showHistoryCell(i);
    }
}

void TKelvash_3::showHistoryCell(std::size_t index) {
    // Text, colour and accessible name come from the same cell, so what a screen reader says
    // matches what is seen.
    const HistoryCell& cell = history_.cells()[index];
    QLabel* label = His[index];
    label->setText(QString::fromStdString(cell.caption));
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, historyColour(cell.colour));
    label->setPalette(colours);
    label->setAccessibleName(historyCellName(cell));
}

// sliderMoved() passes no value along, so the slider's position is to be had here.
int TKelvash_3::sliderPosition() const {
    return TrackBar1->value();
}

}  // namespace kelvash
