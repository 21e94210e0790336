#pragma once

#include <stdexcept>
#include <string>

namespace brook::vb {

// A run-time error as the operator sees it: the classic error number and its text
// (6 "Overflow", 53 "File not found", 62 "Input past end of file", ...).
class VbError : public std::runtime_error {
public:
    VbError(int number, const std::string& description)
        : std::runtime_error(description)
        , number_(number) {}

    int number() const { return number_; }
    // As an error handler says it to the operator: the number as Str gives it (a blank before
    // a positive one), two blanks, the text (" 53  File not found").
    std::string Said() const {
        return (number_ >= 0 ? " " : "") + std::to_string(number_) + "  " + what();
    }

    static VbError Overflow() { return {6, "Overflow"}; }
    static VbError TypeMismatch() { return {13, "Type mismatch"}; }
    static VbError FileNotFound() { return {53, "File not found"}; }
    static VbError InputPastEndOfFile() { return {62, "Input past end of file"}; }

private:
    int number_;
};

} // namespace brook::vb
