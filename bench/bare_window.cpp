// A bare Qt window of the same size, caption, place and flags as Kelvash's, for the start-up
// benchmark to measure Kelvash against.

#include <QApplication>
#include <QWidget>

#include "layout.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, kelvash::layout::kWindowFlags);
    window.setWindowTitle(kelvash::layout::kCaption);
    window.setFixedSize(kelvash::layout::kClientSize);
    window.move(kelvash::layout::kWindowPosition);
    window.show();
    return QApplication::exec();
}
