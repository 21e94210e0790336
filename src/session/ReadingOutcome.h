#pragma once

#include <string>
#include <string_view>

namespace brook {

// How a reading of the strips ended, and the message that goes with it. The operator has been
// told already of missing pads, a missing white reference and an unreadable image, as the
// steps that found them do; without a strip (or with a catalogue that cannot be read) the
// caller tells the operator and hands control back to the host.
struct ReadingOutcome {
    enum class Kind {
        Results,          // every step ran; the grid and ResultText hold the reading
        NoWhiteReference, // the tray message: the reading went on without pad tops
        PadsNotFound,     // the right strip's first pad was not found
        ImageUnreadable,  // the image could not be decoded; nothing was evaluated
        ScanNotTaken,     // the last image could not be deleted; no scan was taken
        ImageNotArrived,  // the operator stopped waiting for the host's scan (error 53)
        NoStrip,          // no approved strip for the request
        CatalogueProblem, // the catalogue could not be read as the module reads it
    };

    Kind kind = Kind::Results;
    std::string message;

    bool HasResults() const { return kind == Kind::Results; }
    bool NeedsHandBack() const { return kind == Kind::NoStrip || kind == Kind::CatalogueProblem; }
    // The reading stopped where it was: no later pass is made.
    bool Stopped() const {
        return kind == Kind::ImageUnreadable || kind == Kind::ScanNotTaken ||
               kind == Kind::ImageNotArrived;
    }

    // Records a failure. The first one the operator was told of stays, except that an
    // unreadable image, a scan not taken or one that never came, which leave nothing
    // evaluated, outweigh everything before them.
    void Note(Kind failure, std::string_view text) {
        if (kind == Kind::Results || failure == Kind::ImageUnreadable ||
            failure == Kind::ScanNotTaken || failure == Kind::ImageNotArrived) {
            kind = failure;
            message = text;
        }
    }
    void Note(const ReadingOutcome& other) {
        if (!other.HasResults()) {
            Note(other.kind, other.message);
        }
    }
};

} // namespace brook
