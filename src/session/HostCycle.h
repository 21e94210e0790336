#pragma once

#include "session/ReadingOutcome.h"
#include "vb/VbError.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brook {

struct Form1;
struct Platform;
struct StartUpConfig;
struct OperatorChoices;
class FileWaits;
class HostHandBack;
class StripReading;

// The test cycle that serves the host: the ready file, then the request loop, which waits for
// the host's request files in the application folder, reads the strips for each request and
// writes the results file, until the host asks the module to close.
class HostCycle {
public:
    static constexpr std::string_view kBarCodeNotAccepted = "The Bar Code did not scan correctly!";
    // Said when a request's results file carries no result lines, before the reason.
    static constexpr std::string_view kNoResultsSent = "The host was sent no results for request ";
    // A request's first line is read within this many bytes; a longer line is cut there.
    static constexpr std::size_t kMostRequestBytes = 4096;
    // The longest sleep between two looks for a request when the folder does not change.
    static constexpr int kRequestLookMilliseconds = 1000;

    HostCycle(const StartUpConfig& config, OperatorChoices& choices, Form1& form,
              Platform& platform, FileWaits& fileWaits, StripReading& reading,
              HostHandBack& handBack);

    // START TESTS: the cycle runs when the bar code was accepted.
    void GoTest_Click();
    // The ready file, a cleared picture, then the request loop.
    void GoTest1();
    // The request loop. Returns after a file error while waiting for or reading a request or
    // its scan (said to the operator), or when a two-pass reading ends in calibration mode; a
    // close request hands control back to the host and never returns.
    void NotReady();

    // The sanitizer code and Borate wish of a request line with more than blanks: the first
    // non-blank character 1..3 is the code (anything else 1); Borate is wanted with a capital
    // "B" anywhere or code 3, otherwise not.
    static void ReadRequestLine(std::string_view line, std::int16_t& sanitizer, bool& wantBorate);

private:
    // What waiting for a request found: one to serve, the close, or a file error (the request
    // file gone between the look and the read, or without a line) with its classic number and
    // text, which ends the loop.
    struct Request {
        enum class Kind { Test, Close, FileError };
        Kind kind = Kind::Test;
        int errorNumber = 0;
        std::string errorText;

        static Request Failed(const vb::VbError& error) {
            return {Kind::FileError, error.number(), error.what()};
        }
    };
    Request WaitForRequest();
    Request ReadGoScanFile();
    // The loop's error path: the ready file withdrawn and the error told with the request
    // file's name.
    void StopOnFileError(const vb::VbError& error);
    void DeleteRequestFiles();
    // The ready file withdrawn as the loop returns.
    void StopServing();
    ReadingOutcome ServeRequest();
    // The reading's lines, or none when it evaluated nothing (the operator is told why).
    void WriteResults(const ReadingOutcome& outcome);
    void Pause();
    std::string RequestFile(std::string_view name) const;

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    Form1& form_;
    Platform& platform_;
    FileWaits& fileWaits_;
    StripReading& reading_;
    HostHandBack& handBack_;
};

} // namespace brook
