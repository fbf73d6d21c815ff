#pragma once
// `ragfield-sim play SCRIPT`: the game, as the window runs it from its main menu, driven by a
// checked script; only the devices are replaced (input is queued by the script, pictures are
// written at dumps). Exit status 0 when the script ran to its end or the game quit, 2 for a bad
// script, usage, a step that cannot run or a data folder that cannot be made (one line on `err`),
// 1 when the game's own data does not load or a picture cannot be made.
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace rf {

class Camera;
class GameContent;
class World;

namespace sim {

struct SimOptions;

// Writes pictures of a world with its interface; made only when --picture asks for them.
class PlayPictures {
public:
    virtual ~PlayPictures() = default;
    // Adds characters to the font atlas before they are first drawn.
    virtual void AddGlyphs(const std::string& text) = 0;
    // Renders the troop portraits from the templates the game has built (once).
    virtual void DrawPortraits() = 0;
    // `scene` from `camera` (null: the sky only) under the interface of `interface`, as RGBA rows
    // from the top down.
    virtual bool Draw(const World& scene, const Camera* camera, const World& interface, int width, int height,
                      std::vector<uint8_t>& rgba, std::string& error) = 0;
    // The same written as an RGBA PNG file.
    bool Write(const World& scene, const Camera* camera, const World& interface, int width, int height, const std::string& path,
               std::string& error);
};
using PlayPicturesFactory = std::function<std::unique_ptr<PlayPictures>(std::string& error)>;

int RunPlay(const SimOptions& options, GameContent& content, const PlayPicturesFactory& pictures, std::ostream& out,
            std::ostream& err);

}  // namespace sim
}  // namespace rf
