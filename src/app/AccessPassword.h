#pragma once

#include <string>
#include <string_view>

namespace brook {

class Registry;

// The access password that guards calibration and the approved-strips list. Only a salted,
// slow hash is kept (Argon2id), as the machine value "AccessPasswordHash" under the product
// key; without that value the factory password's hash applies. The password itself is never
// stored, logged or shown.
class AccessPassword {
public:
    explicit AccessPassword(Registry& registry);

    // True when the answer is the password. Compared in constant time by the hash library.
    bool Check(std::string_view answer);
    // Stores the hash of a new password; false for an empty password or a failed write.
    bool SetNew(std::string_view password);

    static std::string Hash(std::string_view password);
    static const char* FactoryHash();

private:
    std::string StoredHash();
    Registry& registry_;
};

} // namespace brook
