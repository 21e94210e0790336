#pragma once

#include "catalogue/RecordSet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

struct OperatorChoices;
struct Platform;
struct StartUpConfig;
class StripCatalogue;

// The approved-strips window's model: the catalogue records of the scanner's brightness
// class, approved or not, in the grid's columns.
class Teststrips {
public:
    struct Column {
        std::string_view caption;
        std::string_view field;
        int widthTwips;
    };
    static const std::vector<Column>& Columns();

    static constexpr int kWidthTwips = 11865;
    static constexpr int kHeightTwips = 6960;
    static constexpr std::string_view kDesignGridCaption = "Test Strips for Brook II Scanner";
    static constexpr std::string_view kModelOneGridCaption = "Test Strips for Brook III Scanner";

    Teststrips(const StartUpConfig& config, OperatorChoices& choices, Platform& platform,
               StripCatalogue& catalogue);

    // Closes at once while gBarCodeOK is set; otherwise fills the grid. A catalogue that
    // cannot be read is reported and leaves the grid empty.
    void Form_Load();
    void Allstrips();
    void EXIT_Click();
    void CloseBox() { closed_ = true; }
    bool IsClosed() const { return closed_; }

    std::string caption = "Approved Test Strips";
    int top = 0;
    int left = 0;
    std::string gridCaption{kDesignGridCaption};
    // Grid colours as classic 16-colour palette codes (back, fore, heading back); -1 keeps the
    // grid's own.
    int gridBackColour = -1;
    int gridForeColour = -1;
    int gridHeadingColour = -1;
    std::vector<std::vector<std::string>> rows;
    // Why the last load left the grid empty when the catalogue could not be read; else empty.
    std::string loadProblem;

private:
    void FillGrid(RecordSet records);

    const StartUpConfig& config_;
    OperatorChoices& choices_;
    Platform& platform_;
    StripCatalogue& catalogue_;
    bool closed_ = false;
};

} // namespace brook
