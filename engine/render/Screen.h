#pragma once
// The size of the screen in pixels: the window's drawable size with the GL backend, the virtual size
// with the null one (1280x720 unless the program sets another). Screen positions everywhere are
// pixels with the origin at the bottom-left corner.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Dots per inch as the platform reports it; 96 when unknown.
    static float dpi();

    // Renderer side: the active backend keeps these up to date.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
