#pragma once

#include <CLI/CLI.hpp>

#include <string>

// Every value of the console client's command line, each holding its default until parsed.
struct CommandLineOptions {
    bool verbose = false;
    bool storeConfig = false;

    std::string roomType = "atelier";
    std::string hostname;
    std::string port = "443";
    std::string signalingUrl;
    std::string signalingToken;
    std::string streamKey;
    std::string roomId;
    std::string roomPin;
    bool sidecar = false;
    int ownerPresenceTimeout = 20;
    std::string remoteAppId;
    std::string remoteAppName;
    std::string displayName;
    int targetHeight = 1080;
    double frameRate = 60.0;
    int colorDepth = 8;
    std::string chromaSubsampling = "4:2:0";
    std::string audioChannelLayout = "default";
    int bitRate = -1;

    std::string filePath;
    std::string streamUrl;
    int screenId = -1;
    int audioInput = -1;
    bool enableRemoteControl = false;
    bool hideCursor = false;
    bool disableBrowserHotkeys = false;
    std::string lodestarSourceId;
    std::string ndiSourceId;
};

// The commands of the tree, to ask which were given.
struct CommandTree {
    CLI::App *version = nullptr;
    CLI::App *list = nullptr;
    CLI::App *listDevices = nullptr;
    CLI::App *listLodestar = nullptr;
    CLI::App *listNdi = nullptr;
    CLI::App *stream = nullptr;
    CLI::App *streamFile = nullptr;
    CLI::App *streamUrl = nullptr;
    CLI::App *streamScreen = nullptr;
    CLI::App *streamLodestar = nullptr;
    CLI::App *streamNdi = nullptr;
};

// Defines the options and commands on the top-level command, bound to `options`.
CommandTree DefineCommandLine(CLI::App &app, CommandLineOptions &options);
