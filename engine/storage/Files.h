#pragma once
// Folders the player fills by hand (their own pictures): whether a folder is there and which files it
// holds. Nothing here follows links out of the folder or throws: an unreadable entry is skipped.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    static bool DirectoryExists(const std::string& path);
    // Regular files in `dir` and all its subfolders whose names end in `extension` (".png"; letters
    // compared without case, so "IMG_1.PNG" counts), sorted by path so the order is the same on every
    // run. Empty when the folder is missing.
    static std::vector<std::string> FindFiles(const std::string& dir, std::string_view extension);
};

}  // namespace engine
