/*
 * Looks through folders on disk using the error-code forms of the filesystem calls, so a missing
 * or unreadable path becomes false or a shorter list. FindFiles checks the folder, walks it and
 * sorts what matched.
 */
#include "engine/storage/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

namespace {

bool EndsWithNoCase(const std::string& name, std::string_view end) {
    if (name.size() < end.size()) return false;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // non-ASCII names can be.
    return std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

std::vector<std::string> Files::FindFiles(const std::string& dir, std::string_view extension) {
    std::vector<std::string> out;
    if (!DirectoryExists(dir)) return out;
    std::error_code ec;
    // Directory links are not followed, so a link loop cannot make the walk endless.
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so an entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc) || typeEc) continue;
        const std::string name = it->path().filename().string();
        if (EndsWithNoCase(name, extension)) out.push_back(it->path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
