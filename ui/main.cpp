// Start-up: one window at its place, the event loop until it is closed.

#include <QApplication>
#include <QStyleFactory>

#include "error_box.h"
#include "kelvash_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The same look on every desktop, whatever theme it has.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<kelvash::TKelvash_3> window;
    kelvash::MessageBoxErrorBox errorBox;
    bool created = false;
    kelvash::guarded(errorBox, nullptr, [&] {
        window = std::make_unique<kelvash::TKelvash_3>();
        created = true;
    });
    if (!created) {
        return 1;
    }
    window->show();
    return QApplication::exec();
}
