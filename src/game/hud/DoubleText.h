#pragma once
// A label drawn twice: the text in its colour over a black copy shifted down-right, a drop shadow.

#include <string>
#include <utility>

#include "engine/math/Color.h"

namespace sortie {

namespace engine {
class Text;
class Widget;
}  // namespace engine

// The two text widgets live under one container widget, the shadow first so it draws behind.
class DoubleText {
public:
    // The container, shown and hidden as one.
    engine::Widget* Root = nullptr;
    engine::Text* Front = nullptr;
    engine::Text* Back = nullptr;
    std::string Text;
    engine::Color Color = engine::Color::White();
    int Size = 36;
    int Width = 600;
    int Height = 80;
    int Shift = 3;
    float Opacity = 1.0f;

    // Makes the container and both widgets under `parent`.
    static DoubleText Build(engine::Widget& parent, const std::string& name, int size = 36, int width = 600,
                            int height = 80);

    // Both widgets show Text, then the layout is applied.
    void UpdateUI();
    // Font size, box size, opacity and the shadow's offset.
    void UpdateUILayout();
    // Opacity and the colour's alpha; the shadow is black at the same alpha.
    void SetOpacity(float v);
    void SetText(std::string text) {
        Text = std::move(text);
        UpdateUI();
    }
    void SetActive(bool active);
    bool Shown() const;
};

}  // namespace sortie
