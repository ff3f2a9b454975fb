// A bare Qt window of the same size, caption and flags as Kelvash's, for the start-up benchmark
// to measure Kelvash against.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("Kelvash 3.5"));
    window.setFixedSize(441, 256);
    window.move(314, 168);
    window.show();
    return QApplication::exec();
}
