/*
 * Gives a test its own copy of the shipped content to damage, so the real folder is never touched.
 * The constructor copies the folder, the helpers read or change files by path relative to it, and
 * the destructor deletes it, so data must be loaded while the object lives.
 */
#pragma once
// A copy of the shipped content in a fresh temporary folder, with helpers to break it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/GameData.h"

namespace game::testing {

class TempContent {
public:
    TempContent() {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("aq_content_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::copy(GameData::DefaultContentDir(), dir_, std::filesystem::copy_options::recursive);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Two copies would share one folder, and the first to be destroyed would delete it under the
    // other.
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path Path(const std::string& relative) const { return dir_ / relative; }

    // Reads a JSON file, lets `edit` change it, writes it back.
    void EditJson(const std::string& relative, const std::function<void(nlohmann::json&)>& edit) const {
        std::ifstream in(Path(relative));
        nlohmann::json doc = nlohmann::json::parse(in);
        edit(doc);
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a load follows.
        std::ofstream(Path(relative)) << doc.dump(2);
    }
    void Write(const std::string& relative, const std::string& text) const { std::ofstream(Path(relative)) << text; }
    std::string Read(const std::string& relative) const {
        std::ifstream in(Path(relative));
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path dir_;
};

}  // namespace game::testing
