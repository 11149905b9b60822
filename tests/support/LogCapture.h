#pragma once

#include <Corvanta/Logger.h>

#include <mutex>
#include <string>
#include <vector>

// Collects what the core logs while it lives, whatever the sinks' levels are.
class LogCapture {
public:
    LogCapture()
    {
        id = Corvanta::Logger::AddObserver([this](int level, const std::string &category, const std::string &text) {
            std::lock_guard lock(mutex);
            lines.push_back({level, category, text});
        });
    }
    ~LogCapture() { Corvanta::Logger::RemoveObserver(id); }

    // A line of that level whose text contains `text`.
    bool Contains(int level, const std::string &text)
    {
        std::lock_guard lock(mutex);
        for (const auto &line : lines)
            if (line.level == level && line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // A line of that level and category whose text contains `text`.
    bool Contains(int level, const std::string &category, const std::string &text)
    {
        std::lock_guard lock(mutex);
        for (const auto &line : lines)
            if (line.level == level && line.category == category && line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // A line of any level whose text contains `text`.
    bool Mentions(const std::string &text)
    {
        std::lock_guard lock(mutex);
        for (const auto &line : lines)
            if (line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // How many lines of that level contain `text`.
    int Count(int level, const std::string &text)
    {
        std::lock_guard lock(mutex);
        int count = 0;
        for (const auto &line : lines)
            if (line.level == level && line.text.find(text) != std::string::npos)
                ++count;
        return count;
    }

    // The lines of that level and category whose text contains `text`, one to a line (for a failure's message).
    std::string Matching(int level, const std::string &category, const std::string &text)
    {
        std::lock_guard lock(mutex);
        std::string found;
        for (const auto &line : lines)
            if (line.level == level && line.category == category && line.text.find(text) != std::string::npos)
                found += line.text + "\n";
        return found;
    }

private:
    struct Line {
        int level;
        std::string category;
        std::string text;
    };
    std::mutex mutex;
    std::vector<Line> lines;
    int id = 0;
};

