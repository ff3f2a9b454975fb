#pragma once
// Charts of a replay, painted on an image without any display: the net units over the judged
// shown bets against chance's expectation and its 95% band, or the spread of many sessions' nets
// against chance's exact distribution.

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

namespace kelvash {

inline constexpr int kChartWidth = 1200;
inline constexpr int kChartHeight = 600;
// What the replay gave: the net line, the sessions' bars.
inline constexpr QRgb kObservedColour = 0xff1f5fa8;
// What chance gives: the expectation, its band and its distribution.
inline constexpr QRgb kChanceColour = 0xffd9661a;

// `nets`: the net units after each judged shown bet, in order.
QImage drawNetChart(const QString& title, std::span<const std::int32_t> nets);

// `nets`: one per session; `chanceBets`: the bets of a session as chance is drawn for it.
QImage drawSessionsChart(const QString& title, std::span<const std::int64_t> nets,
                         std::int64_t chanceBets);

// Painting text needs a QGuiApplication; this makes one, on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, when there is none yet, and ends it when it goes. While it
// lives only Qt's errors reach stderr, not its warnings about the session it runs in.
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
