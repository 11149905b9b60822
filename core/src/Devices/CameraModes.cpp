/*
 * Picks one capture mode out of everything a camera offers and reads the result back as plain
 * numbers. ChooseCameraMode expands each usable caps structure into candidates with a definite
 * size and rate, compares them pairwise with Better, and fixes the winner into new caps.
 * ReadCameraMode takes such caps and recovers size, rate and JPEG flag. Nothing is stored between
 * calls, and the offered caps are only read.
 */
#include "Devices/CameraModes.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Corvanta::Devices {
namespace {

constexpr const char *RawVideo = "video/x-raw";
constexpr const char *Jpeg = "image/jpeg";

struct Rate {
    int numerator = 0;
    int denominator = 1;
    // A zero denominator counts as rate 0, which later keeps the mode from becoming a candidate.
    double Value() const { return denominator != 0 ? double(numerator) / denominator : 0.0; }
};

struct Candidate {
    // Index of the caps structure this came from, so that the winner's other fields, such as the
    // pixel format, can be copied from there.
    guint structure = 0;
    int width = 0;
    int height = 0;
    Rate rate;
    bool jpeg = false;
};

// The values of a field that count: a fixed one, a range at the value nearest the wanted one (its
// top for 0), and every member of a list.
void ForEachInt(const GValue *value, int wanted, const std::function<void(int)> &visit)
{
    if (G_VALUE_HOLDS_INT(value)) {
        visit(g_value_get_int(value));
    } else if (GST_VALUE_HOLDS_INT_RANGE(value)) {
        const int top = gst_value_get_int_range_max(value);
        // For a range of 160 to 1920, a wanted 1280 gives 1280, while a wanted 4000 or 0 gives
        // 1920.
        visit(wanted > 0 ? std::clamp(wanted, gst_value_get_int_range_min(value), top) : top);
    } else if (GST_VALUE_HOLDS_LIST(value)) {
        // List members may themselves be ranges, so each goes through the same function again.
        for (guint i = 0; i < gst_value_list_get_size(value); ++i)
            ForEachInt(gst_value_list_get_value(value, i), wanted, visit);
    }
}

Rate RateOf(const GValue *fraction)
{
    return {gst_value_get_fraction_numerator(fraction), gst_value_get_fraction_denominator(fraction)};
}

void ForEachRate(const GValue *value, double wanted, const std::function<void(Rate)> &visit)
{
    if (GST_VALUE_HOLDS_FRACTION(value)) {
        visit(RateOf(value));
    } else if (GST_VALUE_HOLDS_FRACTION_RANGE(value)) {
        const Rate low = RateOf(gst_value_get_fraction_range_min(value));
        const Rate high = RateOf(gst_value_get_fraction_range_max(value));
        // At or beyond either end the camera's own exact fraction is used; only a rate strictly
        // inside the range is converted from a double.
        if (wanted <= 0 || wanted >= high.Value()) {
            visit(high);
        } else if (wanted <= low.Value()) {
            visit(low);
        } else {
            Rate inside;
            gst_util_double_to_fraction(wanted, &inside.numerator, &inside.denominator);
            visit(inside);
        }
    } else if (GST_VALUE_HOLDS_LIST(value)) {
        for (guint i = 0; i < gst_value_list_get_size(value); ++i)
            ForEachRate(gst_value_list_get_value(value, i), wanted, visit);
    }
}

// Pictures in system memory only: a mode that hands out buffers of another kind (DMA, GL) would need
// the elements that read them.
bool InSystemMemory(const GstCaps *caps, guint index)
{
    const GstCapsFeatures *features = gst_caps_get_features(caps, index);
    return !features || gst_caps_features_is_equal(features, GST_CAPS_FEATURES_MEMORY_SYSTEM_MEMORY);
}

// Whether `a` suits the wanted format better than `b`, by the rules of ChooseCameraMode.
bool Better(const Candidate &a, const Candidate &b, const CameraFormat &wanted)
{
    // Widened to 64 bits before multiplying, so that large dimensions cannot overflow an int.
    const int64_t areaA = int64_t(a.width) * a.height;
    const int64_t areaB = int64_t(b.width) * b.height;
    if (areaA != areaB) {
        if (wanted.width <= 0 && wanted.height <= 0)
            return areaA > areaB;
        const auto covers = [&](const Candidate &c) { return c.width >= wanted.width && c.height >= wanted.height; };
        if (covers(a) != covers(b))
            return covers(a);
        // With 1600x900 wanted, 1920x1080 beats both 1280x720, which does not cover it, and
        // 3840x2160, which covers it with more pixels than needed. If neither covers it, the
        // larger area wins.
        return covers(a) ? areaA < areaB : areaA > areaB;
    }
    const double rateA = a.rate.Value();
    const double rateB = b.rate.Value();
    if (rateA != rateB) {
        if (wanted.frameRate <= 0)
            return rateA > rateB;
        // A hundredth of a picture a second spares 29.97 against 30 from counting as too slow.
        const auto reaches = [&](double rate) { return rate >= wanted.frameRate - 0.01; };
        if (reaches(rateA) != reaches(rateB))
            return reaches(rateA);
        // With 25 wanted and 15, 30 and 60 on offer, 30 wins; with 90 wanted none reaches it, so
        // 60 does.
        return reaches(rateA) ? rateA < rateB : rateA > rateB;
    }
    // The encoding decides only when area and rate are equal. Two fully equal candidates give
    // false both ways round.
    return !a.jpeg && b.jpeg;
}

} // namespace

GstCaps *ChooseCameraMode(const GstCaps *offered, const CameraFormat &wanted)
{
    if (!offered)
        return nullptr;
    std::vector<Candidate> candidates;
    for (guint index = 0; index < gst_caps_get_size(offered); ++index) {
        const GstStructure *structure = gst_caps_get_structure(offered, index);
        const bool jpeg = gst_structure_has_name(structure, Jpeg);
        if ((!jpeg && !gst_structure_has_name(structure, RawVideo)) || !InSystemMemory(offered, index))
            continue;
        const GValue *widths = gst_structure_get_value(structure, "width");
        const GValue *heights = gst_structure_get_value(structure, "height");
        const GValue *rates = gst_structure_get_value(structure, "framerate");
        if (!widths || !heights || !rates)
            continue;
        // Every combination is tried: two widths, two heights and three rates in one structure
        // make twelve candidates.
        ForEachInt(widths, wanted.width, [&](int width) {
            ForEachInt(heights, wanted.height, [&](int height) {
                ForEachRate(rates, wanted.frameRate, [&](Rate rate) {
                    // Drops sizes and rates without a usable value, such as the rate 0/1 with
                    // which caps mark a variable frame rate.
                    if (width > 0 && height > 0 && rate.Value() > 0)
                        candidates.push_back({index, width, height, rate, jpeg});
                });
            });
        });
    }
    if (candidates.empty())
        return nullptr;
    const Candidate *best = &candidates.front();
    // Better is strict, so on a full tie the candidate offered first stays. The pointer into the
    // vector holds because nothing is added any more.
    for (const auto &candidate : candidates)
        if (Better(candidate, *best, wanted))
            best = &candidate;
    GstStructure *mode = gst_structure_copy(gst_caps_get_structure(offered, best->structure));
    // Size and rate are set before fixating; otherwise gst_structure_fixate would settle their
    // ranges and lists by its own defaults instead of the chosen values.
    gst_structure_set(mode, "width", G_TYPE_INT, best->width, "height", G_TYPE_INT, best->height, "framerate",
                      GST_TYPE_FRACTION, best->rate.numerator, best->rate.denominator, nullptr);
    // The remaining choices (a list of pixel formats, say) take their first value.
    gst_structure_fixate(mode);
    // The new caps take over the structure, so it must not be freed here.
    return gst_caps_new_full(mode, nullptr);
}

CameraMode ReadCameraMode(const GstCaps *mode)
{
    CameraMode read;
    // Null or empty caps yield zero size, zero rate and no JPEG flag. Otherwise only the first
    // structure is read, and a field it lacks keeps its zero.
    if (!mode || gst_caps_get_size(mode) == 0)
        return read;
    const GstStructure *structure = gst_caps_get_structure(mode, 0);
    int numerator = 0, denominator = 1;
    gst_structure_get_int(structure, "width", &read.format.width);
    gst_structure_get_int(structure, "height", &read.format.height);
    if (gst_structure_get_fraction(structure, "framerate", &numerator, &denominator) && denominator != 0)
        read.format.frameRate = double(numerator) / denominator;
    read.jpeg = gst_structure_has_name(structure, Jpeg);
    return read;
}

} // namespace Corvanta::Devices
