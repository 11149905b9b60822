#pragma once

#include <string>

// One screen or window that can be shared, as the core names it. The id stays the same for the same
// source from one listing to the next and differs between screens and windows.
struct ScreenshareSourceInfo {
    int id = -1;
    // UTF-8, as the core gives it.
    std::string name;
    bool isWindow = false;
};
