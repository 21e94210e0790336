/*
 * Maps a dealer brand word, in any case, to a fixed string-table offset; four words share 0, and
 * any word not listed, including the empty one, gets 4800.
 */
#include "app/BrandOffset.h"

#include "vb/VbText.h"

#include <string>

namespace brook {

std::int16_t BrandOffset(std::string_view brandWord) {
    std::string word = vb::LCase(brandWord);
    if (word == "mistova" || word == "dunecrest" || word == "tessaly" || word == "quillon") {
        return 0;
    }
    if (word == "brennard") {
        return 1400;
    }
    if (word == "halvard") {
        return 900;
    }
    if (word == "vxm") {
        return 5080;
    }
    if (word == "generic") {
        return 1900;
    }
    return 4800;
}

} // namespace brook
