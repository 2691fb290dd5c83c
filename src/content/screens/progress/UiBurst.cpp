/*
 * Play launches a ring of sparks from a widget's centre, and Update moves and fades them by one
 * fixed step per call through Advance. The pool never shrinks: a spark whose Age has reached kLife
 * is hidden and free for reuse, so a burst adds images only when no finished spark is left.
 */
#include "content/screens/progress/UiBurst.h"

#include <algorithm>
#include <cmath>

#include "content/screens/progress/ProgressLayout.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace sortie {

void UiBurst::Play(engine::Widget& at) {
    if (Layer == nullptr)
        return;
    const engine::RectF target = at.Rect();
    const engine::RectF layer = Layer->Rect();
    // Offset from the layer's centre: a target 100 wide at x 300 on a layer 1000 wide at x 0 gives
    // 350 - 500 = -150.
    const engine::Vec2 centre(target.x + target.w * 0.5f - (layer.x + layer.w * 0.5f),
                              target.y + target.h * 0.5f - (layer.y + layer.h * 0.5f));
    for (int i = 0; i < kSparks; ++i) {
        Spark* spark = nullptr;
        for (Spark& s : sparks) {
            if (s.Age >= kLife) {
                spark = &s;
                break;
            }
        }
        if (spark == nullptr) {
            engine::Image& image = Layer->AddChild<engine::Image>("Spark");
            image.Size = engine::Vec2(14.0f, 14.0f);
            image.Tint = progress_look::kGold;
            image.RaycastTarget = false;
            sparks.push_back({&image, {}, kLife});
            // Taken after push_back, which may move the elements.
            spark = &sparks.back();
        }
        // Ten sparks sit 36 degrees apart; at 320 units per second for 0.6 seconds each flies
        // about 192 units.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSparks);
        spark->Velocity = engine::Vec2(std::cos(angle), std::sin(angle)) * 320.0f;
        spark->Age = 0.0f;
        spark->Image->AnchoredPosition = centre;
        spark->Image->Alpha = 1.0f;
        spark->Image->SetActive(true);
    }
}

void UiBurst::Update() {
    Advance(1.0f / static_cast<float>(engine::FrameClock::kStepsPerSecond));
}

void UiBurst::Advance(float dt) {
    for (Spark& s : sparks) {
        if (s.Age >= kLife)
            continue;
        s.Age += dt;
        s.Image->AnchoredPosition += s.Velocity * dt;
        s.Image->Alpha = std::max(0.0f, 1.0f - s.Age / kLife);
        if (s.Age >= kLife)
            s.Image->SetActive(false);
    }
}

int UiBurst::Alive() const {
    int alive = 0;
    for (const Spark& s : sparks) alive += s.Age < kLife ? 1 : 0;
    return alive;
}

}  // namespace sortie
