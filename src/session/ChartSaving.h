#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

struct Form1;
struct Platform;
struct StartUpConfig;
struct OperatorChoices;
struct ReadingRecord;
class CatalogueEdit;
class FileWaits;
class StripCatalogue;

// SAVE CHANGES: the charts rebuilt from the grid's chart cells and stored into the strip
// catalogue, the right strip's records chosen by the sanitizer code, then the left strip's.
class ChartSaving {
public:
    static constexpr std::string_view kWrongLength = "Data is wrong length. Fix it and try again.";

    ChartSaving(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
                Form1& form, Platform& platform, StripCatalogue& catalogue, FileWaits& fileWaits);

    // Saves when a chart was edited; SAVE CHANGES is hidden afterwards either way.
    void Clear1_Click();
    // A point that is not 7 characters long stops the save before anything is written. The
    // records are stored in one transaction: a catalogue that cannot be written (locked,
    // read-only, a record that does not fit) is named to the operator and keeps every chart.
    void SaveCalibration();

private:
    bool RebuildCharts();
    // Adds the name of every record it stores to `written`.
    void WriteRightStrip(CatalogueEdit& edit, std::vector<std::string>& written);
    // False when no record of the left strip set up for the reading matched.
    bool WriteLeftStrip(CatalogueEdit& edit);
    std::string SavedChartsReport(const std::vector<std::string>& written, bool leftMissed) const;

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    ReadingRecord& record_;
    Form1& form_;
    Platform& platform_;
    StripCatalogue& catalogue_;
    FileWaits& fileWaits_;
};

} // namespace brook
