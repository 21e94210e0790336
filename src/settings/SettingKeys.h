#pragma once

#include <string_view>

// Names and defaults of the module's stored settings and of the registry values it reads and
// writes. The texts are fixed: the host programs and the scanner software read the same ones.
namespace brook::keys {

inline constexpr std::string_view kAppName = "Brook III Module"; // gAppName
inline constexpr std::string_view kSection = "Settings";
inline constexpr std::string_view kProductKey = "Software\\BrookIII"; // gProductKey (machine)

// Root of the per-user settings store, the one classic host programs use for theirs.
inline constexpr std::string_view kSettingsRoot = "Software\\VB and VBA Program Settings";

struct Setting {
    std::string_view key;
    std::string_view defaultText;
};

inline constexpr Setting kScanner{"gScanner", "2"};
inline constexpr Setting kDelay{"gDelay", ""};
inline constexpr Setting kOsName{"OSNAME", ""};
inline constexpr Setting kBrand{"alderon", ""};
inline constexpr Setting kCustomerNo{"gPOCustomerNo", ""};
inline constexpr Setting kRightStripX{"LR", "77"};
inline constexpr Setting kPadFocus{"UD", "7"};
inline constexpr Setting kLeftStripX{"LR2", "40"};
inline constexpr Setting kAltStripX{"LR3", "40"};
inline constexpr Setting kPadTargetSize{"UD2", "6"};
inline constexpr Setting kLegacyPadFind{"LegacyPadFind", "True"};
inline constexpr Setting kBlkAdj{"BLKADJ", "100"};
inline constexpr Setting kPadLine{"PadLine", "25"};
inline constexpr Setting kBarCode{"BC", "25"};
inline constexpr Setting kBarCode1{"BC1", "190"};

inline constexpr Setting kAllSettings[] = {
    kScanner,       kDelay,    kOsName,     kBrand,     kCustomerNo,
    kRightStripX,   kPadFocus, kLeftStripX, kAltStripX, kPadTargetSize,
    kLegacyPadFind, kBlkAdj,   kPadLine,    kBarCode,   kBarCode1,
};

// Machine values under the product key.
inline constexpr std::string_view kAppFolderValue = "AppFolder";
inline constexpr std::string_view kBrandValue = "alderon";
inline constexpr std::string_view kAccessPasswordValue = "AccessPasswordHash";

inline constexpr std::string_view kWindowMetricsKey = "Control Panel\\Desktop\\WindowMetrics";
inline constexpr std::string_view kAppliedDpiValue = "AppliedDPI";
inline constexpr std::string_view kWindowsVersionKey =
    "Software\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr std::string_view kScanUtilitySettingsKey =
    "Software\\Fujitsu\\Scandall PRO Lite\\Settings";
inline constexpr std::string_view kScanUtilityFileKey =
    "Software\\Fujitsu\\Scandall PRO Lite\\File";
inline constexpr std::string_view kTwainKey =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\TWAIN";

// The fallback store for the Windows product name.
inline constexpr std::string_view kHostAppName = "Calder";
inline constexpr std::string_view kHostSection = "settings";

} // namespace brook::keys
