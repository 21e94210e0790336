#include "support/TestMachine.h"

namespace brook::test {

TestMachine::TestMachine()
    : machine(prefix.GetPrefix(), Registry::Mode::Live,
              {.clock = &clock, .programs = &programs, .exit = &exit})
    , files(machine.files)
    , registry(machine.registry) {}

Module& TestMachine::Build() {
    module_ = std::make_unique<Module>(machine, person);
    return *module_;
}

} // namespace brook::test
