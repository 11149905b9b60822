#pragma once

#include "assetlibrary/DAMIntegrationService.h"

#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Testing.h>

#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// Demo libraries of both providers for browsing: Box without projects, whose root ("box-root") holds
// the folders "deep" and "empty" and the files f01 to f17 (every odd one with a thumbnail), and
// "deep" lies four folders down; Frame.io with the projects p1 and p2, each with a root of its own.
inline nlohmann::json DAMBrowsingLibraries()
{
    auto files = nlohmann::json::array();
    for (int i = 1; i <= 17; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "f%02d", i);
        files.push_back({{"type", 0}, {"id", id}, {"name", std::string("File ") + id}, {"hasThumbnail", i % 2 == 1},
                         {"modifiedAt", "2026-03-15T10:22:33Z"}, {"sizeBytes", i * 1000}});
    }
    auto root = files;
    root.push_back({{"type", 1}, {"id", "deep"}, {"name", "Deep"}});
    root.push_back({{"type", 1}, {"id", "empty"}, {"name", "Empty"}});
    const auto folder = [](const std::string &id, const std::string &name, nlohmann::json path, nlohmann::json items) {
        return nlohmann::json{{"id", id}, {"name", name}, {"path", std::move(path)}, {"items", std::move(items)}};
    };
    const nlohmann::json clip = {{"type", 0}, {"id", "clip"}, {"name", "Clip"}, {"hasThumbnail", true}};
    return {
        {{"type", 0},
         {"rootFolderId", "box-root"},
         {"projects", nlohmann::json::array()},
         {"folders",
          {folder("box-root", "All Files", nlohmann::json::array(), root),
           folder("outer", "Outer", {"box-root"}, nlohmann::json::array()),
           folder("inner", "Inner", {"box-root", "outer"}, nlohmann::json::array()),
           folder("deep", "Deep", {"box-root", "outer", "inner"}, nlohmann::json::array({clip})),
           folder("empty", "Empty", {"box-root"}, nlohmann::json::array())}}},
        {{"type", 1},
         {"projects",
          {{{"id", "p1"}, {"name", "One"}, {"rootFolderId", "p1-root"}},
           {{"id", "p2"}, {"name", "Two"}, {"rootFolderId", "p2-root"}}}},
         {"folders",
          {folder("p1-root", "One", nlohmann::json::array(), nlohmann::json::array({clip})),
           folder("p2-root", "Two", nlohmann::json::array(),
                  {{{"type", 0}, {"id", "two-a"}, {"name", "A"}}, {{"type", 0}, {"id", "two-b"}, {"name", "B"}}})}}}};
}

// The signed-in user "me" with these demo data, answered without latency.
inline void LoadDAMBrowsingData(const nlohmann::json &integrations = nlohmann::json::array())
{
    QStandardPaths::setTestModeEnabled(true);
    nlohmann::json data = {{"assetLibraries", {{"integrations", integrations}, {"libraries", DAMBrowsingLibraries()}}}};
    Corvanta::Testing::LoadDemoDataJson(data.dump());
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Backend::AccountService::Instance()->SetAccountInfo(
        Corvanta::Backend::AccountInfoEntity{"me", "me@example.com", "Me Myself"});
}
