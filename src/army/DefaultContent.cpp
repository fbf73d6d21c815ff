/*
 * Returns the folder chosen through ContentFolder, or the compiled-in RAGFIELD_DATA_DIR if that is
 * empty.
 */
#include "army/DefaultContent.h"

#include "platform/ContentFolder.h"

namespace rf {

std::filesystem::path DefaultContentDir() {
    const std::filesystem::path& chosen = ContentFolder();
    return chosen.empty() ? std::filesystem::path(RAGFIELD_DATA_DIR) : chosen;
}

}  // namespace rf
