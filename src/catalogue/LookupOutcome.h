#pragma once

#include <string>
#include <utility>

namespace brook {

// What a catalogue lookup found. Without a strip, `message` is what the operator is told
// before the module hands control back to the host: "No Strips found!", or the catalogue
// problem naming the file (and the strip and field).
struct LookupOutcome {
    enum class Kind { Found, NoStrip, CatalogueProblem };

    Kind kind = Kind::Found;
    std::string message;

    static LookupOutcome Found() { return {}; }
    static LookupOutcome Failed(Kind kind, std::string message) {
        return {kind, std::move(message)};
    }
    bool found() const { return kind == Kind::Found; }
};

} // namespace brook
