/*
 * Turns a SANE status number into a ScannerProblem: statuses the operator can act on get their own
 * kind and sentence, every other status becomes Other with the failed step named, and the system's
 * wording is added at the end.
 */
#include "platform/ScannerProblem.h"

#include <sane/sane.h>

namespace brook {

ScannerProblem DescribeSaneStatus(int status, std::string_view statusText, std::string_view step,
                                  std::string_view device) {
    using Kind = ScannerProblem::Kind;
    const std::string name(device);
    ScannerProblem problem;
    switch (status) {
    // Good returns the default problem, kind None with empty text, and gets no SANE tail.
    case SANE_STATUS_GOOD:
        return problem;
    case SANE_STATUS_INVAL:
        // An open with a name the system does not know: there is no such scanner.
        problem = {Kind::NoDevice, "There is no scanner " + name +
                                       ": it is not connected, not switched on or not set up"};
        break;
    case SANE_STATUS_DEVICE_BUSY:
        problem = {Kind::Busy, "The scanner " + name + " is busy: another program is using it"};
        break;
    case SANE_STATUS_IO_ERROR:
        problem = {Kind::Offline, "The scanner " + name +
                                      " does not answer: it is offline, switched off or its "
                                      "cable is loose"};
        break;
    case SANE_STATUS_JAMMED:
        problem = {Kind::Jammed, "The paper is jammed in the scanner " + name};
        break;
    case SANE_STATUS_COVER_OPEN:
        problem = {Kind::CoverOpen, "The cover of the scanner " + name + " is open"};
        break;
    case SANE_STATUS_NO_DOCS:
        problem = {Kind::NoDocument, "There is no document in the feeder of the scanner " + name};
        break;
    case SANE_STATUS_ACCESS_DENIED:
        problem = {Kind::AccessDenied, "This user may not use the scanner " + name};
        break;
    default:
        // The step finishes the sentence: step "open" on device "x" gives "The scanner x could not
        // open", then the tail.
        problem = {Kind::Other, "The scanner " + name + " could not " + std::string(step)};
        break;
    }
    // Every case that breaks out of the switch gets this tail, so each sentence ends with the
    // system's wording in brackets and a full stop.
    problem.text += " (SANE: " + std::string(statusText) + ").";
    return problem;
}

} // namespace brook
