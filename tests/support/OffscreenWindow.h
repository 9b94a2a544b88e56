#pragma once
// Base fixture for tests that check real pictures: a hidden GL window on SDL's offscreen driver (the
// build machines have no display; it gives the same software GL as a screen would), and optionally a
// GL renderer in the frame loop. The runtime is reset before the window closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Window.h"

namespace testsupport {

class OffscreenWindowTest : public ::testing::Test {
protected:
    void OpenWindow(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        window_ = engine::Window::Create(o);
        ASSERT_NE(window_, nullptr) << "no GL window";
    }
    // A GL renderer drawing into the window joins the frame loop; gl_ reads its frames back.
    void PlugRenderer() {
        auto backend = std::make_unique<engine::GlRenderer>(*window_);
        ASSERT_TRUE(backend->ok());
        gl_ = backend.get();
        engine::Runtime::Get().AddSystem<engine::RenderSystem>(std::move(backend));
    }
    void TearDown() override {
        engine::Runtime::Get().Reset();
        window_.reset();
    }

    std::unique_ptr<engine::Window> window_;
    engine::GlRenderer* gl_ = nullptr;
};

}  // namespace testsupport
