/*
 * Turns authored clip definitions into the form the animator plays, and samples their keyed bone
 * poses. Compile goes on past an error so that one run can report many, and it fills the output
 * even then; its result tells whether that output may be used. Bone names become indices into a
 * list that the caller passes in and may share between clips. Sampling searches the keys by
 * bisection, so it depends on the time order that Compile checks.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/AnimatorHash.h"

namespace rf {

namespace {

std::string Num(float v) {
    // std::to_string gives six decimals, so 2 arrives as "2.000000", loses its zeros and then the
    // bare point, and ends as "2". Text without a point, such as "inf", is left whole.
    std::string s = std::to_string(v);
    // Trim "1.500000" to "1.5" for readable messages.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// Equal neighbouring times pass, which lets a clip jump from one value to another at a single
// instant.
template <class Key>
bool CheckKeys(const std::vector<Key>& keys, float length, const std::string& path, std::vector<std::string>& errors) {
    bool ok = true;
    for (size_t i = 0; i < keys.size(); ++i) {
        float t = keys[i].time;
        std::string at = path + "[" + std::to_string(i) + "].time";
        if (!std::isfinite(t) || t < 0.0f || t > length) {
            errors.push_back(at + ": " + Num(t) + " is outside the clip (length " + Num(length) + ")");
            ok = false;
        } else if (i > 0 && t < keys[i - 1].time) {
            errors.push_back(at + ": keys must be in time order");
            ok = false;
        }
    }
    return ok;
}

// Index of the last key at or before t (keys sorted); 0 when t is before the first.
template <class Key>
size_t KeyBefore(std::span<const Key> keys, float t) {
    // With keys at 0, 1, 1 and 2 and t = 1, upper_bound stops at the last key and the result is
    // index 2, the later of the two equal keys.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

}  // namespace

bool AnimationClip::Compile(const AnimationClipDef& def, std::string_view path, std::vector<std::string>& bones,
                            std::vector<std::string>& errors, AnimationClip& out) {
    const std::string base(path);
    // The list may already hold errors from elsewhere, so success is judged by whether it grew
    // during this call.
    const size_t before = errors.size();
    if (def.name.empty()) errors.push_back(base + ".name: missing");
    if (!std::isfinite(def.length) || def.length < 0.0f)
        errors.push_back(base + ".length: must be a number >= 0, not " + Num(def.length));
    // An unusable length counts as 0 from here on, so the range checks below still compare against
    // a real number.
    const float length = std::isfinite(def.length) && def.length > 0.0f ? def.length : 0.0f;

    out.name_ = def.name;
    out.length_ = length;
    // Playback divides by the length to wrap the time of a looping clip, so a clip of length 0
    // must not loop.
    out.loop_ = def.loop && length > 0.0f;
    out.curves_.clear();
    out.events_.clear();

    for (size_t i = 0; i < def.bones.size(); ++i) {
        const AnimationBoneCurveDef& c = def.bones[i];
        std::string at = base + ".bones[" + std::to_string(i) + "]";
        if (c.bone.empty()) {
            errors.push_back(at + ".bone: missing");
            continue;
        }
        // For a new name, the distance to end() is the old size, which is the index push_back then
        // gives it. Names already met keep their index, so clips compiled against one list agree
        // on it.
        auto found = std::find(bones.begin(), bones.end(), c.bone);
        int index = static_cast<int>(found - bones.begin());
        if (found == bones.end()) bones.push_back(c.bone);
        for (const Curve& other : out.curves_)
            if (other.bone == index) errors.push_back(at + ".bone: \"" + c.bone + "\" is keyed twice in this clip");
        CheckKeys(c.positionKeys, length, at + ".positionKeys", errors);
        CheckKeys(c.rotationKeys, length, at + ".rotationKeys", errors);
        Curve curve;
        curve.bone = index;
        curve.positions = c.positionKeys;
        curve.rotations = c.rotationKeys;
        for (AnimationRotationKey& k : curve.rotations) k.value = k.value.Normalized();
        out.curves_.push_back(std::move(curve));
    }

    for (size_t i = 0; i < def.events.size(); ++i) {
        const AnimationEventDef& e = def.events[i];
        std::string at = base + ".events[" + std::to_string(i) + "]";
        if (e.function.empty()) errors.push_back(at + ".function: missing");
        if (!std::isfinite(e.time) || e.time < 0.0f || e.time > length)
            errors.push_back(at + ".time: " + Num(e.time) + " is outside the clip (length " + Num(length) + ")");
        out.events_.push_back(Event{e.time, e.function, AnimatorStringToHash(e.function), e.intParameter});
    }
    // Event dispatch stops at the first event past the playhead, so it would miss events if they
    // were not in time order.
    std::stable_sort(out.events_.begin(), out.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return errors.size() == before;
}

Vector3 AnimationClip::SamplePosition(std::span<const AnimationVectorKey> keys, float t) {
    size_t i = KeyBefore(keys, t);
    // Covers the held ends: at or past the last key there is no next key, and before the first one
    // KeyBefore still answers 0.
    if (i + 1 >= keys.size() || t <= keys[i].time) return keys[i].value;
    const AnimationVectorKey& a = keys[i];
    const AnimationVectorKey& b = keys[i + 1];
    float span = b.time - a.time;
    // Between keys at 1 and 3, t = 1.5 gives the fraction 0.25.
    return span > 0.0f ? Vector3::LerpUnclamped(a.value, b.value, (t - a.time) / span) : b.value;
}

Quaternion AnimationClip::SampleRotation(std::span<const AnimationRotationKey> keys, float t) {
    size_t i = KeyBefore(keys, t);
    if (i + 1 >= keys.size() || t <= keys[i].time) return keys[i].value;
    const AnimationRotationKey& a = keys[i];
    const AnimationRotationKey& b = keys[i + 1];
    float span = b.time - a.time;
    return span > 0.0f ? Quaternion::Slerp(a.value, b.value, (t - a.time) / span) : b.value;
}

}  // namespace rf
