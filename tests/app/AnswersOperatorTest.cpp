/*
 * Tests the AnswersOperator, which answers each dialog call from the next line of a script and
 * writes the question and answer to a log. A line that does not fit the question, or a question
 * with no line left, throws Unanswered naming the question. MessageOf turns that exception into
 * the message text the tests compare.
 */
#include "app/AnswersOperator.h"

#include "catalogue/Form5.h"
#include "catalogue/StripCatalogue.h"
#include "core/StartUpConfig.h"
#include "platform/FileSystem.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>
#include <sstream>

namespace brook {
namespace {

using Unanswered = AnswersOperator::Unanswered;
using Lines = std::vector<std::string>;

// Returns "(answered)" when the action throws nothing. Exceptions other than Unanswered pass
// through.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Unanswered& unanswered) {
        return unanswered.what();
    }
    return "(answered)";
}

// Lines starting with '#' and blank lines are skipped, and leading blanks and case do not matter,
// as "  YES" shows. "password" keeps the rest of its line with the inner space, yet the log never
// shows it. A CR LF inside a message is logged as '|'.
TEST(AnswersOperator, AnswersComeInOrderPastCommentsAndBlankLines) {
    std::ostringstream log;
    AnswersOperator person(Lines{"# the attachment question", "", "  YES", "input 20", "cancel",
                                 "ok", "button 2", "password secret words", "scan"},
                           log);
    EXPECT_TRUE(person.AskYesNo("Attached?", ""));
    EXPECT_EQ(person.InputBox("Cycles?", "", "2"), "20");
    EXPECT_EQ(person.InputBox("Cycles?", "", "2"), std::nullopt);
    person.ShowMessage("Done.\r\nReally.", "");
    EXPECT_EQ(person.Msg({"Save?", 0, "", 0, 1, false}), 2);
    EXPECT_EQ(person.PasswordPrompt({.prompt = "Password?"}), "secret words");
    person.ShowDevelopmentTimer({.stripName = "Borate Strip"});
    EXPECT_TRUE(person.AllAnswered());
    EXPECT_NE(log.str().find("answers: yes/no \"Attached?\" -> yes\n"), std::string::npos);
    EXPECT_NE(log.str().find("\"Done.|Really.\" -> ok"), std::string::npos);
    EXPECT_EQ(log.str().find("secret"), std::string::npos) << "a password is never logged";
}

// The mismatch message quotes the answer with its 1-based line in the script and names the kind of
// answer the question takes.
TEST(AnswersOperator, AnAnswerThatDoesNotFitOrIsMissingNamesTheQuestion) {
    std::ostringstream log;
    AnswersOperator person(Lines{"yes", "choose 3"}, log);
    EXPECT_EQ(MessageOf([&] { person.ShowMessage("Cannot Connect to Scanner", ""); }),
              "the answer \"yes\" (line 1 of the answers) does not fit; it takes ok for the "
              "question message \"Cannot Connect to Scanner\"");
    AnswersOperator rest(Lines{}, log);
    EXPECT_EQ(MessageOf([&] { rest.AskYesNo("Attached?", ""); }),
              "no answer is left in the answers for the question yes/no \"Attached?\"");
    AnswersOperator scanners(Lines{"choose 3"}, log);
    EXPECT_EQ(MessageOf([&] {
                  scanners.ChooseScanner({"A a (a:0)", "B b (b:0)"});
              }),
              "\"3\" is none of the scanners for the question scanner \"A a (a:0); B b (b:0)\"");
}

// Strips are picked by 1-based number or by name without regard to case. ChooseScanner returns a
// 0-based index, so "b:0" picking the second entry gives 1, and "cancel" gives nothing.
TEST(AnswersOperator, StripsAndScannersAreChosenByNumberOrName) {
    std::ostringstream log;
    AnswersOperator person(Lines{"choose 2", "choose peroxide strip", "choose b:0", "cancel"}, log);
    StartUpConfig config;
    test::TempPrefix prefix;
    FileSystem files(prefix.GetPrefix());
    StripCatalogue catalogue(files);
    Form5 window(config, catalogue);
    window.List1 = {"Borate Strip", "Peroxide Strip"};
    person.ShowStripSelection(window);
    EXPECT_EQ(window.selection, "Peroxide Strip");
    EXPECT_TRUE(window.useSelection);
    window.selection.clear();
    person.ShowStripSelection(window);
    EXPECT_EQ(window.selection, "Peroxide Strip") << "names match without regard to case";
    EXPECT_EQ(person.ChooseScanner({"A a (a:0)", "B b (b:0)"}), 1u);
    EXPECT_EQ(person.ChooseScanner({"A a (a:0)"}), std::nullopt);
}

} // namespace
} // namespace brook
