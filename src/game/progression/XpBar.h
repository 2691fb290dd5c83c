#pragma once
// The end screen's experience bar: it fills toward its target at half a bar per second and
// never moves down on its own.

namespace sortie {

namespace engine {
class Widget;
}

// Bar is scaled horizontally by the fill; Spark rides the bar's end and shows while it moves.
class XpBar {
public:
    engine::Widget* Bar = nullptr;
    engine::Widget* Spark = nullptr;
    // Width of the bar in its parent's units, for placing the spark.
    float Width = 316.0f;
    static constexpr float kFillPerSecond = 0.5f;

    float Xp() const { return xp; }
    float TargetXp() const { return targetXp; }
    bool SparksPlaying() const { return sparks; }

    void SetXp(float fraction);
    void SetTargetXp(float target) { targetXp = target; }
    // One frame; nothing while paused.
    void Tick(float dt, bool paused);
    void Stop();

private:
    float xp = 0.0f;
    float targetXp = 0.0f;
    bool sparks = false;
};

}  // namespace sortie
