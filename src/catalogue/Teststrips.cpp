/*
 * Model of the approved-strips window. Form_Load places the window, then fills rows from the
 * catalogue unless gBarCodeOK is already set. The grid first shows every record of the catalogue
 * below the current folder when that file exists. Allstrips then replaces those rows with the
 * scanner's brightness class, keeping the earlier rows when that query finds nothing. EXIT_Click
 * sets gBarCodeOK, so the next load closes at once.
 */
#include "catalogue/Teststrips.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/StripCatalogue.h"
#include "catalogue/StripQueries.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/Platform.h"

namespace brook {
namespace {

constexpr std::string_view kInitialDatabase = ".\\speedsys\\allstrips.mdb";
constexpr std::string_view kInitialRecordSource = "Select * FROM STRIPS";

} // namespace

const std::vector<Teststrips::Column>& Teststrips::Columns() {
    // Caption, field read for each cell and width in twips, in grid order; FillGrid reads the
    // fields in this order.
    static const std::vector<Column> columns = {
        {"Name of Strip", "STRIP", 3784},
        {"Pads", "PADCOUNT", 1191},
        {"Sani", "STRIPID", 1217},
        {"Used", "SELECTED", 1217},
        {"Instructions", "INSTRUCT", 2725},
        {"DELAY", "DELAY", 1482},
        {"FORMULA", "FORMULA", 3175},
        {"PAD #1", "STRIPNO", 1535},
        {"OKAY", "OKAY", 1296},
    };
    return columns;
}

Teststrips::Teststrips(const StartUpConfig& config, OperatorChoices& choices, Platform& platform,
                       StripCatalogue& catalogue)
    : config_(config)
    , choices_(choices)
    , platform_(platform)
    , catalogue_(catalogue) {}

void Teststrips::Form_Load() {
    closed_ = false;
    loadProblem.clear();
    top = 100;
    // Centres the window horizontally: a 15360-twip screen gives (15360 - 11865) / 2 + 10 = 1757,
    // with integer division.
    left = (platform_.screen.WidthTwips() - kWidthTwips) / 2 + 10;
    // Returns before rows is cleared, so a load that closes keeps the previous load's grid.
    if (choices_.gBarCodeOK) {
        closed_ = true;
        return;
    }
    rows.clear();
    try {
        // The grid's design-time binding: every record of the catalogue below the current
        // folder, shown until Allstrips binds it to the class's query.
        std::string initial =
            platform_.files.CurrentFolder() + "\\" + std::string(kInitialDatabase);
        if (platform_.files.FileExists(initial)) {
            FillGrid(catalogue_.Run(initial, kInitialRecordSource));
        }
        Allstrips();
    } catch (const CatalogueError& error) {
        loadProblem = error.what();
        platform_.person.ShowMessage(error.what(), "");
    }
}

void Teststrips::Allstrips() {
    if (config_.gScannerModel == 1) {
        gridCaption = kModelOneGridCaption;
        gridBackColour = 15;
        gridForeColour = 0;
        gridHeadingColour = 14;
    }
    RecordSet records = catalogue_.Run(config_.gStripDb, queries::GridQuery(config_.gScannerModel));
    if (records.IsEmpty()) {
        return;
    }
    FillGrid(records);
}

// Takes the record set by value, so walking it never moves a caller's position.
void Teststrips::FillGrid(RecordSet records) {
    rows.clear();
    for (records.MoveFirst(); !records.IsEOF(); records.MoveNext()) {
        std::vector<std::string> row;
        for (const Column& column : Columns()) {
            row.push_back(records.Text(column.field));
        }
        rows.push_back(std::move(row));
    }
}

void Teststrips::EXIT_Click() {
    choices_.gBarCodeOK = true;
    closed_ = true;
}

} // namespace brook
