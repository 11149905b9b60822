/*
 * Keeps the demo's data as one JSON document in memory and imitates the delay and the failures of
 * a real service. The document is read on first use and can be replaced by Load or LoadFile;
 * changes are never written back to a file. One mutex guards the data, the latency and the armed
 * failures, while the outage flag is atomic. A request goes through Answer, which waits with the
 * mutex free and then throws the failure armed for that operation, if there is one.
 */
#include "Demo/DemoService.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Exceptions.h"
#include "Corvanta/Logger.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace Corvanta::Demo {
namespace {

constexpr auto DemoServiceCategory = "Demo";
constexpr int DefaultLatencyMs = 30;
// A simulated answer never takes longer than this, whatever a data file asks for: every request of the
// client waits for it, the start-up among them.
constexpr int MaxLatencyMs = 5000;

int CappedLatency(int latencyMs)
{
    return std::clamp(latencyMs, 0, MaxLatencyMs);
}

// The data file's "latencyMs": a number of milliseconds; anything else counts as the default.
int LatencyOf(const nlohmann::json &data)
{
    const auto it = data.find("latencyMs");
    if (it == data.end())
        return DefaultLatencyMs;
    if (!it->is_number()) {
        LOG(Logger::Warning, DemoServiceCategory, "The demo data's latencyMs is not a number; %d ms are used",
            DefaultLatencyMs);
        return DefaultLatencyMs;
    }
    const double requested = it->get<double>();
    // Written as a negated range test so that a NaN, which fails every comparison, is logged too.
    if (!(requested >= 0 && requested <= MaxLatencyMs))
        LOG(Logger::Warning, DemoServiceCategory, "The demo data's latencyMs (%g) is capped to 0..%d ms", requested,
            MaxLatencyMs);
    // The limits are tested on the double, because converting one beyond the range of int is
    // undefined. So 1e12 gives 5000, 12.7 gives 12 and -3 gives 0.
    return requested > MaxLatencyMs ? MaxLatencyMs : requested > 0 ? static_cast<int>(requested) : 0;
}

// The data of that file, or why there is none ("No such file or directory", "it ends at byte 812
// before its JSON does" …).
std::optional<nlohmann::json> ReadJson(const QString &path, std::string *why = nullptr)
{
    // Every refusal below ends here: it is logged, copied to `why` when the caller wants it, and
    // turned into an empty result.
    const auto fail = [&](const std::string &reason) -> std::optional<nlohmann::json> {
        LOG(Logger::Error, DemoServiceCategory, "Demo data %s cannot be read: %s", qPrintable(path), reason.c_str());
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return fail("it is empty");
    try {
        auto parsed = nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
        if (!parsed.is_object())
            return fail("it holds no JSON object");
        return parsed;
    } catch (const nlohmann::json::parse_error &error) {
        // The parser counts bytes from 1 and places the end of input one past the last. A file of
        // 812 bytes that is cut short fails at 813 and is reported as ending at 812.
        if (error.byte >= static_cast<std::size_t>(bytes.size()))
            return fail("it ends at byte " + std::to_string(bytes.size()) + " before its JSON does");
        return fail("it is not JSON from byte " + std::to_string(error.byte));
    }
}

} // namespace

DemoService &DemoService::Instance()
{
    static auto *service = new DemoService;
    return *service;
}

DemoService::DemoService() = default;

// The caller must hold the mutex, since this fills the shared members without locking.
void DemoService::EnsureLoaded() const
{
    if (loaded)
        return;
    // Set before reading, so a file that cannot be read is not tried again on each call.
    loaded = true;
    // The environment variable wins; the setting is asked only when the variable is unset or
    // empty.
    QString path = qEnvironmentVariable("CORVANTA_DEMO_DATA");
    if (path.isEmpty())
        path = QString::fromStdString(Configuration::GetPropertyString(Settings::DemoDataFile, {}));
    std::optional<nlohmann::json> parsed;
    if (!path.isEmpty()) {
        std::string why;
        parsed = ReadJson(path, &why);
        // Whoever named the file hears why its data is not what they see, whatever the log shows.
        if (!parsed) {
            std::fprintf(stderr, "The demo data file %s cannot be read (%s); the built-in demo data is used instead.\n",
                         qPrintable(path), why.c_str());
            std::fflush(stderr);
        }
    }
    if (!parsed)
        parsed = ReadJson(QStringLiteral(CORVANTA_DEFAULT_DEMO_DATA));
    // If the built-in data fails as well, an empty object remains and each section reads as null.
    data = parsed.value_or(nlohmann::json::object());
}

nlohmann::json DemoService::Section(const std::string &name) const
{
    std::lock_guard lock(mutex);
    EnsureLoaded();
    const auto it = data.find(name);
    return it == data.end() ? nlohmann::json() : *it;
}

// Marking the data as loaded keeps EnsureLoaded from overwriting it. A latency set by SetLatencyMs
// and failures already armed stay in force.
void DemoService::Load(nlohmann::json newData)
{
    std::lock_guard lock(mutex);
    data = std::move(newData);
    dataLatencyMs.reset();
    loaded = true;
    outage = false;
}

// The file is parsed before anything is replaced, so on false the current data stays.
bool DemoService::LoadFile(const std::string &path)
{
    auto parsed = ReadJson(QString::fromStdString(path));
    if (!parsed)
        return false;
    Load(std::move(*parsed));
    return true;
}

int DemoService::LatencyMs() const
{
    std::lock_guard lock(mutex);
    // A latency set by SetLatencyMs goes before the data's own; -1 means none is set.
    if (latencyMs >= 0)
        return latencyMs;
    EnsureLoaded();
    // Kept until the data is loaded or modified again, so a warning about a bad value is not
    // repeated for each request.
    if (!dataLatencyMs)
        dataLatencyMs = LatencyOf(data);
    return *dataLatencyMs;
}

void DemoService::SetLatencyMs(int value)
{
    std::lock_guard lock(mutex);
    // A negative value gives the data's own latency back.
    latencyMs = value < 0 ? -1 : CappedLatency(value);
}

void DemoService::SimulateLatency() const
{
    // LatencyMs releases the mutex before the sleep, so waiting requests do not hold up other
    // threads.
    const int latency = LatencyMs();
    if (latency > 0)
        QThread::msleep(static_cast<unsigned long>(latency));
}

// The wait comes first, so a failed request takes as long as a successful one.
void DemoService::Answer(const std::string &operation)
{
    SimulateLatency();
    ThrowIfArmed(operation);
}

// Arming an operation again replaces its earlier failure; they do not queue up.
void DemoService::FailNextCall(const std::string &operation, Failure failure)
{
    std::lock_guard lock(mutex);
    armedFailures[operation] = std::move(failure);
}

void DemoService::ThrowIfArmed(const std::string &operation)
{
    // Copied out and erased under the lock, then thrown after its release. Of two threads calling
    // the same operation, one gets the failure and the other goes on.
    std::optional<Failure> failure;
    {
        std::lock_guard lock(mutex);
        const auto it = armedFailures.find(operation);
        if (it == armedFailures.end())
            return;
        failure = it->second;
        armedFailures.erase(it);
    }
    throw Backend::Exception(failure->message, failure->code, failure->httpStatus);
}

// Sets the flag and nothing more; Answer does not look at it, so requests that should fail have to
// ask IsOut.
void DemoService::SetOutage(bool out)
{
    outage = out;
}

bool DemoService::IsOut() const
{
    return outage;
}

} // namespace Corvanta::Demo
