#pragma once

#include "catalogue/LookupOutcome.h"

#include <cstdint>
#include <string>

namespace brook {

struct Form1;
struct Platform;
struct StartUpConfig;
struct OperatorChoices;
struct ReadingRecord;
class DevelopmentTimerDisplay;
class FileWaits;
class RegistryOperations;
class StripLookup;

// Loads the set-up of the strips a reading uses: the right-channel strip for the sanitizer
// code and, when the operator confirms one and the skip rules allow it, a left-channel strip,
// into the session record and grid; then points the scanner driver at its source and shows
// the development timer.
class StripSetup {
public:
    StripSetup(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
               Form1& form, Platform& platform, StripLookup& lookup, RegistryOperations& registry,
               FileWaits& fileWaits, DevelopmentTimerDisplay& timer);

    // The strips for the request's sanitizer code. Without a right strip, or with a catalogue
    // problem in the records read, the set-up stops and says which; the caller tells the
    // operator and hands control back to the host.
    LookupOutcome LoadStripSetup(std::int16_t sanitizer);

    // The instruction text of a left strip: its file under the work folder's "engtxt", each
    // line followed by CR LF. Names that would leave that folder are refused.
    std::string ReadInstructions(const std::string& instruct) const;

private:
    void ResetSetup();
    void ReadRightStrip(const RecordSet& record);
    bool LeftStripTakesPart(const RecordSet& record);
    void ReadLeftStrip(const RecordSet& record);
    void ReadPadFields(const RecordSet& record, int firstRow, int padCount);
    void SetChartBounds();
    void PointScannerAtSource();

    LookupOutcome ReadStrips(std::int16_t sanitizer);

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    ReadingRecord& record_;
    Form1& form_;
    Platform& platform_;
    StripLookup& lookup_;
    RegistryOperations& registry_;
    FileWaits& fileWaits_;
    DevelopmentTimerDisplay& timer_;
};

} // namespace brook
