/*
 * Validates catalogue records and builds chart text. CheckCatalogue walks the record set from
 * first to end of file. For each record it creates a RecordChecker that reads the strip's fields
 * and adds one line per problem to a shared list. Each line is prefixed with the strip name and
 * the field. The chart layout checked in CheckChart is six 7-character points, each a 4-character
 * value followed by a 3-character colour index, and ChartText writes that same layout from value
 * and colour pairs.
 */
#include "catalogue/CatalogueCheck.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/InstructionName.h"
#include "catalogue/RecordSet.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <algorithm>
#include <array>

namespace brook {
namespace {

// The three-character pad codes accepted in FORMULA.
constexpr std::array<std::string_view, 8> kCodesWithFormula = {"G U", "R D", "GRU", "G D",
                                                               "R U", "GRD", "RBU", "RBD"};
// Codes that are recognised but reported as having no colour formula.
constexpr std::array<std::string_view, 2> kCodesWithoutFormula = {"GBU", "GBD"};
// 42 = 6 points × 7 characters.
constexpr std::size_t kChartLength = 42;
constexpr std::size_t kPointLength = 7;

// Turns every "9" of a mask into "0"; for example, "99.9" becomes "00.0".
std::string MaskToTemplate(std::string mask) {
    std::replace(mask.begin(), mask.end(), '9', '0');
    return mask;
}

class RecordChecker {
public:
    RecordChecker(const RecordSet& record, const InstructionReadable& instructionReadable,
                  std::vector<std::string>& problems)
        : record_(record)
        , instructionReadable_(instructionReadable)
        , problems_(problems)
        , strip_(record.Text("STRIP")) {}

    void Check() {
        if (strip_.empty()) {
            Problem("STRIP", "the strip has no name");
        }
        // An unreadable pad count returns -1, so it is reported as not a whole number and then
        // also as outside 1 to 6.
        int pads = CheckWholeNumber("PADCOUNT");
        CheckWholeNumber("DELAY");
        CheckWholeNumber("BRIGHT");
        if (pads < 1 || pads > 6) {
            Problem("PADCOUNT", "a strip has 1 to 6 pads, not " + std::to_string(pads));
            // The formula, instruction and per-pad checks all depend on a usable pad count, so
            // none of them run without one.
            return;
        }
        CheckFormula(pads);
        CheckInstructions();
        // Pad fields are numbered from 1; for example, 2 pads check TstNam1, padloc1 with Adjust1,
        // then TstNam2, padloc2 with Adjust2.
        for (int pad = 1; pad <= pads; ++pad) {
            std::string number = std::to_string(pad);
            if (record_.Text("TstNam" + number).empty()) {
                Problem("TstNam" + number, "the pad has no test name");
            }
            CheckChart("padloc" + number, "Adjust" + number);
        }
    }

private:
    void Problem(const std::string& field, const std::string& text) {
        problems_.push_back(strip_ + ": " + field + ": " + text);
    }

    void CheckInstructions() {
        // Only a left strip's instructions are shown, before it is used.
        if (!vb::EqualsIgnoringCase(record_.Text("SIDE"), "L")) {
            return;
        }
        std::string instruct = record_.Text("INSTRUCT");
        if (!IsInstructionName(instruct)) {
            Problem("INSTRUCT", "\"" + instruct +
                                    "\" is not the name of a file in engtxt; the module will not "
                                    "read it");
        } else if (instructionReadable_ && !instructionReadable_(instruct)) {
            Problem("INSTRUCT", "engtxt\\" + instruct +
                                    " cannot be read inside engtxt (missing, not a file, or a link "
                                    "out of the folder)");
        }
    }

    int CheckWholeNumber(const std::string& field) {
        try {
            return record_.WholeNumber(field);
        } catch (const CatalogueError&) {
            Problem(field, "\"" + record_.Text(field) + "\" is not a whole number");
            return -1;
        }
    }

    void CheckFormula(int pads) {
        std::string formula = record_.Text("FORMULA");
        // Each pad takes 3 characters of FORMULA; 2 pads need 6, and pad 2's code is characters 3
        // to 5. Characters beyond the last pad are not checked.
        if (formula.size() < static_cast<std::size_t>(3 * pads)) {
            Problem("FORMULA", "has " + std::to_string(formula.size()) + " characters; " +
                                   std::to_string(pads) + " pads need " + std::to_string(3 * pads));
            return;
        }
        for (int pad = 0; pad < pads; ++pad) {
            std::string code = formula.substr(static_cast<std::size_t>(3 * pad), 3);
            bool known = std::find(kCodesWithFormula.begin(), kCodesWithFormula.end(), code) !=
                         kCodesWithFormula.end();
            bool noFormula = std::find(kCodesWithoutFormula.begin(), kCodesWithoutFormula.end(),
                                       code) != kCodesWithoutFormula.end();
            if (noFormula) {
                Problem("FORMULA", "pad " + std::to_string(pad + 1) + " code \"" + code +
                                       "\" has no colour formula");
            } else if (!known) {
                Problem("FORMULA", "pad " + std::to_string(pad + 1) + " code \"" + code +
                                       "\" is not a colour formula code");
            }
        }
    }

    void CheckChart(const std::string& field, const std::string& maskField) {
        std::string chart = record_.Text(field);
        if (chart.size() != kChartLength) {
            Problem(field, "the chart has " + std::to_string(chart.size()) + " characters, not 42");
            return;
        }
        std::string format = MaskToTemplate(record_.Text(maskField));
        // A missing template is reported once, but each point's value is still checked as a
        // number.
        if (format.empty()) {
            Problem(maskField, "the pad has no value template");
        }
        // Starts above any valid index, which lies below 1, so point 1 never fails the falling
        // check; for example, .90, .80, .80 reports point 3.
        double previousColour = 2.0;
        for (std::size_t point = 0; point < 6; ++point) {
            std::string valueText = chart.substr(point * kPointLength, 4);
            std::string colourText = chart.substr(point * kPointLength + 4, 3);
            std::string where = "point " + std::to_string(point + 1) + " ";
            auto value = vb::ParseNumber(valueText);
            auto colour = vb::ParseNumber(colourText);
            if (!value) {
                Problem(field, where + "value \"" + valueText + "\" is not a number");
            } else if (!format.empty() && vb::Format(*value, format).size() != 4) {
                Problem(maskField, "template \"" + format + "\" writes " + where + "value " +
                                       vb::CStr(*value) + " as \"" + vb::Format(*value, format) +
                                       "\", not 4 characters");
            }
            if (!colour || *colour < 0 || *colour >= 1) {
                Problem(field, where + "colour index \"" + colourText + "\" is not .00 to .99");
                // An invalid index is skipped without changing previousColour, so the next point
                // is compared with the last valid one.
                continue;
            }
            if (*colour >= previousColour) {
                Problem(field, where + "colour index " + colourText +
                                   " does not fall below the point before it");
            }
            previousColour = *colour;
        }
    }

    const RecordSet& record_;
    const InstructionReadable& instructionReadable_;
    std::vector<std::string>& problems_;
    std::string strip_;
};

} // namespace

std::vector<std::string> CheckCatalogue(RecordSet records,
                                        const InstructionReadable& instructionReadable) {
    std::vector<std::string> problems;
    for (records.MoveFirst(); !records.IsEOF(); records.MoveNext()) {
        RecordChecker(records, instructionReadable, problems).Check();
    }
    return problems;
}

// Values are written with the mask turned into a template and indexes with ".00"; the result is 42
// characters only for six points whose values come out 4 wide.
std::string ChartText(const std::vector<std::pair<double, double>>& points,
                      const std::string& mask) {
    std::string format = MaskToTemplate(mask);
    std::string chart;
    for (auto [value, colour] : points) {
        chart += vb::Format(value, format) + vb::Format(colour, ".00");
    }
    return chart;
}

} // namespace brook
