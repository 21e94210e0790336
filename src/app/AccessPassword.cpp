/*
 * Checks and replaces the access password through an Argon2id hash string kept in the registry,
 * using libsodium. The constructor and the static Hash both initialise the library first, since
 * Hash can be called without an instance. Check reads the stored hash again on every call, so a
 * hash written by SetNew applies from the next check.
 */
#include "app/AccessPassword.h"

#include "platform/Registry.h"
#include "settings/SettingKeys.h"

#include <sodium.h>
#include <stdexcept>

namespace brook {
namespace {

// Argon2id hash of the factory password, so that a machine without the value behaves as
// delivered while the password text appears nowhere in the program.
constexpr const char* kFactoryHash = "$argon2id$v=19$m=65536,t=2,p=1$2wCHiRjeb3A78pMNiBuj6g$"
                                     "njsPRVDjBv2HbLUGxrANMstX2rg4ApaEq52kVeJOmG8";

void InitialiseLibrary() {
    // sodium_init returns a negative number only on failure; a repeated call returns 1, so running
    // this more than once does no harm.
    if (sodium_init() < 0) {
        throw std::runtime_error("the password hashing library could not be initialised");
    }
}

} // namespace

AccessPassword::AccessPassword(Registry& registry)
    : registry_(registry) {
    InitialiseLibrary();
}

const char* AccessPassword::FactoryHash() {
    return kFactoryHash;
}

std::string AccessPassword::StoredHash() {
    auto value =
        registry_.Query(RegistryRoot::LocalMachine, keys::kProductKey, keys::kAccessPasswordValue);
    // A missing value, a value that is not a string, or an empty string all fall back to the
    // factory hash.
    if (value && value->IsString() && !value->Text().empty()) {
        return value->Text();
    }
    return kFactoryHash;
}

bool AccessPassword::Check(std::string_view answer) {
    // An empty answer is refused before any hashing, so it can never match.
    if (answer.empty()) {
        return false;
    }
    std::string hash = StoredHash();
    return crypto_pwhash_str_verify(hash.c_str(), answer.data(), answer.size()) == 0;
}

std::string AccessPassword::Hash(std::string_view password) {
    InitialiseLibrary();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("out of memory while hashing the password");
    }
    return out;
}

bool AccessPassword::SetNew(std::string_view password) {
    if (password.empty()) {
        return false;
    }
    // The key is created first, and && stops there if that fails; Hash may throw before anything
    // is written.
    return registry_.CreateKey(RegistryRoot::LocalMachine, keys::kProductKey) &&
           registry_.SetSecretValue(RegistryRoot::LocalMachine, keys::kProductKey,
                                    keys::kAccessPasswordValue,
                                    RegistryValue::String(Hash(password)));
}

} // namespace brook
