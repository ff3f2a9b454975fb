#include "arc_check.h"

#include <algorithm>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/owens_t.hpp>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "wheel.h"

namespace kelvash {

namespace {

// The largest run round the wheel that exactArcChance takes on, in states times steps.
constexpr double kMostWork = 4e7;
constexpr std::uint64_t kArcSeed = 0x6b656c76617368;  // any fixed seed: the same figure each time
// Beyond this many hits an arc the counting is never tried.
constexpr std::int64_t kMostHitsCounted = 10'000;
// Below this an exact chance, one less the chance of its complement, has lost its digits.
constexpr double kLeastCounted = 1e-12;

void requireLength(int length) {
    if (length < 1 || length >= kNumberCount) {
        throw std::invalid_argument("an arc has 1 to 36 pockets");
    }
}

// The busiest arc of `length` among counts in wheel order: its first place (on a tie, the first
// clockwise from zero) and its hits, by one sum slid round the wheel.
struct PlaceHits {
    int place = 0;
    std::int64_t hits = 0;
};
PlaceHits busiestByPlace(const std::array<std::int64_t, kNumberCount>& byPlace, int length) {
    std::int64_t sum = 0;
    for (int place = 0; place < length; ++place) {
        sum += byPlace[static_cast<std::size_t>(place)];
    }
    PlaceHits most{0, sum};
    for (int first = 1; first < kNumberCount; ++first) {
        sum += byPlace[static_cast<std::size_t>((first + length - 1) % kNumberCount)] -
               byPlace[static_cast<std::size_t>(first - 1)];
        if (sum > most.hits) {
            most = {first, sum};
        }
    }
    return most;
}

// Every way of filling `slots` pockets with counts whose sum stays below `limit`, as a list.
void fillings(int slots, int limit, std::vector<int>& now, std::vector<std::vector<int>>& all) {
    if (static_cast<int>(now.size()) == slots) {
        all.push_back(now);
        return;
    }
    int used = 0;
    for (const int c : now) {
        used += c;
    }
    for (int c = 0; used + c < limit; ++c) {
        now.push_back(c);
        fillings(slots, limit, now, all);
        now.pop_back();
    }
}

// Boole's inequality: some one of the 37 arcs reaches `hits` at most 37 times as often as a given
// arc does, whose hits are binomial (spins, length/37).
ArcChance atMost(std::int64_t spins, int length, std::int64_t hits) {
    const double oneArc =
        boost::math::ibeta(static_cast<double>(hits), static_cast<double>(spins - hits + 1),
                           static_cast<double>(length) / kNumberCount);
    return {std::min(1.0, kNumberCount * oneArc), std::nullopt, true};
}

}  // namespace

BusiestArc busiestArc(const std::array<std::int64_t, kNumberCount>& counts, int length) {
    requireLength(length);
    std::array<std::int64_t, kNumberCount> byPlace{};
    for (int place = 0; place < kNumberCount; ++place) {
        byPlace[static_cast<std::size_t>(place)] =
            counts[static_cast<std::size_t>(pocketAt(place))];
    }
    const PlaceHits most = busiestByPlace(byPlace, length);
    return {pocketAt(most.place), length, most.hits};
}

double exactArcWork(std::int64_t spins, int length, std::int64_t hits) {
    if (hits <= 0 || hits > spins) {
        return 0.0;
    }
    if (2 * length > kNumberCount || hits > kMostHitsCounted) {
        // The first pockets and the last would overlap; far too many fillings.
        return std::numeric_limits<double>::infinity();
    }
    // The tuples of length - 1 counts summing below `hits`: C(hits - 1 + length - 1, length - 1),
    // each met once a pocket for every first tuple.
    double states = 1.0;
    for (int i = 1; i < length; ++i) {
        states = states * static_cast<double>(hits - 1 + i) / i;
    }
    return states * states * kNumberCount * static_cast<double>(spins + 1) *
           static_cast<double>(hits);
}

bool arcChanceCounted(std::int64_t spins, int length, std::int64_t hits) {
    return exactArcWork(spins, length, hits) <= kMostWork;
}

std::int64_t sectorHits(const std::array<std::int64_t, kNumberCount>& counts, Sector sector) {
    const NumberSet numbers = sectorNumbers(sector);
    std::int64_t hits = 0;
    for (int n = 0; n < kNumberCount; ++n) {
        hits += numbers.test(static_cast<std::size_t>(n)) ? counts[static_cast<std::size_t>(n)] : 0;
    }
    return hits;
}

std::optional<double> exactArcChance(std::int64_t spins, int length, std::int64_t hits) {
    requireLength(length);
    if (hits <= 0) {
        return 1.0;
    }
    if (hits > spins) {
        return 0.0;
    }
    if (!arcChanceCounted(spins, length, hits)) {
        return std::nullopt;
    }
    // Every arc stays below `hits`: the counts of the last length - 1 pockets, with the spins
    // used so far, carry all a next pocket needs; the first length - 1 pockets are fixed ahead,
    // for the arcs that run past the last pocket back to the first.
    const int memory = length - 1;
    const int limit = static_cast<int>(hits);
    std::vector<std::vector<int>> tuples;
    std::vector<int> scratch;
    fillings(memory, limit, scratch, tuples);
    // A tuple's code: its counts as digits base `limit`, the first most significant, so that
    // fillings() lists the tuples in the order of their codes.
    const auto code = [limit](const std::vector<int>& tuple) {
        std::int64_t c = 0;
        for (const int count : tuple) {
            c = c * limit + count;
        }
        return c;
    };
    std::vector<std::int64_t> codes;
    std::vector<int> sums;
    for (const auto& t : tuples) {
        codes.push_back(code(t));
        int sum = 0;
        for (const int c : t) {
            sum += c;
        }
        sums.push_back(sum);
    }
    const auto indexOf = [&codes](std::int64_t c) {
        return static_cast<std::size_t>(std::lower_bound(codes.begin(), codes.end(), c) -
                                        codes.begin());
    };

    // The counts weighed as 37 Poisson counts of mean spins/37: given their sum they are the
    // wheel's counts, so the weight kept over the chance that a Poisson count of mean `spins` is
    // `spins` is the chance that every arc stays below `hits`. Weighed by 1/c!, the ways of
    // dealing them, the sums leave a double's range from a few hundred spins.
    const double mean = static_cast<double>(spins) / kNumberCount;
    const auto poisson = [](double m, double c) {
        return std::exp(c * std::log(m) - m - std::lgamma(c + 1.0));
    };
    std::vector<double> weight(static_cast<std::size_t>(limit) + 1);
    for (int c = 0; c <= limit; ++c) {
        weight[static_cast<std::size_t>(c)] = poisson(mean, c);
    }
    // next[t][c]: the tuple after pocket count c follows tuple t, or none when the arc they make
    // reaches `hits`.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::vector<std::size_t>> next(
        tuples.size(), std::vector<std::size_t>(static_cast<std::size_t>(limit), kNone));
    for (std::size_t t = 0; t < tuples.size(); ++t) {
        for (int c = 0; sums[t] + c < limit; ++c) {
            if (memory == 0) {
                next[t][static_cast<std::size_t>(c)] = 0;
                continue;
            }
            std::vector<int> shifted(tuples[t].begin() + 1, tuples[t].end());
            shifted.push_back(c);
            next[t][static_cast<std::size_t>(c)] = indexOf(code(shifted));
        }
    }

    const auto total = static_cast<std::size_t>(spins);
    const std::size_t width = total + 1;
    double kept = 0.0;  // the sum over the counts that keep every arc below `hits`
    std::vector<double> now(tuples.size() * width);
    std::vector<double> after(tuples.size() * width);
    for (std::size_t first = 0; first < tuples.size(); ++first) {
        const auto used = static_cast<std::size_t>(sums[first]);
        if (used > total) {
            continue;
        }
        std::fill(now.begin(), now.end(), 0.0);
        double firstWeight = 1.0;
        for (const int c : tuples[first]) {
            firstWeight *= weight[static_cast<std::size_t>(c)];
        }
        now[first * width + used] = firstWeight;
        for (int pocket = memory; pocket < kNumberCount; ++pocket) {
            std::fill(after.begin(), after.end(), 0.0);
            for (std::size_t t = 0; t < tuples.size(); ++t) {
                for (std::size_t s = 0; s < width; ++s) {
                    const double w = now[t * width + s];
                    if (w == 0.0) {
                        continue;
                    }
                    for (std::size_t c = 0; c < next[t].size() && s + c < width; ++c) {
                        if (next[t][c] != kNone) {
                            after[next[t][c] * width + s + c] += w * weight[c];
                        }
                    }
                }
            }
            now.swap(after);
        }
        // The arcs that run from the last pockets round to the first.
        for (std::size_t last = 0; last < tuples.size(); ++last) {
            const double w = now[last * width + total];
            if (w == 0.0) {
                continue;
            }
            bool below = true;
            for (int start = 0; start < memory && below; ++start) {
                int sum = 0;
                for (int i = start; i < memory; ++i) {
                    sum += tuples[last][static_cast<std::size_t>(i)];
                }
                for (int i = 0; i <= start; ++i) {
                    sum += tuples[first][static_cast<std::size_t>(i)];
                }
                below = sum < limit;
            }
            if (below) {
                kept += w;
            }
        }
    }
    return std::clamp(1.0 - kept / poisson(static_cast<double>(spins), static_cast<double>(spins)),
                      0.0, 1.0);
}

ArcChance simulatedArcChance(std::int64_t spins, int length, std::int64_t hits, int wheels,
                             std::uint64_t seed) {
    requireLength(length);
    std::mt19937_64 random(seed);
    std::int64_t reached = 0;
    for (int wheel = 0; wheel < wheels; ++wheel) {
        // The counts of a fair wheel's spins, pocket by pocket: each takes its share of the spins
        // the pockets before it left, so that a wheel costs 37 draws however many spins it has.
        std::array<std::int64_t, kNumberCount> byPlace{};
        std::int64_t left = spins;
        for (int place = 0; place + 1 < kNumberCount; ++place) {
            std::binomial_distribution<std::int64_t> share(left, 1.0 / (kNumberCount - place));
            byPlace[static_cast<std::size_t>(place)] = share(random);
            left -= byPlace[static_cast<std::size_t>(place)];
        }
        byPlace.back() = left;
        if (busiestByPlace(byPlace, length).hits >= hits) {
            ++reached;
        }
    }
    const double p = static_cast<double>(reached) / wheels;
    return {p, std::sqrt(p * (1.0 - p) / wheels)};
}

ArcChance arcChance(std::int64_t spins, int length, std::int64_t hits) {
    if (hits <= 0 || hits > spins) {
        return {hits <= 0 ? 1.0 : 0.0, std::nullopt};
    }
    if (const std::optional<double> exact = exactArcChance(spins, length, hits)) {
        return *exact < kLeastCounted ? atMost(spins, length, hits)
                                      : ArcChance{*exact, std::nullopt};
    }
    const ArcChance simulated = simulatedArcChance(spins, length, hits, kArcWheels, kArcSeed);
    return simulated.chance == 0.0 ? atMost(spins, length, hits) : simulated;
}

namespace {

void requireReckonedLength(int length) {
    if (length < kLeastArc || length > kMostArc) {
        throw std::invalid_argument("the reckoning is for arcs of 3 to 9 pockets");
    }
}

void requireInside(double level) {
    if (!(level > 0.0 && level < 1.0)) {
        throw std::invalid_argument("a power and a level inside (0, 1)");
    }
}

double normalBelow(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

// P(X <= a, Y <= b) for standard normals of correlation rho, |rho| < 1, by Owen's T function.
double bothBelow(double a, double b, double rho) {
    if (a == 0.0 && b == 0.0) {
        return 0.25 + std::asin(rho) / (2.0 * std::numbers::pi);
    }
    const double spread = std::sqrt(1.0 - rho * rho);
    // T(x, (y - rho x) / (x spread)), whose second argument runs off to +-infinity as x nears 0.
    const auto owen = [rho, spread](double x, double y) {
        if (x == 0.0) {
            return y > 0.0 ? 0.25 : -0.25;
        }
        return boost::math::owens_t(x, (y - rho * x) / (x * spread));
    };
    const double half = a * b < 0.0 || (a * b == 0.0 && a + b < 0.0) ? 0.5 : 0.0;
    return 0.5 * (normalBelow(a) + normalBelow(b)) - owen(a, b) - owen(b, a) - half;
}

// The chance that a binomial count of `spins` trials at `share` reaches `hits`, hits taken as a
// real number: exact at whole numbers and smooth between them, so that a search over the spins
// meets no steps.
double binomialReaches(double spins, double share, double hits) {
    if (hits <= 0.0) {
        return 1.0;
    }
    if (hits > spins) {
        return 0.0;  // more hits than spins, however near the whole number above
    }
    return boost::math::ibeta(hits, spins - hits + 1.0, share);
}

// An arc and the arc one pocket clockwise of it, on a wheel whose first arc (of `length`
// pockets) is weighted `weight`: each arc's share of the spins, and the share of the length - 1
// pockets they have in common.
struct ArcPair {
    double first = 0.0;
    double next = 0.0;
    double common = 0.0;
};
ArcPair arcPair(int length, double weight) {
    const double total = kNumberCount + length * weight;
    const double in = (1.0 + weight) / total;
    return {length * in, (length - 1) * in + 1.0 / total, (length - 1) * in};
}

// The two arcs' hits after `spins` spins as normals with the multinomial's means, spreads and
// correlation, each count standing for the half hit either side of it: the chance that the next
// arc reaches `hits` while the first stays below, and the chance that the next reaches it at all.
struct NextReaches {
    double alone = 0.0;
    double atAll = 0.0;
};
NextReaches nextReaches(double spins, const ArcPair& arcs, double hits) {
    const double sdFirst = std::sqrt(spins * arcs.first * (1.0 - arcs.first));
    const double sdNext = std::sqrt(spins * arcs.next * (1.0 - arcs.next));
    if (!(sdFirst > 0.0 && sdNext > 0.0)) {
        return {};  // no spread to reckon with: no spins, or a weight beyond all measure
    }
    // Arcs of up to 9 pockets are never wholly correlated; the clamp keeps rounding from it.
    constexpr double kMostCorrelation = 0.999999;
    const double rho =
        std::clamp(spins * (arcs.common - arcs.first * arcs.next) / (sdFirst * sdNext),
                   -kMostCorrelation, kMostCorrelation);
    const double first = (hits - 0.5 - spins * arcs.first) / sdFirst;
    const double next = (hits - 0.5 - spins * arcs.next) / sdNext;
    // P(next above, first below) = P(-next below, first below), the pair's correlation negated.
    return {std::max(0.0, bothBelow(-next, first, -rho)), normalBelow(-next)};
}

// About how often a fair wheel's busiest arc of `length` reaches `hits`: the mean number of
// places round the wheel where an arc reaches them and the arc before it does not. That is one
// arc's exact binomial chance times the share, by the normal approximation of the pair, of its
// reaching them with the arc before below, times 37 places. It counts a run of neighbouring busy
// arcs once, where Boole's bound (37 times one arc's chance) counts it once an arc and so asks
// one to three hits more than the check does at a thousand spins or so. Near the level it is
// within a few thousandths of the chance itself, above it as a rule.
double fairBusiestReaches(double spins, int length, double hits) {
    const ArcPair arcs = arcPair(length, 0.0);
    const NextReaches next = nextReaches(spins, arcs, hits);
    const double starts = next.atAll > 0.0 ? std::min(1.0, next.alone / next.atAll) : 0.0;
    return kNumberCount * binomialReaches(spins, arcs.first, hits) * starts;
}

}  // namespace

double arcHitsToFlag(std::int64_t spins, int length, double alpha) {
    requireReckonedLength(length);
    requireInside(alpha);
    if (spins < 0) {
        throw std::invalid_argument("no fewer than 0 spins");
    }
    if (spins == 0) {
        return 1.0;  // no arc has a hit, and one hit would be flagged
    }
    const auto n = static_cast<double>(spins);
    // Between a fair share, which a fair wheel's busiest arc nearly always reaches, and one hit
    // more than the spins, which no arc reaches; ten spreads above the share is already beyond
    // any level asked for.
    double below = fairShare(spins, length);
    const double share = static_cast<double>(length) / kNumberCount;
    double above = std::min(n + 1.0, below + 10.0 * std::sqrt(n * share * (1.0 - share)) + 1.0);
    if (fairBusiestReaches(n, length, above) > alpha) {
        above = n + 1.0;
    }
    // To a millionth of a hit, or as near as a double holds hits in the hundreds of billions.
    constexpr double kHitsTolerance = 1e-6;
    constexpr double kRelativeTolerance = 1e-12;
    while (above - below > std::max(kHitsTolerance, kRelativeTolerance * above)) {
        const double middle = 0.5 * (below + above);
        (fairBusiestReaches(n, length, middle) > alpha ? below : above) = middle;
    }
    return above;
}

double arcDetectionChance(std::int64_t spins, int length, double weight, double alpha) {
    if (!(weight > 0.0 && std::isfinite(weight))) {
        throw std::invalid_argument("a finite weight above 0");
    }
    const double hits = arcHitsToFlag(spins, length, alpha);
    const auto n = static_cast<double>(spins);
    if (hits > n) {
        return 0.0;  // too few spins for any arc to be flagged
    }
    // The weighted arc reaches the hits, exactly binomial; or, while it stays below, one of the
    // two arcs a pocket either side does, each as likely by symmetry (both at once is rare, and
    // counted twice). The arcs further round are left out: they share fewer weighted pockets and
    // add about a hundredth, which leaving out errs towards more spins.
    const ArcPair arcs = arcPair(length, weight);
    const double chance =
        binomialReaches(n, arcs.first, hits) + 2.0 * nextReaches(n, arcs, hits).alone;
    return std::clamp(chance, 0.0, 1.0);
}

std::optional<std::int64_t> arcSpinsToDetect(int length, double weight, double power,
                                             double alpha) {
    requireReckonedLength(length);
    requireInside(power);
    requireInside(alpha);
    if (power <= alpha) {
        throw std::invalid_argument("a power above the level, which a fair wheel reaches");
    }
    if (!(weight >= 0.0)) {
        throw std::invalid_argument("a weight of 0 or more");
    }
    if (weight == 0.0) {
        return std::nullopt;
    }
    // The chance climbs with the spins: doubled until it reaches `power`, then halved between.
    const auto reaches = [&](std::int64_t spins) {
        return arcDetectionChance(spins, length, weight, alpha) >= power;
    };
    std::int64_t tooFew = 0;
    std::int64_t enough = 1;
    while (!reaches(enough)) {
        if (enough == kMostSpinsReckoned) {
            return std::nullopt;
        }
        tooFew = enough;
        enough = std::min(2 * enough, kMostSpinsReckoned);
    }
    while (enough - tooFew > 1) {
        const std::int64_t middle = tooFew + (enough - tooFew) / 2;
        (reaches(middle) ? enough : tooFew) = middle;
    }
    return enough;
}

}  // namespace kelvash
