#pragma once

#include <nlohmann/json.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace Corvanta::Demo {

// The in-process stand-in for the maker's service. Its data (accounts, rooms, invites, release
// information, devices …) is one JSON document: the file named by CORVANTA_DEMO_DATA, else the
// "Demo.DataFile" setting, else the copy built into the library.
class DemoService {
public:
    static DemoService &Instance();

    // A copy of one top-level section of the data ("accounts", "rooms", …); null when absent.
    nlohmann::json Section(const std::string &name) const;
    void Load(nlohmann::json data);
    // Changes the data in memory, as the service's own records change; the file stays as it is.
    template<typename Change>
    auto Modify(Change change)
    {
        std::lock_guard lock(mutex);
        EnsureLoaded();
        dataLatencyMs.reset();
        return change(data);
    }
    bool LoadFile(const std::string &path);

    // At most 5 s, whatever the data asks for.
    int LatencyMs() const;
    void SetLatencyMs(int latencyMs);
    // Waits as long as the service takes to answer.
    void SimulateLatency() const;
    // One request of `operation` ("Service.Operation"): the service's latency, then the failure a
    // test armed for it, if any.
    void Answer(const std::string &operation);

    // A failure armed by a test for the next call of one operation ("Service.Operation").
    struct Failure {
        std::string message;
        std::string code;
        int httpStatus = 0;
    };
    void FailNextCall(const std::string &operation, Failure failure);
    // Throws the armed failure as a back-end exception, once.
    void ThrowIfArmed(const std::string &operation);

    // While the service is out, the dashboard's and the room management's requests fail; loading
    // data brings it back.
    void SetOutage(bool out);
    bool IsOut() const;

private:
    DemoService();
    void EnsureLoaded() const;

    mutable std::mutex mutex;
    mutable nlohmann::json data;
    mutable bool loaded = false;
    int latencyMs = -1;
    // The data's own latency, read (and capped) once per load.
    mutable std::optional<int> dataLatencyMs;
    std::atomic<bool> outage{false};
    std::map<std::string, Failure> armedFailures;
};

} // namespace Corvanta::Demo
