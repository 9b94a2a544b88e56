/*
 * Plays a full-screen tip clip and reports once whether it was watched to the end. Play builds the
 * picture in code on its own canvas and keeps references to the parts that change. From then on
 * Update adds real time to played_, and Animate derives the moving positions, the bar and the
 * countdown from the time played, not from the previous frame. The end of the clip, the close
 * button, Escape and OnDestroy all meet in Finish, which lets only the first report through.
 */
#include "game/screens/RewardedVideoClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/localization/LocalizedTexts.h"
#include "game/screens/RisingBubbles.h"
#include "game/screens/TankPicture.h"

namespace game {

namespace {

using engine::Color;
using engine::UiFactory;

// Half the width of the canvas the layout is made for. Fish start and end at least 200 units
// beyond it, more than half the widest fish (288 * 1.3 / 2 = 187.2), so they come and go out of
// sight.
constexpr float kHalfWidth = 960.0f;

engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, float size,
                    const engine::Vector2& box, const engine::Vector2& at, engine::TextAnchor anchor, bool bold,
                    const Color& colour = {1, 1, 1, 1}) {
    engine::Text* t = UiFactory::CreateText(name, parent, text, size, colour);
    t->SetAlignment(anchor);
    t->SetRaycastTarget(false);
    if (bold) t->SetFontStyle(engine::FontStyle::Bold);
    t->rectTransform()->SetSizeDelta(box);
    t->rectTransform()->SetAnchoredPosition(at);
    return t;
}

// Puts n in place of the first "{0}". A translation without the placeholder comes back unchanged;
// the npos check matters because replace throws on such a position.
std::string WithNumber(std::string text, int n) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(n));
    return text;
}

// The clip started last. It is not reset by hand: AnyPlaying relies on the reference turning false
// once the clip is destroyed.
engine::Ref<RewardedVideoClip> g_playing;

// Smooth start and stop between 0 and 1: 0.25 gives about 0.16, 0.5 gives 0.5. Input outside the
// range is clamped, so callers may pass times past the end.
float Ease(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

}  // namespace

RewardedVideoClip* RewardedVideoClip::Play(int tip, std::function<void(bool)> onFinished, float length) {
    engine::BuildScope build;
    engine::Canvas* canvas = UiFactory::CreateCanvas(CanvasName, SortingOrder);
    engine::Transform* root = canvas->gameObject()->transform();
    auto* clip = canvas->gameObject()->AddComponent<RewardedVideoClip>();
    clip->onFinished_ = std::move(onFinished);
    // The lower limit keeps the division by length_ in Animate away from zero.
    clip->length_ = std::max(0.1f, length);

    // A dark ground under everything, catching every touch so nothing behind the video reacts.
    engine::Image* ground = UiFactory::CreateImage("Ground", root, {0.02f, 0.07f, 0.09f, 1});
    ground->rectTransform()->Stretch();

    engine::Image* backdrop = UiFactory::CreateImage("Backdrop", root, Color::white(), TankPicture::Scene());
    backdrop->SetRaycastTarget(false);
    backdrop->rectTransform()->Stretch();
    clip->backdrop_ = backdrop->rectTransform();

    const float lanes[3] = {150.0f, -40.0f, 300.0f};
    const float speeds[3] = {230.0f, 160.0f, 300.0f};
    // The first and third fish swim right, the middle one left. For i = 2 the start is -960 - 200
    // - 520 = -1680, so at 300 units a second its centre takes 2.4 seconds to reach the left edge,
    // and it enters after the other two.
    for (int i = 0; i < 3; ++i) {
        const bool right = i != 1;
        const float scale = i == 2 ? 0.7f : 1.0f + 0.3f * static_cast<float>(i);
        engine::Image* fish = UiFactory::CreateImage("Fish", backdrop->transform(), Color::white(),
                                                     TankPicture::SwimmingFish(tip + i, right));
        fish->SetRaycastTarget(false);
        fish->rectTransform()->SetSizeDelta({288.0f * scale, 144.0f * scale});
        Swimmer& s = clip->swimmers_[i];
        s.rect = fish->rectTransform();
        s.y = lanes[i];
        s.speed = speeds[i];
        s.phase = 1.7f * static_cast<float>(i);
        s.from = right ? -kHalfWidth - 200.0f - 260.0f * static_cast<float>(i) : kHalfWidth + 200.0f;
        s.to = right ? kHalfWidth + 200.0f : -kHalfWidth - 200.0f;
    }
    RisingBubbles::Add(backdrop->transform(), 26);

    // The tip, on a rounded translucent card low in the middle.
    engine::Image* card = UiFactory::CreateImage("Tip", root, {0.06f, 0.16f, 0.22f, 0.80f},
                                                 engine::ProceduralSprites::RoundedRect(28));
    card->SetType(engine::Image::Type::Sliced);
    card->SetRaycastTarget(false);
    card->rectTransform()->SetSizeDelta({1240.0f, 300.0f});
    card->rectTransform()->SetAnchoredPosition({0.0f, -300.0f});
    clip->tipPanel_ = card->rectTransform();
    engine::Image* badge = UiFactory::CreateImage("Badge", card->transform(), {0.98f, 0.80f, 0.34f, 1},
                                                  engine::ProceduralSprites::RoundedRect(20));
    badge->SetType(engine::Image::Type::Sliced);
    badge->SetRaycastTarget(false);
    badge->rectTransform()->SetSizeDelta({360.0f, 64.0f});
    // The card is 300 high, so a height of 150 centres the badge on its top edge.
    badge->rectTransform()->SetAnchoredPosition({-400.0f, 150.0f});
    Label("Title", badge->transform(), LocalizedTexts::Get("TextVideoTipTitle"), 34.0f, {360.0f, 64.0f}, {0, 0},
          engine::TextAnchor::MiddleCenter, true, {0.22f, 0.14f, 0.02f, 1});
    // Brings any number, negative ones included, into 0..4, as % keeps the sign in C++: -1 gives
    // (-1 + 5) % 5 = 4 and the text "TextVideoTip5", 7 gives 2 and "TextVideoTip3".
    const int index = ((tip % TipCount) + TipCount) % TipCount;
    engine::Text* body = Label("TipText", card->transform(), LocalizedTexts::Get("TextVideoTip" + std::to_string(index + 1)),
                               46.0f, {1140.0f, 200.0f}, {0.0f, -10.0f}, engine::TextAnchor::MiddleCenter, false);
    body->SetLineSpacing(1.1f);

    // The countdown in a round badge at the top right, the close button beside it.
    engine::Image* disc = UiFactory::CreateImage("Countdown", root, {0.06f, 0.16f, 0.22f, 0.78f},
                                                 engine::ProceduralSprites::RoundedRect(40));
    disc->SetType(engine::Image::Type::Sliced);
    disc->SetRaycastTarget(false);
    engine::RectTransform* discRect = disc->rectTransform();
    discRect->SetAnchors({1, 1}, {1, 1});
    discRect->SetPivot({1, 1});
    discRect->SetSizeDelta({380.0f, 96.0f});
    // Leaves room for the close button, which covers 36 to 132 units from the right edge; the gap
    // between them is 18.
    discRect->SetAnchoredPosition({-150.0f, -36.0f});
    clip->countdownLabel = Label("Label", disc->transform(), "", 38.0f, {360.0f, 96.0f}, {0, 0},
                                 engine::TextAnchor::MiddleCenter, true, {0.93f, 0.98f, 1.0f, 1});

    engine::Button* close = UiFactory::CreateButton("CloseButton", root, "\xC3\x97", {96.0f, 96.0f});
    if (auto* image = close->GetComponent<engine::Image>()) {
        image->SetSprite(engine::ProceduralSprites::Circle());
        image->SetType(engine::Image::Type::Simple);
        image->SetColor({0.06f, 0.16f, 0.22f, 0.85f});
    }
    if (auto* text = close->GetComponentInChildren<engine::Text>()) text->SetFontSize(60.0f);
    engine::RectTransform* closeRect = close->GetComponent<engine::RectTransform>();
    closeRect->SetAnchors({1, 1}, {1, 1});
    closeRect->SetPivot({1, 1});
    closeRect->SetAnchoredPosition({-36.0f, -36.0f});
    engine::Ref<RewardedVideoClip> self = clip;
    close->onClick.Add([self] {
        if (self) self->Close();
    }, clip);
    clip->closeButton = close;

    // The time played, as a thin bar along the bottom edge.
    engine::Image* track = UiFactory::CreateImage("Progress", root, {1, 1, 1, 0.18f});
    track->SetRaycastTarget(false);
    engine::RectTransform* trackRect = track->rectTransform();
    trackRect->SetAnchors({0, 0}, {1, 0});
    trackRect->SetPivot({0.5f, 0});
    trackRect->SetSizeDelta({0.0f, 10.0f});
    trackRect->SetAnchoredPosition({0, 0});
    engine::Image* fill = UiFactory::CreateImage("Fill", track->transform(), {0.98f, 0.80f, 0.34f, 1});
    fill->SetRaycastTarget(false);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    fill->rectTransform()->Stretch();
    clip->progressFill_ = fill;

    engine::Image* earnedPlate = UiFactory::CreateImage("Earned", root, {0.06f, 0.16f, 0.22f, 0.85f},
                                                        engine::ProceduralSprites::RoundedRect(36));
    earnedPlate->SetType(engine::Image::Type::Sliced);
    earnedPlate->SetRaycastTarget(false);
    earnedPlate->rectTransform()->SetSizeDelta({820.0f, 160.0f});
    earnedPlate->rectTransform()->SetAnchoredPosition({0.0f, 140.0f});
    Label("Label", earnedPlate->transform(), LocalizedTexts::Get("TextVideoRewardEarned"), 84.0f, {800.0f, 150.0f},
          {0.0f, 0.0f}, engine::TextAnchor::MiddleCenter, true, {1.0f, 0.88f, 0.45f, 1});
    earnedPlate->gameObject()->SetActive(false);
    clip->earnedPlate_ = earnedPlate;

    // Sets positions and countdown text for time 0, so the clip does not wait for its first Update
    // to look right.
    clip->Animate();
    g_playing = clip;
    return clip;
}

bool RewardedVideoClip::AnyPlaying() { return static_cast<bool>(g_playing); }

float RewardedVideoClip::Remaining() const { return std::max(0.0f, length_ - played_); }

void RewardedVideoClip::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        Close();
        return;
    }
    // Unscaled, because game time may be stopped while the clip plays.
    played_ += engine::Time::unscaledDeltaTime();
    if (!earned_ && played_ >= length_) {
        // Set before Finish, so a callback that asks Earned() gets true. The report also comes
        // ahead of the Destroy below, so one long frame that passes both limits still counts as
        // watched.
        earned_ = true;
        if (engine::Image* e = earnedPlate_.get()) e->gameObject()->SetActive(true);
        Finish(true);
    }
    Animate();
    if (earned_ && played_ >= length_ + EarnedShownFor) engine::Destroy(gameObject());
}

void RewardedVideoClip::Animate() {
    const float t = played_;
    // The picture drifts slowly closer over the whole clip.
    if (engine::RectTransform* r = backdrop_.get()) {
        // Grows from 0 to 90 over the clip and the reward message. The negative margins push the
        // picture past the canvas edges, and 0.5625 is 9/16, so 1920 by 1080 ends as 2100 by
        // 1181.25 with its proportions kept.
        const float grow = 90.0f * Ease(t / (length_ + EarnedShownFor));
        r->Stretch(-grow, -grow * 0.5625f, -grow, -grow * 0.5625f);
    }
    for (Swimmer& s : swimmers_) {
        engine::RectTransform* r = s.rect.get();
        if (!r) continue;
        const float span = std::fabs(s.to - s.from);
        // A fish swims its span plus 400 units out of sight, then starts over. The first one spans
        // 2320, so it wraps after 2720 units, about 11.8 seconds at 230 a second, later than a
        // clip of default length lasts.
        const float travelled = std::fmod(s.speed * t, span + 400.0f);
        const float x = s.from + (s.to > s.from ? travelled : -travelled);
        const float y = s.y + 22.0f * std::sin(t * 1.6f + s.phase);
        r->SetAnchoredPosition({x, y});
    }
    // The tip rises in over the first half second.
    if (engine::RectTransform* card = tipPanel_.get()) card->SetAnchoredPosition({0.0f, -300.0f - 60.0f * (1.0f - Ease(t / 0.5f))});
    if (engine::Image* fill = progressFill_.get()) fill->SetFillAmount(std::min(1.0f, t / length_));
    if (engine::Text* label = countdownLabel.get()) {
        // Rounded up, so 0.8 seconds left still reads 1. The countdown does not show 0, because
        // Update sets earned_ before it calls Animate in the frame the time runs out.
        const int seconds = static_cast<int>(std::ceil(Remaining()));
        label->SetText(earned_ ? LocalizedTexts::Get("TextVideoRewardReady")
                               : WithNumber(LocalizedTexts::Get("TextVideoRewardIn"), seconds));
    }
}

// Once the reward has been reported, Finish does nothing and this only removes the clip.
void RewardedVideoClip::Close() {
    Finish(earned_);
    engine::Destroy(gameObject());
}

void RewardedVideoClip::Finish(bool watched) {
    if (reported_) return;
    // Set before the call, so a callback that closes or destroys the clip comes back here and
    // returns at once. An empty callback is skipped.
    reported_ = true;
    if (auto done = std::move(onFinished_)) done(watched);
}

// A clip taken down by anything else (a scene change) is a video not watched to its end.
void RewardedVideoClip::OnDestroy() { Finish(false); }

}  // namespace game
