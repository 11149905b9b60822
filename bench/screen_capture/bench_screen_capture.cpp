// The screen share's picture source: one whole screen read through a shared-memory segment (MIT-SHM)
// beside the same screen read through the protocol, and a shared window's picture (its own contents,
// with what covers it blanked). Each runs a warm-up, then a fixed number of pictures, and prints the
// mean and 95th percentile per picture and the CPU time per picture.
#include "Corvanta/RGBFrameBuffer.h"
#include "Corvanta/XScreenCapture.h"
#include "Screen/DrawableReader.h"
#include "Screen/XcbConnection.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr int WarmUp = 10;
constexpr int Pictures = 200;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Measure(const char *name, const std::function<bool()> &picture)
{
    for (int i = 0; i < WarmUp; ++i)
        if (!picture()) {
            std::printf("%-34s failed\n", name);
            return;
        }
    std::vector<double> times;
    const double cpuBefore = CpuSeconds();
    for (int i = 0; i < Pictures; ++i) {
        const auto start = std::chrono::steady_clock::now();
        picture();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpu = (CpuSeconds() - cpuBefore) * 1000.0 / Pictures;
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
    std::printf("%-34s mean %7.2f ms  p95 %7.2f ms  cpu %7.2f ms/picture\n", name, mean,
                times[size_t(times.size() * 0.95)], cpu);
}

} // namespace

int main()
{
    Corvanta::Xcb::Connection x;
    if (!x.IsOpen()) {
        std::fprintf(stderr, "No X display (DISPLAY)\n");
        return 1;
    }
    const xcb_screen_t &screen = x.Screen();
    const Corvanta::PictureRect whole{0, 0, screen.width_in_pixels, screen.height_in_pixels};
    std::printf("Screen %dx%d, %d pictures each\n", whole.width, whole.height, Pictures);
    auto picture = Corvanta::RGBFrameBuffer::Create(whole.width, whole.height);

    Corvanta::DrawableReader shared(x.Get());
    Measure("screen, shared memory (ours)", [&] { return shared.Read(x.Root(), whole, *picture, 0, 0); });
    std::printf("  (shared memory %s)\n", shared.UsesSharedMemory() ? "used" : "refused by the server");
    Corvanta::DrawableReader protocol(x.Get(), Corvanta::DrawableReader::Transport::ProtocolOnly);
    Measure("screen, through the protocol (peer)", [&] { return protocol.Read(x.Root(), whole, *picture, 0, 0); });

    // A 1280x720 window with another one over a quarter of it.
    xcb_connection_t *c = x.Get();
    const auto window = [&](int16_t left, int16_t top, uint16_t width, uint16_t height, uint32_t colour) {
        const xcb_window_t id = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, id, x.Root(), left, top, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, XCB_CW_BACK_PIXEL, &colour);
        xcb_map_window(c, id);
        return id;
    };
    const xcb_window_t target = window(100, 100, 1280, 720, 0xff0000);
    window(740, 460, 640, 360, 0x00ff00);
    Corvanta::Xcb::Own(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const auto capture = Corvanta::XScreenCapture::ForWindow(target);
    Measure("window 1280x720, covered (ours)", [&] { return capture->Grab() != nullptr; });
    return 0;
}
