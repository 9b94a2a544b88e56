/*
 * Takes a picture by drawing the scene through a temporary camera into a texture and writing the
 * pixels out as a PNG. TakePhoto sets _taking and starts Shoot; each way out of Shoot clears it
 * again, through Fail or at the end, and a new exit must do the same or later pictures are
 * refused. The checks that need no camera come first, so those failures have nothing to tidy up.
 */
#include "game/interaction/TankPhoto.h"

#include <cstdio>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/storage/UserFolders.h"
#include "game/persistence/PlayerNotices.h"

namespace game {

namespace fs = std::filesystem;

fs::path TankPhoto::FreePictureName(const fs::path& folder, engine::DateTime now) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "Aquarium %04d-%02d-%02d %02d-%02d-%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    fs::path candidate = folder / (std::string(stamp) + ".png");
    std::error_code ec;
    // A second picture within the same second gets " (2)", a third " (3)"; the numbering stops at
    // " (999)". Passing ec keeps a file system error from throwing.
    for (int n = 2; fs::exists(candidate, ec) && n < 1000; ++n)
        candidate = folder / (std::string(stamp) + " (" + std::to_string(n) + ").png");
    return candidate;
}

bool TankPhoto::TakePhoto(Done done, std::string folder) {
    if (_taking) return false;
    // Set before the routine starts, so a second call is refused at once; the refused call's
    // `done` is not run.
    _taking = true;
    StartCoroutine(Shoot(std::move(folder), std::move(done)));
    return true;
}

void TankPhoto::Fail(const std::string& reason, const Done& done) {
    engine::Log::Warning("No picture of the tank: " + reason);
    PlayerNotices::Post(PlayerNotices::Text("PhotoFailed", {reason}));
    // Cleared before `done` runs, so the callback may itself ask for another picture.
    _taking = false;
    if (done) done("");
}

engine::Routine TankPhoto::Shoot(std::string folder, Done done) {
    engine::Renderer* renderer = engine::Renderer::Current();
    engine::Camera* eye = engine::Camera::main();
    if (!renderer || !renderer->drawsPixels()) {
        Fail("nothing is drawn in this run", done);
        co_return;
    }
    if (!eye) {
        Fail("there is no camera", done);
        co_return;
    }
    if (folder.empty()) folder = engine::UserFolders::Pictures();
    if (folder.empty()) {
        Fail("no pictures folder is known (HOME is not set)", done);
        co_return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The folder's presence decides, not the result of create_directories, which is also false
    // when the folder already exists.
    if (!fs::is_directory(folder, ec)) {
        Fail("the folder " + folder + " cannot be made", done);
        co_return;
    }

    // At least 16 pixels a side, so a tiny or zero-sized screen still gives a valid texture.
    const int width = std::max(16, engine::Screen::width());
    const int height = std::max(16, engine::Screen::height());
    engine::GameObject* shot = engine::GameObject::Create("PhotoCamera");
    shot->transform()->SetPositionAndRotation(eye->transform()->position(), eye->transform()->rotation());
    auto* camera = shot->AddComponent<engine::Camera>();
    camera->SetFieldOfView(eye->fieldOfView());
    camera->SetNearClipPlane(eye->nearClipPlane());
    camera->SetFarClipPlane(eye->farClipPlane());
    camera->SetCullingMask(eye->cullingMask());
    camera->SetBackgroundColor(eye->backgroundColor());
    auto target = engine::RenderTexture::Create(width, height);
    camera->SetTargetTexture(target);
    // The new camera has to draw into the texture before it can be read, hence the wait.
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    engine::ImageData picture;
    const bool read = renderer->ReadRenderTexture(*target, picture);
    // Destroyed before the result is checked, so neither outcome leaves the extra camera in the
    // scene.
    engine::Destroy(shot);
    if (!read || picture.pixels.empty()) {
        Fail("the picture could not be read back", done);
        co_return;
    }
    // Makes every pixel opaque, so alpha left by the drawing does not show as transparency in the
    // PNG.
    for (engine::Color32& px : picture.pixels) px.a = 255;
    const fs::path path = FreePictureName(folder, engine::Clock::UtcNow());
    if (!engine::ImageCodec::WritePng(path.string(), picture.width, picture.height, picture.pixels)) {
        Fail("the file " + path.string() + " cannot be written", done);
        co_return;
    }
    engine::Log::Info("Tank picture written to " + path.string());
    PlayerNotices::Post(PlayerNotices::Text("PhotoSaved", {path.string()}));
    _taking = false;
    if (done) done(path.string());
}

}  // namespace game
