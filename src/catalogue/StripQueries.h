#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The catalogue's query texts, word for word: they are part of the module's vocabulary and
// what a lookup reports as its query. They run through TranslateJetQuery.
namespace brook::queries {

inline constexpr std::string_view kA =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [SIDE]= 'L');";
inline constexpr std::string_view kG0 = "Select * FROM Strips WHERE [BRIGHT]= 0 ORDER BY [STRIP]";
inline constexpr std::string_view kG1 = "Select * FROM Strips WHERE [Bright]= 1 ORDER BY [STRIP]";
inline constexpr std::string_view kG2 = "Select * FROM Strips WHERE [Bright]= 2 ORDER BY [STRIP]";
inline constexpr std::string_view kR0Head =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [BRIGHT]= 0 AND [STRIPID]= '";
inline constexpr std::string_view kR1Head =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [Bright]= 1 AND [STRIPID]= '";
inline constexpr std::string_view kR2Head =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [Bright]= 2 AND [STRIPID]= '";
inline constexpr std::string_view kR0R1Tail = "') ORDER BY [STRIP]";
inline constexpr std::string_view kR2Tail = "') ORDER BY [STRIP] ";
inline constexpr std::string_view kD0 =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [BRIGHT]= 0 AND [SIDE]='L') "
    "ORDER BY [STRIP]";
inline constexpr std::string_view kD1 =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [Bright]= 1 AND [SIDE]='L') "
    "ORDER BY [STRIP]";
inline constexpr std::string_view kD2 =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [BRIGHT]= 2 AND [SIDE]='L') "
    "ORDER BY [STRIP]";
inline constexpr std::string_view kNHead = "Select * FROM Strips WHERE [STRIP]= ";
inline constexpr std::string_view kS0 =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [BRIGHT]= 0 AND "
    "VAL([STRIPID])>0) ORDER BY [STRIPID];";
inline constexpr std::string_view kS1 =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [Bright]= 1 AND "
    "VAL([STRIPID])>0 ) ORDER BY [STRIPID];";
inline constexpr std::string_view kS2 =
    "Select * FROM Strips WHERE (Left(Ucase([Selected]),1)= 'Y' AND [Bright]= 2 AND "
    "VAL([STRIPID])>0) ORDER BY [STRIPID];";
inline constexpr std::string_view kL1 =
    "Select * FROM Strips WHERE left([Selected],1)='Y' AND [BRIGHT]=0 AND [SIDE]= 'L'";
inline constexpr std::string_view kL2 =
    "Select * FROM Strips WHERE left([Selected],1)='Y' AND [BRIGHT]=1 AND [SIDE]= 'L'";

// The brightness class of the records that belong to a scanner model: 2 -> 0, 1 -> 1, else 2.
std::int16_t BrightnessClass(std::int16_t scannerModel);

std::string GridQuery(std::int16_t scannerModel);                         // G0..G2
std::string RightChannelQuery(std::int16_t scannerModel, std::int16_t n); // R0..R2
std::string LeftChannelQuery(std::int16_t scannerModel);                  // D0..D2
std::string RightChartQuery(std::int16_t scannerModel);                   // S0..S2
std::string LeftChartQuery(std::int16_t scannerModel);                    // L1 for model 2, else L2
// Query N as it reads with the name pasted in; it runs with the name bound as a parameter.
std::string NameQueryText(std::string_view name);

} // namespace brook::queries
