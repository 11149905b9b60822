#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// The texts and numbers a play bar shows, apart from any stream.
namespace PlayBarFormat {

// "mm:ss", or "h:mm:ss" from one hour on; every field has at least two digits.
QString TimeText(int64_t ms);
// "-∞dB" at -60 dB and below, else the value with one decimal and a "+" above 0: "-6.0dB", "+3.5dB".
QString DecibelText(double db);
// The time at a progress of the total, to the nearest millisecond (halves away from zero).
int64_t TimeAtProgress(int64_t totalMs, double progress);
// Each level placed between the meter's floor (0) and top (1); not clamped above, never below 0.
QList<double> NormalisedLevels(const std::vector<double> &levels, double floor, double top);
// Stores a new report of levels; false when it changes nothing.
// An empty report keeps the channel count at silence.
bool MergeLevels(QList<double> &stored, const QList<double> &reported);

} // namespace PlayBarFormat
