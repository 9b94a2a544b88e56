/*
 * Works through the possible sources for the pictures folder in order of precedence and stops at
 * the first that gives a path. Parsing takes plain strings, apart from the environment and file
 * access, and an empty string means "nothing found" throughout.
 */
#include "engine/storage/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string Env(const char* name) {
    // getenv gives null for an unset name, which std::string can't be built from; unset and empty
    // therefore look alike to callers.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

std::string UserFolders::PicturesFromUserDirs(const std::string& fileText, const std::string& home) {
    std::istringstream lines(fileText);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    std::string found;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        // The key must be the first thing after any indent, so a line starting with "#" doesn't
        // match.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME/", 0) == 0) {
            // Without a home the line can't be expanded; skipping it leaves an earlier match
            // standing.
            if (home.empty()) continue;
            // Dropping five characters keeps the slash: "$HOME/Pics" with home "/home/u" becomes
            // "/home/u/Pics".
            value = home + value.substr(5);
        } else if (value == "$HOME") {
            // The desktop's way of saying "no pictures folder": everything goes to home.
            value = home;
        }
        if (!value.empty() && value.front() == '/') found = value;  // the last line wins, as in a shell
    }
    return found;
}

std::string UserFolders::Pictures() {
    const std::string fromEnv = Env("XDG_PICTURES_DIR");
    if (!fromEnv.empty() && fromEnv.front() == '/') return fromEnv;
    const std::string home = Env("HOME");
    std::string config = Env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as if it were unset.
    if (config.empty() || config.front() != '/') config = home.empty() ? std::string() : home + "/.config";
    if (!config.empty()) {
        std::ifstream in(std::filesystem::path(config) / "user-dirs.dirs");
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            const std::string dir = PicturesFromUserDirs(text.str(), home);
            if (!dir.empty()) return dir;
        }
    }
    return home.empty() ? std::string() : home + "/Pictures";
}

}  // namespace engine
