#pragma once

#include <string>
#include <string_view>

namespace brook {

// What the start sequence reads from the scanner software's profile files. A line's value is
// what follows its first "="; a line without "=" gives its first characters.

// From a scan profile ("Scandall.fts"): a line containing "BrightnessRed" sets the brightness
// to 4 characters of its value, otherwise one containing "GammaCorrection" sets the gamma to
// 3; later lines overwrite earlier ones, and what no line sets stays as it is.
void ReadBrightnessAndGamma(std::string_view profile, std::string& bright, std::string& gamma);

// From the kind-4 driver's settings ("avscan32.ini"): every line containing "FCBrightness"
// sets the brightness to 3 characters of its value.
void ReadDriverBrightness(std::string_view settings, std::string& bright);

// The text after a line's first "=" (the whole line when it has none), at most `length`
// characters.
std::string ValueAfterEquals(std::string_view line, std::size_t length);

} // namespace brook
