#pragma once

#include "platform/LiveRegistry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace brook {

// The registry of a Wine prefix as Windows programs see it, while its wineserver runs: the
// module's Windows helper (brook-wine.exe, started once under "wine" on first use and kept
// for the session) reads and writes values with Wine's registry calls, spoken to over a pipe.
// A helper that cannot be started or stops answering is given up for the session; the
// registry then goes to the files and says why in Problem().
class WineRegistryChannel : public LiveRegistry {
public:
    // Long enough for a first start of Wine beside a busy wineserver.
    static constexpr int kAnswerMilliseconds = 20000;

    WineRegistryChannel(std::filesystem::path prefixRoot, std::filesystem::path helper);
    ~WineRegistryChannel() override;
    WineRegistryChannel(const WineRegistryChannel&) = delete;
    WineRegistryChannel& operator=(const WineRegistryChannel&) = delete;

    bool IsServing() override;
    std::optional<std::optional<RegistryValue>> Query(RegistryRoot root, std::string_view keyPath,
                                                      std::string_view name) override;
    std::optional<bool> KeyExists(RegistryRoot root, std::string_view keyPath) override;
    std::optional<bool> CreateKey(RegistryRoot root, std::string_view keyPath) override;
    std::optional<bool> SetValue(RegistryRoot root, std::string_view keyPath, std::string_view name,
                                 const RegistryValue& value) override;

    const std::string& Problem() const override { return problem_; }
    // Whether the helper has been started (and not given up).
    bool HelperRunning() const { return pid_ > 0; }

    // How a value travels: its Windows type and its bytes as Windows stores them. Nothing for
    // a value whose literal cannot be taken apart.
    struct Stored {
        unsigned long type = 0;
        std::string bytes;
    };
    static std::optional<Stored> ToStored(const RegistryValue& value);
    static RegistryValue FromStored(const Stored& stored);

private:
    bool EnsureStarted();
    std::optional<std::string> Ask(const std::string& request);
    void GiveUp(const std::string& why);
    void Stop();

    std::filesystem::path prefixRoot_;
    std::filesystem::path helper_;
    pid_t pid_ = -1;
    int toHelper_ = -1;
    int fromHelper_ = -1;
    std::string received_;
    std::string problem_;
};

} // namespace brook
