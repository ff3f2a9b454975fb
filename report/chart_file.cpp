#include "chart_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

namespace kelvash {

namespace {

// Lines and lettering on flat colour: a high quality keeps them free of blur.
constexpr int kJpegQuality = 95;

bool endsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char wanted, char given) {
                          return wanted == std::tolower(static_cast<unsigned char>(given));
                      });
}

}  // namespace

std::optional<ChartFormat> chartFormatFor(std::string_view path) {
    for (const ChartExtension& known : kChartExtensions) {
        if (endsWithNoCase(path, known.extension)) {
            return known.format;
        }
    }
    return std::nullopt;
}

ChartFile::ChartFile(std::string path, ChartFormat format)
    : path_(std::move(path)), format_(format) {}

bool ChartFile::open() {
    // Opened by its bytes: a name that is not in the locale's encoding would not come back the
    // same from a QString.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error_ = std::generic_category().message(errno);
        return false;
    }
    if (file_.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        return true;
    }
    error_ = file_.errorString().toStdString();
    ::close(fd);
    return false;
}

bool ChartFile::save(const ChartPaint& paint, const QString& title) {
    const bool written = format_ == ChartFormat::Svg ? writeSvg(paint, title) : writeImage(paint);
    if (written && file_.flush()) {
        file_.close();
        return true;
    }
    if (error_.empty()) {
        error_ = file_.errorString().toStdString();
    }
    file_.close();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    return false;
}

bool ChartFile::writeImage(const ChartPaint& paint) {
    QImageWriter writer(&file_, format_ == ChartFormat::Png ? "png" : "jpeg");
    if (format_ == ChartFormat::Jpeg) {
        writer.setQuality(kJpegQuality);
    }
    if (writer.write(drawChart(paint))) {
        return true;
    }
    // A device fault says more than the writer's own words for it.
    if (file_.error() == QFileDevice::NoError) {
        error_ = writer.errorString().toStdString();
    }
    return false;
}

bool ChartFile::writeSvg(const ChartPaint& paint, const QString& title) {
    // Drawn in memory first: the generator does not tell of a failed write, the file does.
    QBuffer drawing;
    QSvgGenerator svg;
    svg.setOutputDevice(&drawing);
    svg.setSize(kChartSize);
    svg.setViewBox(QRect(QPoint(0, 0), kChartSize));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) {
        error_ = "cannot draw SVG";
        return false;
    }
    paint(painter, QRectF(QPointF(0, 0), QSizeF(kChartSize)));
    painter.end();
    return file_.write(drawing.data()) == drawing.size();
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
