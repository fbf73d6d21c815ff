#pragma once
// The sandbox's own controls under the set-up screen's right panel: mirror the blue army onto the
// red half, export the placement as a battle file, the seed the battle will run with and the
// message line (start checks, export paths).
#include "core/Vector2.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rf {

class World;

class Sandbox_Gui : public Behaviour<Sandbox_Gui> {
public:
    Ref<Canvas> thisCanvas;
    Ref<Transform> panel;
    Ref<Button> mirror_Btn, export_Btn;
    Ref<Text> seed_Txt, message_Txt;

    // Builds the panel under `canvas`, `top` canvas units below the top edge, at the right.
    static Sandbox_Gui& Build(World& world, Canvas& canvas, float top);
    void Layout();
    void Update() override { Layout(); }

private:
    float top_ = 0.0f;
    Vector2 laidOut_;
};

}  // namespace rf
