// Drawing messages: our encode (shapes to text) and decode (text to shapes on a canvas) against a
// plain nlohmann-json parse and dump of the same text, in the same run. Each case warms up, then runs
// for a fixed time; the table gives mean and p95 per operation and the ratio to the plain JSON work.
#include "room/Drawings/DrawingsLinePath.h"
#include "room/Drawings/DrawingsManager.h"
#include "room/Drawings/DrawingsRectangle.h"
#include "room/Drawings/DrawingsSource.h"

#include "Corvanta/StreamIdentifier.h"

#include <QGuiApplication>
#include <QSysInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Shapes = std::vector<std::shared_ptr<DrawingsShape>>;

struct Timing {
    double meanUs = 0;
    double p95Us = 0;
};

// The warm-up calls run untimed and before the deadline is set, so they take nothing from
// `seconds`. `seconds` has to be positive, since the mean and the p95 need at least one sample.
Timing Measure(const std::function<void()> &operation, double seconds = 1.0)
{
    for (int i = 0; i < 20; ++i)
        operation();
    std::vector<double> samples;
    // The deadline is checked only between calls: an operation that has begun is finished and
    // counted, so a slow one can run past the end.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        const auto start = Clock::now();
        operation();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double sample : samples)
        sum += sample;
    // The samples are sorted by now, so the p95 is a plain index: 1000 samples give index 950, a
    // single one gives index 0. The factor below one keeps the index inside the vector.
    return {sum / samples.size(), samples[size_t(std::floor(samples.size() * 0.95))]};
}

Shapes OneRectangle()
{
    auto rectangle = std::make_shared<DrawingsRectangle>();
    rectangle->StartAt(100.25, 80.5);
    rectangle->ExtendTo(420.75, 300.125);
    rectangle->SetFillColor(QColor(255, 255, 255, 128));
    rectangle->SetStrokeColor(QColor(92, 65, 255));
    rectangle->SetStrokeWidth(10);
    rectangle->SetControlId("7f0c6f55-3d7e-4b54-9f0f-0c6f0d9c2b11");
    return {rectangle};
}

// 50 paths of 200 points make 10,000 points, so the cost per point dominates here, where the
// single rectangle mostly shows the fixed cost of a message. `p` shifts each path sideways and in
// phase, so no two carry the same coordinates.
Shapes FreehandPaths()
{
    Shapes shapes;
    for (int p = 0; p < 50; ++p) {
        auto path = std::make_shared<DrawingsLinePath>();
        for (int i = 0; i < 200; ++i)
            path->AddPoint(QPointF(10 + i * 5.3 + p, 300 + 200 * std::sin(i * 0.07 + p)));
        path->SetPointColor(QColor(232, 92, 65));
        path->SetStrokeWidth(8);
        path->SetControlId("path-" + std::to_string(p));
        shapes.push_back(path);
    }
    return shapes;
}

void Run(const char *name, const Shapes &shapes)
{
    const Corvanta::StreamIdentifier stream(Corvanta::StreamType::Participant, "alice", "camera");
    // Encoded once outside the timings, so decode, parse and dump all work on the same text.
    const std::string text = DrawingsManager::EncodeBroadcast(shapes, stream, true, false);
    DrawingsSource canvas;
    // Adding up the result sizes, and testing the sum at the end, keeps the results in use, so the
    // optimiser can't drop the measured work.
    size_t sink = 0;

    const Timing encode = Measure([&] { sink += DrawingsManager::EncodeBroadcast(shapes, stream, true, false).size(); });
    // Decode includes its own JSON parse, so the ratio compares whole jobs. The canvas outlives
    // the calls: from the second one on, the same control ids arrive at a canvas that has already
    // been given them.
    const Timing decode = Measure([&] {
        const auto message = nlohmann::json::parse(text);
        const auto &body = message.at("message");
        canvas.ApplyShapeRecords("alice", body.at("shapes"), body.at("clearCanvas").get<bool>());
    });
    const Timing parse = Measure([&] { sink += nlohmann::json::parse(text).size(); });
    // Parsed ahead of the timing, so the dump figure holds serialisation alone.
    const auto parsed = nlohmann::json::parse(text);
    const Timing dump = Measure([&] { sink += parsed.dump().size(); });

    // The ratio uses means only. With encode 30, decode 50, parse 25 and dump 15 us it is 80 / 40
    // = 2.00, still "ok"; a miss is only printed and leaves the exit code at 0.
    const double ours = encode.meanUs + decode.meanUs;
    const double plain = parse.meanUs + dump.meanUs;
    std::printf("%-26s %8zu bytes\n", name, text.size());
    std::printf("  %-22s mean %10.2f us  p95 %10.2f us\n", "encode (ours)", encode.meanUs, encode.p95Us);
    std::printf("  %-22s mean %10.2f us  p95 %10.2f us\n", "decode (ours)", decode.meanUs, decode.p95Us);
    std::printf("  %-22s mean %10.2f us  p95 %10.2f us\n", "parse (plain json)", parse.meanUs, parse.p95Us);
    std::printf("  %-22s mean %10.2f us  p95 %10.2f us\n", "dump (plain json)", dump.meanUs, dump.p95Us);
    std::printf("  ours / plain = %.2f (target <= 2.00) %s\n", ours / plain, ours / plain <= 2.0 ? "ok" : "OVER");
    if (sink == 42)
        std::puts("");
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QGuiApplication, which picks its platform plugin while being
    // constructed; "offscreen" lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("bench_drawings on %s, %s\n", qPrintable(QSysInfo::prettyProductName()),
                qPrintable(QSysInfo::currentCpuArchitecture()));
    Run("one rectangle", OneRectangle());
    Run("50 freehand paths x 200", FreehandPaths());
    return 0;
}
