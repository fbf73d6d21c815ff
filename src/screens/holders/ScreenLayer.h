#pragma once
// The four things the screen flow does to any holder's layer: show it (layer and touch input
// together), ask whether it shows, and set its whole-screen opacity and interactable flag through
// its canvas group. For every holder with `thisCanvas` and `thisFadeGroup`; a missing holder or
// part is left alone.
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace rf::screen {

template <class H>
void Show(H* h, bool shown) {
    if (h && h->thisCanvas) h->thisCanvas->SetShown(shown);
}

template <class H>
bool IsShown(const H* h) {
    return h && h->thisCanvas && h->thisCanvas->enabled() && h->thisCanvas->gameObject().activeInHierarchy();
}

template <class H>
void SetAlpha(H* h, float alpha) {
    if (h && h->thisFadeGroup) h->thisFadeGroup->SetAlpha(alpha);
}

template <class H>
float Alpha(const H* h) {
    return h && h->thisFadeGroup ? h->thisFadeGroup->alpha() : 1.0f;
}

template <class H>
void SetInteractable(H* h, bool on) {
    if (h && h->thisFadeGroup) h->thisFadeGroup->interactable = on;
}

// Shows or hides a scene object that may be missing.
inline void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace rf::screen
