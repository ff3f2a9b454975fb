// Start-up: one window at its place, the event loop until it is closed. Beside it, unless told
// otherwise, the session journal keeps every spin entered, and its record the bets shown.

#include <QApplication>
#include <QStyleFactory>

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <memory>
#include <span>
#include <string_view>

#include "error_box.h"
#include "held_messages.h"
#include "journal_keeper.h"
#include "kelvash_app.h"
#include "kelvash_window.h"
#include "launch.h"

namespace {

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name also places the journals: ~/.local/share/kelvash.
void nameTheApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("kelvash"));
    QCoreApplication::setApplicationVersion(fromView(kelvash::kVersion));
}

// As main() has them; once the application is made, less those it took for itself.
std::span<const char* const> argumentsOf(int argc, char** argv) {
    return {argv, static_cast<std::size_t>(argc)};
}

// Help, the version and a bad option are still answered; the window cannot open.
int noDisplay(std::span<const char* const> arguments, const QString& why) {
    nameTheApplication();
    kelvash::parseLaunchOptions(arguments);
    std::fprintf(stderr, "kelvash: needs a graphical display (%s)\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::time_t sessionStart = std::time(nullptr);
    const kelvash::PlatformChoice choice = kelvash::choosePlatform(
        qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
        qEnvironmentVariable("WAYLAND_DISPLAY"));
    if (choice.platform.isEmpty()) {
        const QCoreApplication app(argc, argv);
        return noDisplay(argumentsOf(argc, argv), choice.why);
    }
    qputenv("QT_QPA_PLATFORM", kelvash::platformsToTry(choice.platform).toLocal8Bit());
    kelvash::HeldMessages startMessages;
    QApplication app(argc, argv);
    // What a program started from the window inherits.
    qputenv("QT_QPA_PLATFORM", choice.platform.toLocal8Bit());
    if (!kelvash::startedOnChosen(choice.platform, QGuiApplication::platformName())) {
        const QString why = startMessages.firstFromThePlatform();
        return noDisplay(argumentsOf(argc, argv),
                         why.isEmpty() ? choice.platform + QStringLiteral(" did not start") : why);
    }
    startMessages.release();
    nameTheApplication();
    // Ties the window to its desktop entry: its icon and name in the task bar.
    QGuiApplication::setDesktopFileName(fromView(kelvash::kAppId));
    const kelvash::LaunchOptions options = kelvash::parseLaunchOptions(argumentsOf(argc, argv));
    // The same look on every desktop, whatever theme it has.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    std::unique_ptr<kelvash::JournalKeeper> journal;
    if (options.journal) {
        journal = std::make_unique<kelvash::JournalKeeper>(options.journalFolder, sessionStart);
        journal->setTable(options.table);  // checked with the options
    }
    std::unique_ptr<kelvash::TKelvash_3> window;
    kelvash::MessageBoxErrorBox errorBox;
    bool created = false;
    kelvash::guarded(errorBox, nullptr, [&] {
        kelvash::WindowServices services;
        services.journal = journal.get();
        window = std::make_unique<kelvash::TKelvash_3>(services);
        created = true;
    });
    if (!created) {
        return 1;
    }
    window->show();
    if (options.figures) {
        window->companion().open();
    } else {
        window->companion().reopenIfItWasOpen();
    }
    return QApplication::exec();
}
