/*
 * Turns the JSON text of a battlefield design into an EnvironmentDesign, and loads the whole set
 * of seven from a folder. ParseEnvironmentFile checks the top-level keys, then hands each section
 * to a Reader, which writes into the design and records trouble in the shared JsonFields. Each
 * section is read only while no error is recorded, so the first fault is the one reported.
 * Scattered props are turned into single placements during parsing. LoadEnvironmentDesigns stops
 * at the first file that cannot be read, parsed or matched to its name.
 */
#include "army/EnvironmentFile.h"

#include <cmath>
#include <cstdint>

#include "army/JsonFields.h"
#include "army/PropKinds.h"
#include "core/BattleBounds.h"
#include "platform/JsonText.h"
#include "platform/WholeFile.h"

namespace rf {

namespace {

using nlohmann::json;

// The scatter generator's own random source (SplitMix64), seeded by the entry.
class PropRandom {
public:
    explicit PropRandom(uint64_t seed) : state_(seed) {}
    // Uniform in [lo, hi).
    float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 40) / 16777216.0f; }

private:
    // Steps the state by a fixed constant and mixes a copy of it, so equal seeds give equal
    // sequences; the unsigned arithmetic is meant to wrap. Range keeps the top 24 of the 64 bits,
    // 0 to 16777215, which a float holds exactly, and divides by 16777216 to get a share below 1.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

// Reads the sections of one design on top of a JsonFields owned by the caller. A false return
// means the failure is already recorded in f, so callers just stop. The section methods return
// nothing, and their caller has to test f.ok() afterwards.
struct Reader {
    JsonFields& f;

    bool Colour(const json& v, const std::string& path, Color& out) {
        // "#rrggbb"
        auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            // The length is settled first, and the loop runs only while ok holds, so s[1] to s[6]
            // exist whenever they are read. In "#1a0000" the first pair gives 1 * 16 + 10 = 26 for
            // red.
            bool ok = s.size() == 7 && s[0] == '#';
            int b[3] = {};
            for (int i = 0; ok && i < 3; ++i) {
                const int hi = hex(s[1 + 2 * i]), lo = hex(s[2 + 2 * i]);
                ok = hi >= 0 && lo >= 0;
                b[i] = hi * 16 + lo;
            }
            if (ok) {
                out = Color::FromBytes(static_cast<uint8_t>(b[0]), static_cast<uint8_t>(b[1]), static_cast<uint8_t>(b[2]));
                return true;
            }
        }
        return f.Fail(path, "expected a colour as \"#rrggbb\", got " + JsonValueForMessage(v));
    }
    // A missing optional field counts as success and leaves `out` as the caller set it, which is
    // how defaults survive. Numbers and Number follow the same rule.
    bool ColourField(const json& obj, const std::string& path, const char* key, Color& out, bool required = true) {
        if (!obj.contains(key)) return required ? f.Fail(JsonFields::Join(path, key), "missing field") : true;
        return Colour(obj.at(key), JsonFields::Join(path, key), out);
    }
    // A list of `n` finite numbers.
    bool Numbers(const json& obj, const std::string& path, const char* key, float* out, size_t n, bool required = true) {
        if (!obj.contains(key)) return required ? f.Fail(JsonFields::Join(path, key), "missing field") : true;
        const json& v = obj.at(key);
        bool ok = v.is_array() && v.size() == n;
        // Every element is checked before any is written, so a refused list leaves `out`
        // untouched.
        for (size_t i = 0; ok && i < n; ++i) ok = v[i].is_number() && std::isfinite(v[i].get<double>());
        if (!ok) return f.Fail(JsonFields::Join(path, key), "expected a list of " + std::to_string(n) + " numbers, got " + JsonValueForMessage(v));
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(v[i].get<double>());
        return true;
    }
    bool Number(const json& obj, const std::string& path, const char* key, float& out, float lo, float hi, bool required = true) {
        if (!obj.contains(key)) return required ? f.Fail(JsonFields::Join(path, key), "missing field") : true;
        double d = 0.0;
        if (!f.Number(obj, path, key, d)) return false;
        // The range is checked on the double, before narrowing, and both ends are allowed. `out`
        // changes only once the value is accepted.
        if (d < lo || d > hi)
            return f.Fail(JsonFields::Join(path, key), "expected a number " + FormatNumber(lo) + " ... " + FormatNumber(hi) + ", got " + JsonValueForMessage(obj.at(key)));
        out = static_cast<float>(d);
        return true;
    }
    static std::string FormatNumber(float v) {
        // std::to_string writes six decimals: 0.05 comes as "0.050000" and is cut to "0.05", while
        // 30 comes as "30.000000" and is cut to "30." and then "30". The point stops the
        // stripping, so the zero of 30 itself stays.
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    bool Direction(const json& obj, const std::string& path, const char* key, Vector3& out) {
        float v[3] = {};
        if (!Numbers(obj, path, key, v, 3)) return false;
        // This compares the squared length, so vectors shorter than about 0.001 are refused. The
        // direction is passed on as written, not scaled to length 1.
        if (v[0] * v[0] + v[1] * v[1] + v[2] * v[2] < 1e-6f) return f.Fail(JsonFields::Join(path, key), "the direction has no length");
        out = {v[0], v[1], v[2]};
        return true;
    }

    void Sky(const json& obj, const std::string& path, SkyLook& sky) {
        if (!f.Only(obj, path, {"zenith", "horizon", "sun", "sunColor", "sunSize", "glow"})) return;
        // The && chain reads the fields in order and stops at the first failure. Its value can be
        // dropped because the error is kept in f.
        ColourField(obj, path, "zenith", sky.zenith) && ColourField(obj, path, "horizon", sky.horizon) &&
            Direction(obj, path, "sun", sky.sunDirection) && ColourField(obj, path, "sunColor", sky.sunColor) &&
            Number(obj, path, "sunSize", sky.sunSize, 0.0f, 30.0f) && Number(obj, path, "glow", sky.glow, 0.0f, 4.0f);
    }
    void Fog(const json& obj, const std::string& path, FogLook& fog) {
        if (!f.Only(obj, path, {"color", "density"}) || !f.Require(obj, path, {"color", "density"})) return;
        const json& c = obj.at("color");
        bool ok = c.is_array() && c.size() == 4;
        // The range is tested on the wide integer, because the cast to uint8_t below would turn
        // 256 into 0 and -1 into 255.
        for (size_t i = 0; ok && i < 4; ++i) ok = c[i].is_number_integer() && c[i].get<int64_t>() >= 0 && c[i].get<int64_t>() <= 255;
        if (!ok) {
            f.Fail(JsonFields::Join(path, "color"), "expected four bytes 0-255 (red, green, blue, alpha), got " + JsonValueForMessage(c));
            return;
        }
        for (size_t i = 0; i < 4; ++i) fog.color[i] = static_cast<uint8_t>(c[i].get<int64_t>());
        Number(obj, path, "density", fog.density, 0.0f, 1.0f);
    }
    void Ground(const json& obj, const std::string& path, GroundLook& ground) {
        if (!f.Only(obj, path, {"color", "checker"})) return;
        ColourField(obj, path, "color", ground.color) && Number(obj, path, "checker", ground.checker, 0.0f, 1.0f);
    }
    void Light(const json& obj, const std::string& path, LightLook& light) {
        if (!f.Only(obj, path, {"direction", "color", "ambientSky", "ambientGround"})) return;
        if (!Direction(obj, path, "direction", light.direction)) return;
        // A level light, with y exactly 0, is refused as well.
        if (light.direction.y >= 0.0f) {
            f.Fail(JsonFields::Join(path, "direction"), "the light must shine downwards (y < 0)");
            return;
        }
        ColourField(obj, path, "color", light.color) && ColourField(obj, path, "ambientSky", light.ambientSky) &&
            ColourField(obj, path, "ambientGround", light.ambientGround);
    }
    void Materials(const json& obj, const std::string& path, EnvironmentDesign& d) {
        static const struct {
            const char* name;
            MaterialSlot slot;
        } kSlots[] = {{"skin", MaterialSlot::Skin},       {"metal", MaterialSlot::Metal}, {"wood", MaterialSlot::Wood},
                      {"leather", MaterialSlot::Leather}, {"cloth", MaterialSlot::Cloth}, {"stone", MaterialSlot::Stone},
                      {"gold", MaterialSlot::Gold},       {"dark", MaterialSlot::Dark}};
        if (!obj.is_object()) {
            f.Fail(path, "expected an object");
            return;
        }
        for (auto it = obj.begin(); it != obj.end() && f.ok(); ++it) {
            const MaterialSlot* slot = nullptr;
            for (const auto& s : kSlots)
                if (it.key() == s.name) slot = &s.slot;
            if (!slot) {
                f.Fail(JsonFields::Join(path, it.key().c_str()), "not a shared troop material (skin, metal, wood, leather, cloth, stone, gold, dark)");
                return;
            }
            Color c;
            // Slots the file does not name keep an empty optional. A bad colour records an error,
            // which ends the loop through its f.ok() condition.
            if (Colour(it.value(), JsonFields::Join(path, it.key().c_str()), c)) d.materials[static_cast<size_t>(*slot)] = c;
        }
    }

    // One entry of "props": a prop at "at", or "scatter"ed ones.
    void Prop(const json& p, const std::string& path, std::vector<PropPlacement>& out) {
        if (!f.Only(p, path, {"kind", "at", "yaw", "scale", "size", "color", "scatter"})) return;
        PropPlacement base;
        if (!f.Text(p, path, "kind", base.kind)) return;
        if (!IsPropKind(base.kind)) {
            f.Fail(JsonFields::Join(path, "kind"), "unknown prop kind " + QuotedForMessage(base.kind));
            return;
        }
        float size[2] = {1.0f, 1.0f};
        if (!Numbers(p, path, "size", size, 2, false) || !Number(p, path, "yaw", base.yaw, -360.0f, 360.0f, false)) return;
        // `size` starts as 1 by 1 and yaw as 0, so an entry without these fields keeps its natural
        // proportions and gets no turn of its own.
        base.sizeX = size[0];
        base.sizeZ = size[1];
        if (size[0] <= 0.0f || size[1] <= 0.0f) {
            f.Fail(JsonFields::Join(path, "size"), "sides must be positive");
            return;
        }
        if (p.contains("color")) {
            Color c;
            if (!Colour(p.at("color"), JsonFields::Join(path, "color"), c)) return;
            base.color = c;
        }
        const bool flat = IsFlatMark(base.kind);
        // Both sides are equal when the two keys are both present or both absent, so one
        // comparison refuses both cases.
        if (p.contains("at") == p.contains("scatter")) {
            f.Fail(path, "give exactly one of \"at\" and \"scatter\"");
            return;
        }
        if (p.contains("at")) {
            float at[2] = {};
            // Next to "at", "scale" is a single number; next to "scatter" it is a [least, most]
            // pair, which is why it is read separately in each branch.
            if (!Numbers(p, path, "at", at, 2) || !Number(p, path, "scale", base.scale, 0.05f, 100.0f, false)) return;
            base.x = at[0];
            base.z = at[1];
            if (!flat && InsideBattleBounds(base.x, base.z)) {
                f.Fail(JsonFields::Join(path, "at"), "a " + base.kind + " stands inside the field (|x| < 70 and |z| < 50); only flat marks may");
                return;
            }
            out.push_back(base);
            return;
        }
        // Scattered: uniform in the box `within`, never in the box `outside` (the field for
        // standing props), turned and scaled at random, by the entry's own seed.
        float scale[2] = {1.0f, 1.0f};
        if (!Numbers(p, path, "scale", scale, 2, false)) return;
        // Together these tests put both ends within 0.05 to 100. Without the field the pair stays
        // [1, 1], and every draw from it gives 1.
        if (scale[0] < 0.05f || scale[1] < scale[0] || scale[1] > 100.0f) {
            f.Fail(JsonFields::Join(path, "scale"), "expected [least, most] with 0.05 <= least <= most <= 100");
            return;
        }
        const json& s = p.at("scatter");
        const std::string sp = JsonFields::Join(path, "scatter");
        if (!f.Only(s, sp, {"count", "seed", "within", "outside"})) return;
        int32_t count = 0, seed = 0;
        // Both boxes are half-sides around the origin. For flat marks `outside` defaults to 0 by
        // 0, and since no |x| is below 0 nothing is kept out. Standing props default to the field
        // itself, and a value from the file may only widen that.
        float within[2] = {}, outside[2] = {flat ? 0.0f : kBattleBoundsX, flat ? 0.0f : kBattleBoundsZ};
        if (!f.Int(s, sp, "count", count) || !f.Int(s, sp, "seed", seed) || !Numbers(s, sp, "within", within, 2) ||
            !Numbers(s, sp, "outside", outside, 2, false))
            return;
        if (count < 1 || count > 2000) {
            f.Fail(JsonFields::Join(sp, "count"), "expected 1 ... 2000");
            return;
        }
        if (!flat && (outside[0] < kBattleBoundsX || outside[1] < kBattleBoundsZ)) {
            f.Fail(JsonFields::Join(sp, "outside"), "standing props keep out of the field: at least [70, 50]");
            return;
        }
        // One longer side is enough to leave room. With outside [70, 50], a within of [90, 40]
        // passes, because the strips with |x| from 70 to 90 remain; [60, 40] is refused, as every
        // point would be rejected below.
        if (within[0] <= outside[0] && within[1] <= outside[1]) {
            f.Fail(JsonFields::Join(sp, "within"), "leaves no room outside \"outside\"");
            return;
        }
        // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes
        // 4294967295. The + 1 gives seed 0 a state of 1. Changing this formula would move every
        // scattered prop in the existing files.
        PropRandom random(static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 2654435761ull + 1);
        int placed = 0;
        // The limit of 200 tries per prop ends the loop even if hardly any point falls outside the
        // excluded box; fewer than `count` props are then laid out, with no error. At the largest
        // count it comes to 400000 tries, well within int.
        for (int tries = 0; placed < count && tries < count * 200; ++tries) {
            PropPlacement one = base;
            one.x = random.Range(-within[0], within[0]);
            one.z = random.Range(-within[1], within[1]);
            // Turn and scale are drawn before the point is tested, so each try uses four numbers
            // whether it is kept or not. Reordering the draws, or moving the test above them,
            // would change the layout that a seed gives.
            const float yaw = random.Range(0.0f, 360.0f), k = random.Range(scale[0], scale[1]);
            if (std::fabs(one.x) < outside[0] && std::fabs(one.z) < outside[1]) continue;
            // The entry's own yaw is added to the random one without wrapping: 30 plus a drawn 350
            // gives 380 degrees.
            one.yaw = base.yaw + yaw;
            one.scale = k;
            out.push_back(one);
            ++placed;
        }
    }
};

}  // namespace

EnvironmentFileResult ParseEnvironmentFile(std::string_view text, const std::string& file) {
    JsonFields f(file);
    json doc;
    if (!f.Parse(text, doc)) return {std::nullopt, f.error()};
    Reader r{f};
    EnvironmentDesign d;
    // Require has to pass before the sections are read, because at() throws on a missing key.
    // "materials" and "props" are optional and are looked up with contains instead.
    if (f.Only(doc, "", {"design", "sky", "fog", "ground", "light", "materials", "props"}) &&
        f.Require(doc, "", {"design", "sky", "fog", "ground", "light"})) {
        std::string name;
        if (f.Text(doc, "", "design", name)) {
            if (auto design = ParseLevelDesign(name)) d.design = *design;
            else f.Fail("design", "unknown design " + QuotedForMessage(name));
        }
        if (f.ok()) r.Sky(doc.at("sky"), "sky", d.sky);
        if (f.ok()) r.Fog(doc.at("fog"), "fog", d.fog);
        if (f.ok()) r.Ground(doc.at("ground"), "ground", d.ground);
        if (f.ok()) r.Light(doc.at("light"), "light", d.light);
        if (f.ok() && doc.contains("materials")) r.Materials(doc.at("materials"), "materials", d);
        if (f.ok() && doc.contains("props")) {
            const json& props = doc.at("props");
            if (!props.is_array()) f.Fail("props", "expected a list");
            for (size_t i = 0; f.ok() && props.is_array() && i < props.size(); ++i) {
                if (!props[i].is_object()) f.Fail(JsonFields::Index("props", i), "expected an object");
                else r.Prop(props[i], JsonFields::Index("props", i), d.props);
            }
        }
    }
    // An error anywhere discards the whole design, including the sections and props already read.
    if (!f.ok()) return {std::nullopt, f.error()};
    return {std::move(d), ""};
}

// Goes through the LevelDesign values 0 to 6 and derives each file name from the value's name. On
// failure the designs loaded so far are still in `content`, so `error` has to be looked at first.
EnvironmentsLoadResult LoadEnvironmentDesigns(const std::filesystem::path& dir) {
    EnvironmentsLoadResult out;
    for (int i = 0; i < 7; ++i) {
        const auto design = static_cast<LevelDesign>(i);
        const std::string name = std::string(LevelDesignName(design)) + ".json";
        std::string text;
        if (!ReadWholeFile((dir / name).string(), text)) {
            out.error = "environments/" + name + ": cannot read the file";
            return out;
        }
        EnvironmentFileResult r = ParseEnvironmentFile(text, "environments/" + name);
        if (!r.design) {
            out.error = r.error;
            return out;
        }
        // The name inside the file must agree with the file's own name. Without this, a file
        // copied from another design and not edited would fill this slot with the wrong scenery.
        if (r.design->design != design) {
            out.error = "environments/" + name + ": design: the file of " + std::string(LevelDesignName(design)) + " names " +
                        std::string(LevelDesignName(r.design->design));
            return out;
        }
        out.content.designs[static_cast<size_t>(i)] = std::move(*r.design);
    }
    return out;
}

}  // namespace rf
