#pragma once

#include <QString>
#include <cstdint>

namespace brook {

// A style-sheet declaration for a classic colour value 0x00BBGGRR, such as
// "background-color: rgb(192,255,192);". A system colour (high bit set) gives nothing, so the
// style's own colour stays.
QString ColourStyle(const char* property, std::uint32_t colour);

} // namespace brook
