#include "scanner/ProfileValues.h"

#include "vb/VbText.h"

#include <functional>

namespace brook {
namespace {

// Each line of a text whose lines end with CR LF (or LF).
void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& visit) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        visit(line);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
}

} // namespace

std::string ValueAfterEquals(std::string_view line, std::size_t length) {
    std::size_t equals = line.find('=');
    std::string_view value = equals == std::string_view::npos ? line : line.substr(equals + 1);
    return std::string(value.substr(0, length));
}

void ReadBrightnessAndGamma(std::string_view profile, std::string& bright, std::string& gamma) {
    ForEachLine(profile, [&](std::string_view line) {
        if (vb::Contains(line, "BrightnessRed")) {
            bright = ValueAfterEquals(line, 4);
        } else if (vb::Contains(line, "GammaCorrection")) {
            gamma = ValueAfterEquals(line, 3);
        }
    });
}

void ReadDriverBrightness(std::string_view settings, std::string& bright) {
    ForEachLine(settings, [&](std::string_view line) {
        if (vb::Contains(line, "FCBrightness")) {
            bright = ValueAfterEquals(line, 3);
        }
    });
}

} // namespace brook
