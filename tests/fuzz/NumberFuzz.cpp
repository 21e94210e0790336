// Val and the number formats: a number read from any text, then written with any pattern.

#include "FuzzInput.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto fields = brook::fuzz::Fields(brook::fuzz::Text(data, size), 2);
    double value = 0;
    try {
        value = brook::vb::Val(fields[0]);
    } catch (const brook::vb::VbError&) {
        // A number beyond the range of a double is Overflow, as designed.
        return 0;
    }
    brook::vb::ParseNumber(fields[0]);
    brook::vb::ValInt16(fields[0]);
    try {
        brook::vb::CInt(value);
    } catch (const brook::vb::VbError&) {
        // Overflow is the answer for what does not fit 16 bits.
    }
    try {
        brook::vb::CLng(value);
    } catch (const brook::vb::VbError&) {
    }
    brook::vb::CStr(value);
    brook::vb::Str(value);
    brook::vb::Format(value, fields[1].substr(0, 64));
    brook::vb::Round(value, 2);
    return 0;
}
