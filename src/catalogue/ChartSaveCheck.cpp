/*
 * Reads, through the supplied query runner, the strips of each brightness class's right chart
 * order and of each sanitizer code's channel lookup. It then replays the save by position,
 * comparing pad by pad the strip that was read with each record the save would write into. Strip
 * keeps only a name, a pad count and six test names. ReadAll walks a record set from its first
 * record to its end. Each mismatch becomes a readable warning string, and the warnings keep the
 * order in which classes, codes, targets and pads are visited.
 */
#include "catalogue/ChartSaveCheck.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/RecordSet.h"
#include "catalogue/StripQueries.h"
#include "vb/VbText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace brook {
namespace {

constexpr int kMostPads = 6;
// The pad whose values a bromine save replaces by fixed ones (row 1 of the grid).
constexpr int kBrominePad = 2;

struct Strip {
    std::string name;
    int pads = 0;
    // Slot 0 stays unused so that a pad number indexes the array directly.
    std::array<std::string, kMostPads + 1> tests{}; // by pad number 1..6
};

Strip ReadStrip(const RecordSet& record) {
    Strip strip;
    strip.name = record.Text("STRIP");
    try {
        strip.pads = record.WholeNumber("PADCOUNT");
    } catch (const CatalogueError&) {
        // A strip with zero pads is then checked as having no pads, so every pad a save writes
        // from it warns as no pad of it.
        strip.pads = 0; // the record check names it
    }
    for (int pad = 1; pad <= kMostPads; ++pad) {
        strip.tests[static_cast<std::size_t>(pad)] = record.Text("TstNam" + std::to_string(pad));
    }
    return strip;
}

std::vector<Strip> ReadAll(RecordSet records) {
    std::vector<Strip> strips;
    for (records.MoveFirst(); !records.IsEOF(); records.MoveNext()) {
        strips.push_back(ReadStrip(records));
    }
    return strips;
}

// The right strip a reading with this sanitizer code uses, as the channel lookup picks it.
std::optional<Strip> StripRead(const std::vector<Strip>& candidates, std::int16_t sanitizer) {
    if (candidates.empty()) {
        return std::nullopt;
    }
    // The second candidate is taken only when there are exactly two candidates, the code is 3 and
    // the first name contains Borate. For example, strips "Borate X" and "Y" give "Y" for code 3
    // but "Borate X" for code 1.
    bool secondForBorate =
        candidates.size() == 2 && sanitizer == 3 && vb::Contains(candidates.front().name, "Borate");
    return candidates[secondForBorate ? 1 : 0];
}

// The positions in sanitizer-code order that a save after a reading with this code writes.
std::vector<std::size_t> Targets(std::size_t records, std::int16_t sanitizer) {
    // With three records, code 1 gives positions 0 and 1, code 2 gives position 1 and code 3 gives
    // position 2. With one record, code 2 gives none. The caller skips an empty order, so records
    // - 1 never wraps.
    switch (sanitizer) {
    case 1:
        return records >= 2 ? std::vector<std::size_t>{0, 1} : std::vector<std::size_t>{0};
    case 2:
        return records >= 2 ? std::vector<std::size_t>{1} : std::vector<std::size_t>{};
    default:
        return {records - 1};
    }
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

} // namespace

std::vector<std::string> CheckChartSaves(const std::function<RecordSet(const std::string&)>& run) {
    std::vector<std::string> warnings;
    for (std::int16_t model : {2, 1, 4}) {
        std::string where =
            "warning: class " + std::to_string(queries::BrightnessClass(model)) + ": ";
        std::vector<Strip> order = ReadAll(run(queries::RightChartQuery(model)));
        if (order.empty()) {
            continue;
        }
        for (std::int16_t sanitizer : {1, 2, 3}) {
            auto read =
                StripRead(ReadAll(run(queries::RightChannelQuery(model, sanitizer))), sanitizer);
            if (!read) {
                continue;
            }
            std::string save = "a save after a sanitizer " + std::to_string(sanitizer) +
                               " reading of " + Quoted(read->name);
            // Targets then returns no position for this save, so this is the only warning it gets.
            if (sanitizer == 2 && order.size() < 2) {
                warnings.push_back(where + save + " has no second record to go to");
            }
            auto targets = Targets(order.size(), sanitizer);
            for (std::size_t k = 0; k < targets.size(); ++k) {
                const Strip& target = order[targets[k]];
                // The fixed bromine values go to every target of a code 2 save and only to the
                // second target of a code 1 save.
                bool fixedBromine = sanitizer == 2 || (sanitizer == 1 && k == 1);
                for (int pad = 1; pad <= kMostPads; ++pad) {
                    // Pad 1 is always checked, and later pads stop past the target's pad count.
                    // For example, a 3-pad target checks pads 1 to 3 and breaks at pad 4.
                    if (pad > 1 && target.pads <= pad - 1) {
                        break;
                    }
                    auto p = static_cast<std::size_t>(pad);
                    std::string into = " into pad " + std::to_string(pad) + " of " +
                                       Quoted(target.name) + " (" + target.tests[p] + ")";
                    // The tests run in this order, so a pad missing from the strip read is
                    // reported even on the bromine pad, and no test-name comparison follows it.
                    if (pad > read->pads) {
                        warnings.push_back(where + save + " writes a row that is no pad of it" +
                                           into);
                    } else if (fixedBromine && pad == kBrominePad) {
                        // A target pad counts as bromine when its test name begins with Br, with
                        // case.
                        if (!target.tests[p].starts_with("Br")) {
                            warnings.push_back(where + save + " writes the fixed bromine values" +
                                               into);
                        }
                    } else if (!vb::EqualsIgnoringCase(read->tests[p], target.tests[p])) {
                        warnings.push_back(where + save + " writes pad " + std::to_string(pad) +
                                           " (" + read->tests[p] + ")" + into);
                    }
                }
            }
        }
    }
    return warnings;
}

} // namespace brook
