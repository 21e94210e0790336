#pragma once

#include <string>
#include <string_view>

namespace brook {

// Turns a catalogue query written for the Jet engine into SQLite: [Name] becomes "Name",
// Left(x, n) substr(x, 1, n), Ucase upper, VAL the registered jet_val, and every text literal
// compares without regard to case, as Jet compares text. Only the dialect the catalogue's
// queries use is understood.
std::string TranslateJetQuery(std::string_view jet);

} // namespace brook
