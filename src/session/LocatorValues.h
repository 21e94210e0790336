#pragma once

#include <cstdint>

namespace brook {

// The pad locator's working values, overwritten by each search: the running pad number, the
// white reference (where it ends, its level and mean channels), the black level derived from
// it and the adjustment it was derived with.
struct LocatorValues {
    std::int16_t PadNo = 0;
    std::int16_t WhiteEnd = 0;
    std::int16_t WhiteLevel = 0;
    std::int16_t BlackLevel = 0;
    std::int16_t BlkAdj = 0;
    std::int32_t RunLength = 0;
    std::int32_t SumRed = 0;
    std::int32_t SumGreen = 0;
    std::int32_t SumBlue = 0;
    std::int32_t Brightness = 0;
};

} // namespace brook
