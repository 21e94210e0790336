#pragma once

#include "platform/BitmapFile.h"

#include <optional>
#include <string>

namespace brook {

// One scan from a SANE device at its current settings, as a picture (8-bit grey or colour;
// other formats are refused with the reason). Runs in a child process bounded in time, like
// every SANE call of the module.
std::optional<Bitmap> ScanWithSane(const std::string& device, std::string& whyNot,
                                   int timeLimitSeconds = 60);

} // namespace brook
