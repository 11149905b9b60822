/*
 * Keeps the canvas as one ordered list of author and shape pairs and rebuilds shapes from received
 * JSON. A record passes from ApplyShapeRecords through the reader chosen by its class name to
 * AddShape, which drops a control id already present. The mutex guards the list and is not
 * recursive, so the change signal goes out after it is released and a directly connected slot may
 * call back in. Removing shapes here leaves the undo history untouched.
 */
#include "DrawingsSource.h"

#include "DrawingsActionEngine.h"
#include "DrawingsEllipse.h"
#include "DrawingsErasedLinePath.h"
#include "DrawingsLine.h"
#include "DrawingsRectangle.h"
#include "DrawingsTextBox.h"

#include "Corvanta/Logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

constexpr auto DrawingsSourceCategory = "DrawingsSource";

using ShapeReader = std::shared_ptr<DrawingsShape> (*)(const nlohmann::json &);

// The whole name must match, case included: "LinePath" finds its reader, "linepath" gives null and
// the caller skips the record.
ShapeReader ReaderFor(const std::string &className)
{
    static const std::pair<const char *, ShapeReader> readers[] = {
        {"Rectangle", &DrawingsRectangle::FromJson}, {"Ellipse", &DrawingsEllipse::FromJson},
        {"Line", &DrawingsLine::FromJson},           {"LinePath", &DrawingsLinePath::FromJson},
        {"ErasedLinePath", &DrawingsErasedLinePath::FromJson}, {"Text", &DrawingsTextBox::FromJson},
    };
    for (const auto &[name, reader] : readers)
        if (className == name)
            return reader;
    return nullptr;
}

} // namespace

DrawingsSource::DrawingsSource() : actionEngine(std::make_shared<DrawingsActionEngine>()) {}

DrawingsSource::~DrawingsSource() = default;

void DrawingsSource::AddShape(const std::string &authorId, const std::shared_ptr<DrawingsShape> &shape, bool record)
{
    if (!shape)
        return;
    {
        // The duplicate check and the insertion share one lock; otherwise two threads adding the
        // same id could both find it absent.
        std::lock_guard lock(mutex);
        const std::string controlId = shape->GetControlId();
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&](const Entry &entry) { return entry.shape->GetControlId() == controlId; });
        if (known)
            return;
        entries.push_back({authorId, shape});
        // Runs with the mutex held, so the action engine must not call back into a locking method
        // of this canvas from here.
        if (record)
            actionEngine->RecordCreateShape(shape);
    }
    emit DrawingsChanged();
}

void DrawingsSource::ApplyShapeRecords(const std::string &authorId, const nlohmann::json &records,
                                       bool replace)
{
    // A JSON null counts as empty too. Removal and each addition lock and signal separately:
    // replacing with three records emits up to four signals, and another thread may read a
    // half-filled canvas.
    if (records.empty() || replace)
        RemoveShapesOf(authorId);
    for (const auto &record : records) {
        try {
            const std::string className = record.at("className").get<std::string>();
            const auto &data = record.at("data");
            const ShapeReader reader = ReaderFor(className);
            if (!reader) {
                LOG(Corvanta::Logger::Warning, DrawingsSourceCategory, "Attempting to draw unsupported type %s", className.c_str());
                continue;
            }
            auto shape = reader(data);
            // The id must be set before AddShape, which compares it. Without `replace`, a resent
            // id keeps the older shape instead of updating it.
            shape->SetControlId(record.at("controlId").get<std::string>());
            AddShape(authorId, shape, false);
        } catch (const std::exception &error) {
            // Shape readers also reject values that are valid JSON but unusable (a font size beyond
            // 32 bits, a pair too short): every such failure drops only this record.
            LOG(Corvanta::Logger::Error, DrawingsSourceCategory, "JSON error parsing %s", error.what());
        }
    }
}

void DrawingsSource::ClearShapes()
{
    {
        std::lock_guard lock(mutex);
        entries.clear();
    }
    emit DrawingsChanged();
}

bool DrawingsSource::RemoveShapesOf(const std::string &authorId)
{
    bool removed = false;
    {
        std::lock_guard lock(mutex);
        const auto end = std::remove_if(entries.begin(), entries.end(),
                                        [&](const Entry &entry) { return entry.authorId == authorId; });
        // Has to be worked out before the erase, which invalidates both iterators.
        removed = end != entries.end();
        entries.erase(end, entries.end());
    }
    if (removed)
        emit DrawingsChanged();
    return removed;
}

std::vector<std::shared_ptr<DrawingsShape>> DrawingsSource::GetShapesOf(const std::string &authorId) const
{
    std::vector<std::shared_ptr<DrawingsShape>> shapes;
    // The returned vector stays valid when the list changes, but it shares the shapes themselves,
    // which this mutex does not guard.
    std::lock_guard lock(mutex);
    for (const auto &entry : entries)
        if (entry.authorId == authorId)
            shapes.push_back(entry.shape);
    return shapes;
}

std::unordered_set<std::string> DrawingsSource::GetAuthors() const
{
    std::unordered_set<std::string> authors;
    std::lock_guard lock(mutex);
    for (const auto &entry : entries)
        authors.insert(entry.authorId);
    return authors;
}
