#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace brook {

// One registry value as stored: a string, a 32-bit number, or data of another type, kept as
// its literal text ("hex:01,02", "hex(2):...") so a rewrite of the file never loses it.
class RegistryValue {
public:
    struct Other {
        std::string literal;
        bool operator==(const Other&) const = default;
    };

    RegistryValue() = default;
    static RegistryValue String(std::string text) { return RegistryValue(std::move(text)); }
    static RegistryValue Number(std::uint32_t number) { return RegistryValue(number); }
    static RegistryValue OtherType(std::string literal) {
        return RegistryValue(Other{std::move(literal)});
    }

    bool IsString() const { return std::holds_alternative<std::string>(data_); }
    bool IsNumber() const { return std::holds_alternative<std::uint32_t>(data_); }
    const std::string& Text() const { return std::get<std::string>(data_); }
    std::uint32_t Dword() const { return std::get<std::uint32_t>(data_); }
    const std::string& OtherLiteral() const { return std::get<Other>(data_).literal; }

    bool operator==(const RegistryValue&) const = default;

private:
    explicit RegistryValue(std::variant<std::string, std::uint32_t, Other> data)
        : data_(std::move(data)) {}
    std::variant<std::string, std::uint32_t, Other> data_;
};

} // namespace brook
