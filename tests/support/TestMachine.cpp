#include "support/TestMachine.h"

namespace brook::test {

TestMachine::TestMachine()
    : files(prefix.GetPrefix())
    , registry(prefix.GetPrefix().SystemRegistryFile(), prefix.GetPrefix().UserRegistryFile(),
               Registry::Mode::Live)
    , platform{clock, files, registry, programs, person, screen, exit} {}

Module& TestMachine::Build() {
    module_ = std::make_unique<Module>(platform);
    return *module_;
}

} // namespace brook::test
