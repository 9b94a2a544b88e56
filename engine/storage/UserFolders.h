#pragma once
// The player's own folders on the desktop. Pictures(): the XDG pictures folder — the environment's
// XDG_PICTURES_DIR when it is an absolute path, else the XDG_PICTURES_DIR line of user-dirs.dirs in
// $XDG_CONFIG_HOME (default ~/.config), with "$HOME" expanded, else ~/Pictures. Empty when not even
// HOME is known. The folder is not created here.
#include <string>

namespace engine {

class UserFolders {
public:
    static std::string Pictures();
    // The value of the XDG_PICTURES_DIR line in the text of a user-dirs.dirs file ("" when absent or
    // not a usable path: only absolute paths and paths under "$HOME/" count).
    static std::string PicturesFromUserDirs(const std::string& fileText, const std::string& home);
};

}  // namespace engine
