#pragma once
// The charts of a session or a replay, painted with any QPainter into a given rectangle, in the
// painter's logical units, so that the same chart lands on an image with no display or on a
// widget at any device pixel ratio: the net units over the judged shown bets against chance's
// expectation and its 95% band, or the spread of many sessions' nets against chance's exact
// distribution. Each chart shows its title whole, in a smaller face or on more lines where it is
// long. Painting text needs a QGuiApplication.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "value_counts.h"

class QPainter;

namespace kelvash {

// The size kelvash-replay draws its charts at.
inline constexpr QSize kChartSize{1200, 600};
// What the replay gave: the net line, the sessions' bars.
inline constexpr QRgb kObservedColour = 0xff1f5fa8;
// What chance gives: the expectation, its band and its distribution.
inline constexpr QRgb kChanceColour = 0xffd9661a;

// `nets`: the net units after each judged shown bet, in order. Fills `area` white first; every
// mark and label stays inside it.
void paintNetChart(QPainter& painter, const QRectF& area, const QString& title,
                   std::span<const std::int32_t> nets);

// `nets`: the sessions' nets, counted; `chanceBets`: the bets of a session as chance is drawn for
// it.
void paintSessionsChart(QPainter& painter, const QRectF& area, const QString& title,
                        const ValueCounts& nets, std::int64_t chanceBets);

// The bankroll across many sessions after a number of bets: its percentiles over the sessions,
// a session that has ended keeping its last bankroll.
struct BankrollBand {
    double bets = 0;
    double p5 = 0;
    double p25 = 0;
    double p50 = 0;
    double p75 = 0;
    double p95 = 0;
};

// `bands` in order of bets; `start` the bankroll each session starts with, `target` the one at
// which it stops ahead, if any.
void paintBankrollChart(QPainter& painter, const QRectF& area, const QString& title,
                        std::span<const BankrollBand> bands, double start,
                        std::optional<double> target);

// Paints one chart into the area given: a call of paintNetChart or paintSessionsChart.
using ChartPaint = std::function<void(QPainter&, const QRectF&)>;

// A chart on a white image of kChartSize.
QImage drawChart(const ChartPaint& paint);
QImage drawNetChart(const QString& title, std::span<const std::int32_t> nets);

}  // namespace kelvash
