// The scanner profile rewriter: any profile text, any brightness and gamma texts.

#include "FuzzInput.h"
#include "scanner/ProfileRewriter.h"
#include "vb/VbError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto fields = brook::fuzz::Fields(brook::fuzz::Text(data, size), 3);
    brook::ProfileInputs inputs{std::string(fields[0].substr(0, 32)),
                                std::string(fields[1].substr(0, 32)),
                                {77, 40, 40, 7, 6}};
    try {
        brook::RewriteScanProfile(fields[2], inputs);
        brook::RewriteDriverSettings(fields[2], inputs);
    } catch (const brook::vb::VbError&) {
        // A brightness or gamma beyond 16 bits is Overflow, as designed; its callers say so.
    }
    return 0;
}
