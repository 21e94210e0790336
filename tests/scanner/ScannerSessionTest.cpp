/*
 * Drives the scanner check through fake scanner sources, a scripted operator who answers the
 * scanner list, and a live registry in a temporary prefix. The tests check which scanner is stored
 * as the default, which one is opened, and why a check fails. ScannerCheck gives 0 when a scanner
 * is opened and 1 otherwise. RestoreFirstSource stores the first listed scanner as the default, so
 * it needs an earlier check that saw a list.
 */
#include "scanner/ScannerSession.h"

#include "platform/Registry.h"
#include "support/FakeScannerSources.h"
#include "support/ScriptedOperator.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

class ScannerSessionTest : public ::testing::Test {
protected:
    std::string DefaultDevice() {
        // Reads the stored default scanner; a missing or non-string value shows as "(none)" so
        // tests can compare plain text.
        auto value = registry.Query(RegistryRoot::LocalMachine, "Software\\BrookIII",
                                    ScannerSession::kDefaultDeviceValue);
        return value && value->IsString() ? value->Text() : "(none)";
    }

    // Members are built in declaration order. The prefix must exist before the registry opens its
    // files, and the session takes the three members above it.
    test::TempPrefix prefix;
    Registry registry{prefix.GetPrefix().SystemRegistryFile(),
                      prefix.GetPrefix().UserRegistryFile(), Registry::Mode::Live};
    test::FakeScannerSources sources;
    test::ScriptedOperator person;
    ScannerSession session{sources, person, registry};
};

TEST_F(ScannerSessionTest, TheChosenScannerBecomesTheDefaultAndIsOpened) {
    // Scripts the answer to the first scanner list: the entry at index 1.
    person.ChooseScanner(1);
    EXPECT_EQ(session.ScannerCheck(), 0);
    ASSERT_EQ(person.ScannerLists().size(), 1u);
    EXPECT_EQ(person.ScannerLists()[0],
              (std::vector<std::string>{"Noname frontend-tester (test:0)",
                                        "Noname frontend-tester (test:1)"}));
    EXPECT_EQ(DefaultDevice(), "test:1");
    EXPECT_EQ(sources.probed, (std::vector<std::string>{"test:1"}));

    EXPECT_EQ(session.RestoreFirstSource(), 0);
    EXPECT_EQ(DefaultDevice(), "test:0") << "the first scanner listed";
}

TEST_F(ScannerSessionTest, WithoutScannersTheCheckFailsWithoutAsking) {
    for (const auto& devices :
         {std::optional<std::vector<ScannerDevice>>{},
          std::optional<std::vector<ScannerDevice>>{std::vector<ScannerDevice>{}}}) {
        sources.devices = devices;
        EXPECT_EQ(session.ScannerCheck(), 1);
    }
    EXPECT_TRUE(person.Transcript().empty());
    EXPECT_EQ(session.RestoreFirstSource(), 1) << "no check has found a first scanner";
}

TEST_F(ScannerSessionTest, CancelKeepsTheEarlierChoice) {
    person.ChooseScanner(std::nullopt);
    EXPECT_EQ(session.ScannerCheck(), 1) << "nothing chosen yet: nothing to open";

    // ChooseScanner returns the operator, so answers queue in order: index 1 for the first check,
    // cancel for the second.
    person.ChooseScanner(1).ChooseScanner(std::nullopt);
    EXPECT_EQ(session.ScannerCheck(), 0);
    EXPECT_EQ(session.ScannerCheck(), 0);
    EXPECT_EQ(session.Selected().name, "test:1");
}

TEST_F(ScannerSessionTest, CancelAtTheFirstCheckKeepsTheStoredChoice) {
    registry.CreateKey(RegistryRoot::LocalMachine, "Software\\BrookIII");
    registry.SetValue(RegistryRoot::LocalMachine, "Software\\BrookIII",
                      ScannerSession::kDefaultDeviceValue, RegistryValue::String("test:1"));
    person.ChooseScanner(std::nullopt);
    EXPECT_EQ(session.ScannerCheck(), 0) << "the stored scanner is there to open";
    EXPECT_EQ(DefaultDevice(), "test:1") << "never written over by no choice";
    EXPECT_EQ(sources.probed, (std::vector<std::string>{"test:1"}));
}

TEST_F(ScannerSessionTest, AScannerThatCannotBeOpenedFailsTheCheckAndSaysWhy) {
    const ScannerProblem busy{ScannerProblem::Kind::Busy, "The scanner test:0 is busy."};
    // Problems are keyed by device name, so only opening test:0 fails, with this kind and text.
    sources.problems = {{"test:0", busy}};
    person.ChooseScanner(0);
    EXPECT_EQ(session.ScannerCheck(), 1);
    EXPECT_EQ(session.LastProblem().kind, ScannerProblem::Kind::Busy);
    EXPECT_EQ(session.LastProblem().text, busy.text);

    sources.problems.clear();
    person.ChooseScanner(0);
    EXPECT_EQ(session.ScannerCheck(), 0);
    EXPECT_TRUE(session.LastProblem().ok()) << "a later success clears the reason";

    // An empty device list and no list at all fail with different kinds.
    sources.devices = std::vector<ScannerDevice>{};
    EXPECT_EQ(session.ScannerCheck(), 1);
    EXPECT_EQ(session.LastProblem().kind, ScannerProblem::Kind::NoDevice);
    sources.devices = std::nullopt;
    EXPECT_EQ(session.ScannerCheck(), 1);
    EXPECT_EQ(session.LastProblem().kind, ScannerProblem::Kind::NoScannerSystem);
}

} // namespace
} // namespace brook
