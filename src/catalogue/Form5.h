#pragma once

#include <string>
#include <vector>

namespace brook {

struct StartUpConfig;
class StripCatalogue;

// The Strip Selection window's model: the approved left strips to choose from, and the
// choice, which outlives the window: `selection` is the name clicked last (kept between
// showings) and `useSelection` whether the window was closed with OK.
class Form5 {
public:
    Form5(const StartUpConfig& config, StripCatalogue& catalogue);

    // Throws CatalogueError when the catalogue cannot be read.
    void Form_Load();
    void List1_Click(int index);
    void OK_Click();
    void Cancel_Click();
    bool IsClosed() const { return closed_; }

    std::string caption = "Strip Selection";
    std::string Label1 = "Select Left Strip From List";
    std::vector<std::string> List1;
    std::string selection;
    bool useSelection = false;

private:
    const StartUpConfig& config_;
    StripCatalogue& catalogue_;
    bool closed_ = false;
};

} // namespace brook
