#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brook {

class RecordSet;

// Whether an instruction file of that name can be read inside the engtxt folder.
using InstructionReadable = std::function<bool(const std::string& name)>;

// Checks every record of a catalogue for what the module relies on when it reads a strip:
// a pad count of 1 to 6, a known colour formula for each pad, a test name, a value template,
// and a chart of six numeric points in 42 characters, colour indexes falling from point 1 to
// point 6 and every value written 4 characters wide by the template; for a left strip an
// instruction file the module will read (when `instructionReadable` is given, also that it can
// be read). Each problem is one line naming the strip and the field.
std::vector<std::string> CheckCatalogue(RecordSet records,
                                        const InstructionReadable& instructionReadable = {});

// The chart of one pad as 42 characters from six (value, colour index) points, the values
// written with the template (a mask whose "9"s are digit places) and the colour indexes with
// ".00".
std::string ChartText(const std::vector<std::pair<double, double>>& points,
                      const std::string& mask);

} // namespace brook
