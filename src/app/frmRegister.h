#pragma once

#include "core/Control.h"

#include <functional>
#include <string>
#include <string_view>

namespace brook {

struct Platform;
class OperatorInterface;
struct StartUpConfig;
struct OperatorChoices;
class AccessPassword;
class SettingsStore;
class StringTable;
class Teststrips;

// The launcher window's model: what its controls show and what its buttons and boxes do.
// The Qt view shows it and forwards clicks; tests drive it directly.
class frmRegister {
public:
    static constexpr int kWidthTwips = 9990;
    static constexpr int kHeightTwips = 8040;

    frmRegister(StartUpConfig& config, OperatorChoices& choices, Platform& platform,
                OperatorInterface& person, SettingsStore& settings, const StringTable& strings,
                AccessPassword& password, Teststrips& approvedStrips);

    // The start sequence "Continue" runs before the launcher closes.
    void SetStartSequence(std::function<void()> startSequence);

    void Form_Load();
    void cmdTry_Click();
    void Command2_Click();
    void Command3_Click();
    // The window's own close box: the launcher closes without running the start sequence.
    void CloseBox();
    void ReleaseLogo() { Image2Picture.clear(); }

    // Setting a box's text runs its change handler when the text differs, as typing would.
    void SetScannerText(std::string_view text);
    void SetTextxText(std::string_view text);
    void SetText1Text(std::string_view text);

    bool IsLoaded() const { return loaded_; }
    bool IsClosed() const { return closed_; }

    std::string caption = "Brook Scanner 10.6 July 2023";
    bool minimized = false;
    bool visible = true; // hidden while the start sequence runs
    int top = 0;
    int left = 0;
    Control cmdTry{.caption = "Continue", .backColor = colours::Rgb(192, 255, 192)};
    Control Command2{.caption = "Click to Calibrate", .backColor = colours::Rgb(255, 255, 192)};
    Control Command3{.caption = "Strips Used", .backColor = colours::Rgb(224, 224, 224)};
    Control Command1{.caption = "START",
                     .visible = false,
                     .backColor = colours::Rgb(155, 168, 200),
                     .tag = "360"};
    Control contact{.visible = false, .tag = "340"};
    Control Scanner{.visible = false, .hasCaption = false};
    Control Textx{.caption = "1", .visible = false, .hasCaption = false};
    Control Text1{.caption = "1", .visible = false, .hasCaption = false};
    Control Label10{.caption = "Sanitizer Code", .visible = false};
    // The logo file shown in Image2; empty while the built-in picture shows.
    std::string Image2Picture;

private:
    bool AskAccessPassword();
    void Scanner_Change();
    void Textx_Change();
    void Text1_Change();
    void SaveModuleSetting(std::string_view key, std::string_view text);

    StartUpConfig& config_;
    OperatorChoices& choices_;
    Platform& platform_;
    OperatorInterface& person_;
    SettingsStore& settings_;
    const StringTable& strings_;
    AccessPassword& password_;
    Teststrips& approvedStrips_;
    std::function<void()> startSequence_;
    bool loaded_ = false;
    bool closed_ = false;
};

} // namespace brook
