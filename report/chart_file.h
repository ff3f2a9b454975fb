#pragma once
// A chart in a file, in the format its name asks for, opened before the work that it charts so
// that a path that cannot be written is found before anything is done, and the Qt Gui
// application that painting text needs where no window runs.

#include <QFile>
#include <QGuiApplication>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "chart.h"

namespace kelvash {

enum class ChartFormat { Png, Jpeg, Svg };

// The extensions a chart's file name may end in, each format's in a row, and what each asks for.
struct ChartExtension {
    std::string_view extension;
    ChartFormat format;
};
inline constexpr std::array<ChartExtension, 4> kChartExtensions{{{".png", ChartFormat::Png},
                                                                 {".jpg", ChartFormat::Jpeg},
                                                                 {".jpeg", ChartFormat::Jpeg},
                                                                 {".svg", ChartFormat::Svg}}};

// The format a file's name asks for by its extension, in any case; none for any other name.
std::optional<ChartFormat> chartFormatFor(std::string_view path);

class ChartFile {
  public:
    // `path` is taken byte for byte, whatever its encoding: the chart lands at exactly that name.
    ChartFile(std::string path, ChartFormat format);

    bool open();
    // Paints the chart at kChartSize into the file: an image for PNG and JPEG, drawing commands
    // for SVG. A chart that could not be written whole is removed, not left half-written.
    bool save(const ChartPaint& paint, const QString& title);
    // Why the last open() or save() failed.
    const std::string& error() const { return error_; }

  private:
    bool writeImage(const ChartPaint& paint);
    bool writeSvg(const ChartPaint& paint, const QString& title);

    std::string path_;
    QFile file_;  // opened on the file that open() made at path_
    ChartFormat format_;
    std::string error_;
};

// Makes a QGuiApplication, on the offscreen platform unless QT_QPA_PLATFORM says otherwise,
// when there is none yet, and ends it when it goes. While it lives only Qt's errors reach
// stderr, not its warnings about the session it runs in.
class ChartPainting {
  public:
    ChartPainting();
    ChartPainting(const ChartPainting&) = delete;
    ChartPainting& operator=(const ChartPainting&) = delete;
    ~ChartPainting();

  private:
    std::unique_ptr<QGuiApplication> app_;
};

}  // namespace kelvash
