#pragma once

#include <string>
#include <string_view>

namespace brook {

// Why a scanner could not be used, as its scanner system said it: the kinds support must tell
// apart (a busy scanner from a missing one, a jam from an open cover) and a sentence for the
// operator that ends with the system's own words.
struct ScannerProblem {
    enum class Kind {
        None,            // the scanner opened
        NoDevice,        // no such scanner: not connected, not switched on or not set up
        Busy,            // another program is using it
        Offline,         // it does not answer
        Jammed,          // paper jam
        CoverOpen,       // the lid or cover is open
        NoDocument,      // the feeder is empty
        AccessDenied,    // this user may not use it
        NoScannerSystem, // the scanner system cannot be started
        NoAnswer,        // the scanner system did not answer in time
        Other,
    };

    Kind kind = Kind::None;
    std::string text;

    bool ok() const { return kind == Kind::None; }
};

// The problem a SANE status means for a step ("open", "start the scan", "read the scan") on a
// device; SANE_STATUS_GOOD is no problem. `statusText` is the system's own wording
// (sane_strstatus), kept at the end of the sentence. The status is passed as SANE's number so
// that this header stays free of SANE's.
ScannerProblem DescribeSaneStatus(int status, std::string_view statusText, std::string_view step,
                                  std::string_view device);

} // namespace brook
