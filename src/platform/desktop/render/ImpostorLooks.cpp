/*
 * Keeps the slot table of the atlas and works out how much of each picture its look covers. Find
 * should come first and refreshes a known look; Claim is for a key that Find missed, since it does
 * not search for the key and would give it a second slot. ImpostorRectOf fills a claimed slot's
 * rects, one per view, from the same framing radius as ImpostorAtlas::Bake.
 */
#include "platform/desktop/render/ImpostorLooks.h"

#include <algorithm>

#include "core/Quaternion.h"

namespace rf {

ImpostorRect ImpostorRectOf(const Bounds& bounds, int view) {
    // The picture's axes as the pictures are taken (ImpostorAtlas::Bake).
    const Quaternion eye = Quaternion::LookRotation(ImpostorViewDirection(view) * -1.0f);
    const Vector3 right = eye * Vector3::Right(), up = eye * Vector3::Up();
    const float radius = std::max(bounds.extents.Magnitude(), 1e-3f) * kImpostorFrame;
    float lo[2] = {1.0f, 1.0f}, hi[2] = {-1.0f, -1.0f};
    for (int i = 0; i < 8; ++i) {
        const Vector3 e = bounds.extents;
        const Vector3 corner{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z};
        // A corner's projection is no longer than the extents, so values stay within 1 / 1.06,
        // about 0.943; the 0.031 margin still fits inside the cell.
        const float p[2] = {Vector3::Dot(corner, right) / radius, Vector3::Dot(corner, up) / radius};
        for (int a = 0; a < 2; ++a) {
            lo[a] = std::min(lo[a], p[a]);
            hi[a] = std::max(hi[a], p[a]);
        }
    }
    // A texel of margin, within the cell.
    constexpr float margin = 2.0f / kImpostorCell;
    for (int a = 0; a < 2; ++a) {
        lo[a] = std::max(lo[a] - margin, -1.0f);
        hi[a] = std::min(hi[a] + margin, 1.0f);
    }
    return {(lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, (hi[0] - lo[0]) * 0.5f, (hi[1] - lo[1]) * 0.5f};
}

ImpostorLooks::ImpostorLooks(int slots) : entries_(static_cast<size_t>(slots > 0 ? slots : 0)) {}

int ImpostorLooks::Find(uint64_t key, uint64_t picture) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].taken && entries_[i].key == key) {
            entries_[i].lastPicture = picture;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ImpostorLooks::Claim(uint64_t key, const Bounds& bounds, uint64_t picture) {
    int best = -1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.taken) {
            best = static_cast<int>(i);
            break;
        }
        // Slots drawn in this picture are passed over; with last pictures 5, 3, 4 and picture 5,
        // slot 1 wins, and a tie keeps the lower slot.
        if (e.lastPicture != picture && (best < 0 || e.lastPicture < entries_[static_cast<size_t>(best)].lastPicture))
            best = static_cast<int>(i);
    }
    if (best < 0) return -1;
    Entry& e = entries_[static_cast<size_t>(best)];
    e = Entry{key, true, picture, bounds, {}};
    for (int view = 0; view < kImpostorViews; ++view) e.rects[static_cast<size_t>(view)] = ImpostorRectOf(bounds, view);
    return best;
}

}  // namespace rf
