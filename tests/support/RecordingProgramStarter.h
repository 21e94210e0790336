#pragma once

#include "platform/FileSystem.h"
#include "platform/ProgramStarter.h"

#include <functional>
#include <string>
#include <vector>

namespace brook::test {

// Records every program start instead of starting anything; an optional reaction lets a test
// play the started program (write the bitmap a host scan would write, say).
class RecordingProgramStarter : public ProgramStarter {
public:
    struct StartRecord {
        std::string commandLine;
        WindowState state;
        std::string folder; // the current folder the program would start in
    };

    bool Start(std::string_view commandLine, WindowState state) override;

    void OnStart(std::function<void(const StartRecord&)> reaction) {
        reaction_ = std::move(reaction);
    }
    // Every start is recorded but reported as failed, like a missing host program.
    void FailEveryStart() { fail_ = true; }
    // The file system whose current folder a start runs in.
    void UseFolderOf(const FileSystem& files) { files_ = &files; }
    const std::vector<StartRecord>& Starts() const { return starts_; }

private:
    std::vector<StartRecord> starts_;
    std::function<void(const StartRecord&)> reaction_;
    bool fail_ = false;
    const FileSystem* files_ = nullptr;
};

} // namespace brook::test
