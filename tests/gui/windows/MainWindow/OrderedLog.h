/*
 * Registers a logger observer for the object's lifetime and stores the level and text of each
 * reported line under a mutex, so that a test can later count, find or order lines by substring.
 */
#pragma once

#include <Corvanta/Logger.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

// The texts the core logs while it lives, in order, from any thread.
class OrderedLog {
public:
    OrderedLog()
    {
        // The observer holds a pointer to this object, which must therefore stay at one address
        // until the destructor removes the observer.
        id = Corvanta::Logger::AddObserver([this](int level, const std::string &, const std::string &text) {
            std::lock_guard lock(mutex);
            lines.push_back({level, text});
        });
    }
    ~OrderedLog() { Corvanta::Logger::RemoveObserver(id); }

    int Count(const std::string &text) const
    {
        std::lock_guard lock(mutex);
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const Line &line) { return line.text.find(text) != std::string::npos; }));
    }
    bool Contains(int level, const std::string &text) const
    {
        std::lock_guard lock(mutex);
        return std::any_of(lines.begin(), lines.end(), [&](const Line &line) {
            return line.level == level && line.text.find(text) != std::string::npos;
        });
    }
    // True when the texts appear in this order (each after the one before it).
    bool InOrder(const std::vector<std::string> &texts) const
    {
        std::lock_guard lock(mutex);
        auto it = lines.begin();
        for (const auto &text : texts) {
            // The search goes on from the last match and may skip lines: A, x, B satisfies {A, B},
            // but B, A does not.
            it = std::find_if(it, lines.end(), [&](const Line &line) { return line.text.find(text) != std::string::npos; });
            if (it == lines.end())
                return false;
            // Steps past the match, so that one line can't answer for two texts.
            ++it;
        }
        return true;
    }

private:
    struct Line {
        int level;
        std::string text;
    };
    mutable std::mutex mutex;
    std::vector<Line> lines;
    int id = 0;
};
