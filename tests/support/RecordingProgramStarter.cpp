/*
 * Records every start together with the current folder of the attached file system, runs the
 * reaction, then reports success unless failing was requested.
 */
#include "support/RecordingProgramStarter.h"

namespace brook::test {

bool RecordingProgramStarter::Start(std::string_view commandLine, WindowState state) {
    starts_.push_back(
        {std::string(commandLine), state, files_ ? files_->CurrentFolder() : std::string()});
    if (reaction_) {
        reaction_(starts_.back());
    }
    return !fail_;
}

} // namespace brook::test
