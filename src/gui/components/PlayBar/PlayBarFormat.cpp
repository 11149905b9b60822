/*
 * Turns playback times, volumes and meter levels into the texts and numbers a play bar shows. The
 * functions keep no state of their own; the one that merges levels changes the list its caller
 * passes in, and its result tells whether that list now differs.
 */
#include "PlayBarFormat.h"

#include <algorithm>
#include <cmath>

namespace PlayBarFormat {
namespace {

QString TwoDigits(int64_t value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString TimeText(int64_t ms)
{
    const int64_t hours = ms / 3600000;
    // The remainders drop what the larger unit already counts: 3725000 ms is 1 hour, 62 % 60 = 2
    // minutes and 3725 % 60 = 5 seconds, shown as "01:02:05".
    const int64_t minutes = (ms / 60000) % 60;
    const int64_t seconds = (ms / 1000) % 60;
    const QString rest = TwoDigits(minutes) + QLatin1Char(':') + TwoDigits(seconds);
    return hours >= 1 ? TwoDigits(hours) + QLatin1Char(':') + rest : rest;
}

QString DecibelText(double db)
{
    if (db <= -60.0)
        return QStringLiteral("-\u221EdB");
    return (db > 0 ? QStringLiteral("+") : QString()) + QString::number(db, 'f', 1) + QStringLiteral("dB");
}

int64_t TimeAtProgress(int64_t totalMs, double progress)
{
    return std::llround(static_cast<double>(totalMs) * progress);
}

QList<double> NormalisedLevels(const std::vector<double> &levels, double floor, double top)
{
    QList<double> normalised;
    normalised.reserve(static_cast<qsizetype>(levels.size()));
    for (const double level : levels) {
        // With a floor of -60 and a top of 0, a level of -15 gives 45 / 60 = 0.75, while -70 would
        // give a negative share and is raised to 0.
        const double value = std::max(0.0, (level - floor) / (top - floor));
        normalised.append(std::isnan(value) ? 0.0 : value);
    }
    return normalised;
}

bool MergeLevels(QList<double> &stored, const QList<double> &reported)
{
    if (reported.isEmpty()) {
        // Only the first empty report after sound counts as a change; later ones find silence
        // already stored.
        if (std::all_of(stored.cbegin(), stored.cend(), [](double level) { return level == 0.0; }))
            return false;
        std::fill(stored.begin(), stored.end(), 0.0);
        return true;
    }
    // Compared value by value (QList may compare plain doubles bytewise): a NaN is never equal, so a
    // report carrying one always counts as a change.
    const bool same = stored.size() == reported.size()
                      && std::equal(stored.cbegin(), stored.cend(), reported.cbegin(),
                                    [](double a, double b) { return a == b; });
    if (same)
        return false;
    stored = reported;
    return true;
}

} // namespace PlayBarFormat
