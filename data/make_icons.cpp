// Build-time tool: writes the desktop's icons from the window's own icon drawing, laid out as the
// hicolor theme wants them, so that no hand-kept copy can drift from what the window shows.
//
//   make_icons FOLDER NAME SIDE...
//
// writes FOLDER/hicolor/scalable/apps/NAME.svg and FOLDER/hicolor/SxS/apps/NAME.png for each
// SIDE. Run it with QT_QPA_PLATFORM=offscreen: it needs fonts, not a display.

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QString>
#include <QSvgGenerator>

#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pictures.h"

namespace {

constexpr int kSvgSide = 32;  // the drawing's own square; the SVG scales from there

bool writeSvg(const QString& file) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(kSvgSide, kSvgSide));
    svg.setViewBox(QRect(0, 0, kSvgSide, kSvgSide));
    svg.setTitle(QStringLiteral("Kelvash"));
    svg.setDescription(QStringLiteral("The Kelvash icon"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    kelvash::pictures::paintIcon(painter, QRectF(0, 0, kSvgSide, kSvgSide));
    return painter.end();
}

bool makeFolder(const QString& folder) {
    if (QDir().mkpath(folder)) {
        return true;
    }
    std::cerr << "make_icons: cannot make " << folder.toStdString() << '\n';
    return false;
}

std::optional<int> parseSide(std::string_view text) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    if (error != std::errc() || end != text.data() + text.size() || side < 1 || side > 4096) {
        return std::nullopt;
    }
    return side;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before QGuiApplication, which may take Qt's own options out of argv.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3) {
        std::cerr << "usage: make_icons FOLDER NAME SIDE...\n";
        return 2;
    }
    std::vector<int> sides;
    for (auto arg = args.begin() + 2; arg != args.end(); ++arg) {
        const std::optional<int> side = parseSide(*arg);
        if (!side) {
            std::cerr << "make_icons: not a size: " << *arg << '\n';
            return 2;
        }
        sides.push_back(*side);
    }

    const QGuiApplication app(argc, argv);
    const QString theme = QString::fromStdString(args[0]) + QStringLiteral("/hicolor/");
    const QString name = QString::fromStdString(args[1]);

    const QString scalable = theme + QStringLiteral("scalable/apps/");
    if (!makeFolder(scalable)) {
        return 1;
    }
    if (!writeSvg(scalable + name + QStringLiteral(".svg"))) {
        std::cerr << "make_icons: cannot write the SVG icon in " << scalable.toStdString() << '\n';
        return 1;
    }
    for (const int side : sides) {
        const QString folder = theme + QStringLiteral("%1x%1/apps/").arg(side);
        const QString file = folder + name + QStringLiteral(".png");
        if (!makeFolder(folder)) {
            return 1;
        }
        if (!kelvash::pictures::icon(side).save(file, "PNG")) {
            std::cerr << "make_icons: cannot write " << file.toStdString() << '\n';
            return 1;
        }
    }
    return 0;
}
