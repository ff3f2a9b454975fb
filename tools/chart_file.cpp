#include "chart_file.h"

#include <iostream>

namespace kelvash {

ChartFile::ChartFile(const std::string& path) : file_(QFile::decodeName(path.c_str())) {}

bool ChartFile::open() {
    if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return true;
    }
    error_ = file_.errorString().toStdString();
    return false;
}

bool ChartFile::save(const QImage& image) {
    if (image.save(&file_, "PNG") && file_.flush()) {
        file_.close();
        return true;
    }
    error_ = file_.errorString().toStdString();
    file_.close();
    QFile::remove(file_.fileName());
    return false;
}

namespace {

QtMessageHandler qtHandlerBefore = nullptr;

// Qt's notes on the session it finds itself in (no runtime folder, say) mean nothing to someone
// who asked for a chart; its errors still reach stderr.
void onlyQtErrors(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) {
        return;
    }
    if (qtHandlerBefore != nullptr) {
        qtHandlerBefore(type, context, message);
    } else {
        std::cerr << qFormatLogMessage(type, context, message).toStdString() << '\n';
    }
}

}  // namespace

ChartPainting::ChartPainting() {
    qtHandlerBefore = qInstallMessageHandler(onlyQtErrors);
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QGuiApplication keeps references to its arguments for its whole life.
    static int argc = 1;
    static char name[] = "kelvash-replay";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
}

ChartPainting::~ChartPainting() {
    app_.reset();
    qInstallMessageHandler(qtHandlerBefore);
}

}  // namespace kelvash
