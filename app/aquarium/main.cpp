// aquarium: the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/aquarium/AppOptions.h"
#include "app/aquarium/GameApp.h"

int main(int argc, char** argv) {
    // Skips argv[0], the program's name.
    std::vector<std::string> args(argv + 1, argv + argc);
    app::AppOptions options;
    std::string error;
    if (!app::ParseAppOptions(args, options, error)) {
        std::cerr << "aquarium: " << error << "\n" << app::AppUsage();
        // Wrong arguments exit with 2 and a failed start with 1, so a calling script can tell them
        // apart.
        return 2;
    }
    if (options.help) {
        std::cout << app::AppUsage();
        return 0;
    }
    app::GameApp game;
    if (!game.Start(options)) return 1;
    return game.Run();
}
