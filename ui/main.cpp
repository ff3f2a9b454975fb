// Start-up: one window at its place, the event loop until it is closed. Beside it, unless told
// otherwise, the session journal keeps every spin entered.

#include <QApplication>
#include <QStyleFactory>

#include <ctime>
#include <memory>

#include "error_box.h"
#include "kelvash_window.h"
#include "launch.h"

int main(int argc, char** argv) {
    const std::time_t sessionStart = std::time(nullptr);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvash"));
    QApplication::setApplicationVersion(QStringLiteral("3.5"));
    const kelvash::LaunchOptions options = kelvash::parseLaunchOptions(app);
    // The same look on every desktop, whatever theme it has.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    std::unique_ptr<kelvash::JournalKeeper> journal;
    if (options.journal) {
        journal = std::make_unique<kelvash::JournalKeeper>(options.journalFolder, sessionStart);
    }
    std::unique_ptr<kelvash::TKelvash_3> window;
    kelvash::MessageBoxErrorBox errorBox;
    bool created = false;
    kelvash::guarded(errorBox, nullptr, [&] {
        kelvash::WindowServices services;
        services.observer = journal.get();
        window = std::make_unique<kelvash::TKelvash_3>(services);
        created = true;
    });
    if (!created) {
        return 1;
    }
    window->show();
    return QApplication::exec();
}
