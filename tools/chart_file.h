#pragma once
// Where the command line's chart goes: its file, opened before the replay so that a path that
// cannot be written is found before anything is printed, and the Qt Gui application that
// painting text needs.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <string>

namespace kelvash {

class ChartFile {
  public:
    explicit ChartFile(const std::string& path);

    bool open();
    // Writes `image` as PNG. A chart that could not be written whole is removed, not left
    // half-written.
    bool save(const QImage& image);
    // Why the last open() or save() failed.
    const std::string& error() const { return error_; }

  private:
    QFile file_;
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
