// brookscan-catalogue: looks into the strip catalogue the way the module does.

#include "app/BatchOperator.h"
#include "app/Module.h"
#include "catalogue/AccessImport.h"
#include "catalogue/CatalogueCheck.h"
#include "catalogue/CatalogueError.h"
#include "catalogue/ChartSaveCheck.h"
#include "catalogue/StripQueries.h"
#include "core/PrintableText.h"
#include "platform/Machine.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Printed to standard output for help with status 0, and to standard error with status 2 when the
// options cannot be parsed or the command is unknown.
constexpr const char* kUsage = R"(Usage: brookscan-catalogue [--db PATH] COMMAND

Commands:
  which --sanitizer N [--model M]  the strip the right-channel lookup would use for sanitizer
                                   code N and scanner model M (default 2), and the code after
                                   folding; "No Strips found!" and exit status 1 when none
  list [--model M]                 the approved-strips grid of model M's brightness class
  show NAME                        every field of the strip(s) of that name
  init                             create an empty catalogue at PATH (table Strips, every field)
  check                            check every record; exit status 1 with one line per problem;
                                   warns (exit status 0) where SAVE CHANGES would write a chart
                                   into a pad of another test
  import ACCESS.mdb [--table NAME [--catalogue]]
                                   bring an Access (Jet 3 or 4) catalogue into a new SQLite
                                   catalogue at PATH (default: ACCESS with .sqlite in place of
                                   its extension): the table Strips with every field, refused
                                   when it lacks a field the module reads; --table NAME brings
                                   that table over as it is instead, or with --catalogue as the
                                   catalogue (a renamed Strips). The Access file is only read,
                                   and an existing PATH is never replaced.

--db PATH names the catalogue file; by default it is the application folder's
speedsys\AllStrips.mdb in the prefix ($BROOK_PREFIX, see brookscan --help).
)";

// ParseOptions fills this. The model is kept as text until a command converts it with
// WholeNumberOption, so a bad --model fails only which and list, the commands that read it.
struct Options {
    std::optional<std::string> db;
    std::string command;
    std::vector<std::string> arguments;
    std::optional<std::string> sanitizer;
    std::optional<std::string> table;
    bool asCatalogue = false;
    std::string model = "2";
};

// An option that takes a value always consumes the next word, even one that starts with "--":
// "--db --model" sets db to "--model". The first other word becomes the command and later ones
// become arguments. A repeated option keeps its last value. Unknown "--" words are not rejected
// here; they become the command or an argument. Nothing is returned only when a value-taking
// option is the last word.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // Advancing i here makes the loop skip the value it returns.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (word == "--db" || word == "--sanitizer" || word == "--model" || word == "--table") {
            auto given = value();
            if (!given) {
                std::cerr << "brookscan-catalogue: " << word << " needs a value\n";
                return std::nullopt;
            }
            if (word == "--db") {
                options.db = *given;
            } else if (word == "--sanitizer") {
                options.sanitizer = *given;
            } else if (word == "--table") {
                options.table = *given;
            } else {
                options.model = *given;
            }
        } else if (word == "--catalogue") {
            options.asCatalogue = true;
        } else if (word == "--help" || word == "-h") {
            // --help replaces any command already seen. A bare word after it becomes an argument,
            // because the command is no longer empty.
            options.command = "help";
        } else if (options.command.empty()) {
            options.command = word;
        } else {
            options.arguments.push_back(word);
        }
    }
    return options;
}

// ParseNumber failing means the text is not a number. Any exception from CInt is reported as out
// of range. Both cases print their own message and return nothing, and the caller turns that into
// exit status 2.
std::optional<std::int16_t> WholeNumberOption(const std::string& text, const char* name) {
    auto number = brook::vb::ParseNumber(text);
    if (!number) {
        std::cerr << "brookscan-catalogue: " << name << " must be a number, not \"" << text
                  << "\"\n";
        return std::nullopt;
    }
    try {
        return brook::vb::CInt(*number);
    } catch (const std::exception&) {
        std::cerr << "brookscan-catalogue: " << name << " is out of range\n";
        return std::nullopt;
    }
}

// The module's own objects over the prefix, changing nothing on disk but the catalogue.
class Tool {
public:
    // The registry runs in dry-run mode and the operator writes to standard error. The start-up
    // command line is read, empty, before gStripDb and gAppFolder are used below. With --db,
    // display_ is the path as typed. An engtxt folder is recorded only when the catalogue's parent
    // is named speedsys in any case: /data/SpeedSys/AllStrips.mdb gives /data/engtxt, while
    // /data/AllStrips.mdb gives none.
    explicit Tool(const Options& options)
        : machine_(brook::Prefix::FromProcessEnvironment(), brook::Registry::Mode::DryRun)
        , person_(std::cerr, false)
        , module_(machine_, person_) {
        module_.startUp.ReadCommandLine("");
        if (options.db) {
            module_.catalogue.UseHostFile(*options.db);
            display_ = *options.db;
            std::filesystem::path folder = std::filesystem::absolute(*options.db).parent_path();
            if (brook::vb::EqualsIgnoringCase(folder.filename().string(), "speedsys")) {
                instructions_ = folder.parent_path() / "engtxt";
            }
        } else {
            display_ = module_.config.gStripDb;
            // The current folder is set so that the application folder's relative paths resolve.
            // HostPath then turns its engtxt path into a host path.
            machine_.files.SetCurrentFolder(module_.config.gAppFolder);
            instructions_ = machine_.files.HostPath(module_.config.gAppFolder + "\\engtxt");
        }
    }

    brook::Module& module() { return module_; }
    const std::string& display() const { return display_; }
    // The engtxt folder beside the catalogue: the application folder's, or with --db the one
    // beside a "speedsys" folder holding it; nothing when there is none to look in.
    std::optional<std::filesystem::path> InstructionFolder() const { return instructions_; }

private:
    // Declaration order matters: module_ is built from machine_ and person_, so they must be
    // declared, and therefore constructed, before it.
    brook::Machine machine_;
    brook::BatchOperator person_;
    brook::Module module_;
    std::string display_;
    std::optional<std::filesystem::path> instructions_;
};

// A regular file of that name inside the folder, after following links.
bool ReadableInside(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    // Resolving the folder fails when it does not exist, and then no file counts as readable.
    auto inside = std::filesystem::canonical(folder, error);
    if (error) {
        return false;
    }
    // canonical follows links and fails for a missing name. A link to a directory is rejected by
    // the regular-file test.
    auto file = std::filesystem::canonical(folder / name, error);
    if (error || !std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    // A file that resolves outside the folder starts its relative path with "..". For example,
    // folder /a/engtxt with name "../x" resolves to /a/x, which gives "../x" and false. An empty
    // result, where no relative path exists, is refused as well.
    auto relative = file.lexically_relative(inside);
    return !relative.empty() && *relative.begin() != "..";
}

// Returns 2 for option errors, 1 when no strip is chosen and 0 when one is. The scanner model is
// stored in the configuration before FindRightStrip so that the lookup sees it. The sanitizer
// printed is the one the outcome carries, which can differ from the code given.
int Which(Tool& tool, const Options& options) {
    if (!options.sanitizer) {
        std::cerr << "brookscan-catalogue: which needs --sanitizer N\n";
        return 2;
    }
    auto sanitizer = WholeNumberOption(*options.sanitizer, "--sanitizer");
    auto model = WholeNumberOption(options.model, "--model");
    if (!sanitizer || !model) {
        return 2;
    }
    tool.module().config.gScannerModel = *model;
    brook::LookupOutcome found = tool.module().lookup.FindRightStrip(*sanitizer);
    if (!found.chosen()) {
        std::cout << brook::StripLookup::kNoStripsFound << '\n';
        return 1;
    }
    std::cout << "STRIP=" << brook::PrintableText(found.records.Text("STRIP")) << '\n'
              << "gSanitizer=" << found.sanitizer << '\n';
    return 0;
}

// The model and a false gBarCodeOK are set before Form_Load, which builds the caption and rows
// from them. A non-empty loadProblem means the grid was not filled.
int List(Tool& tool, const Options& options) {
    auto model = WholeNumberOption(options.model, "--model");
    if (!model) {
        return 2;
    }
    brook::Teststrips& grid = tool.module().approvedStrips;
    tool.module().config.gScannerModel = *model;
    tool.module().choices.gBarCodeOK = false;
    grid.Form_Load();
    if (!grid.loadProblem.empty()) {
        return 1; // the problem is said on standard error
    }
    // Catalogue texts go to a terminal: a strip name must not be able to act on it.
    std::cout << brook::PrintableText(grid.gridCaption) << '\n';
    std::string header;
    // Column captions come from the code's fixed column list, so they are printed without
    // PrintableText. Cells come from the catalogue and are filtered.
    for (const auto& column : brook::Teststrips::Columns()) {
        header += (header.empty() ? "" : "\t") + std::string(column.caption);
    }
    std::cout << header << '\n';
    for (const auto& row : grid.rows) {
        std::string line;
        for (const auto& cell : row) {
            line += (line.empty() ? "" : "\t") + brook::PrintableText(cell);
        }
        std::cout << line << '\n';
    }
    return 0;
}

// Exactly one argument is needed, so a name with blanks must arrive as one word. Every record the
// name query returns is printed, each as one NAME=VALUE line per column. A blank line separates
// records, so Position() above zero means the record is not the first.
int Show(Tool& tool, const Options& options) {
    if (options.arguments.size() != 1) {
        std::cerr
            << "brookscan-catalogue: show needs one strip name (quote it when it has blanks)\n";
        return 2;
    }
    const std::string& name = options.arguments[0];
    brook::RecordSet records =
        tool.module().catalogue.RunNameQuery(tool.module().config.gStripDb, name);
    if (records.IsEmpty()) {
        std::cout << "No strip named \"" << brook::PrintableText(name) << "\"\n";
        return 1;
    }
    for (records.MoveFirst(); !records.IsEOF(); records.MoveNext()) {
        if (records.Position() > 0) {
            std::cout << '\n';
        }
        for (const auto& column : records.Columns()) {
            std::cout << brook::PrintableText(column) << '='
                      << brook::PrintableText(records.Text(column)) << '\n';
        }
    }
    return 0;
}

// Runs without a Tool, so it needs no prefix. The file to create must be named explicitly, because
// no default path is computed here.
int Init(const Options& options) {
    if (!options.db || options.db->empty()) {
        std::cerr << "brookscan-catalogue: init needs --db PATH, the file to create\n";
        return 2;
    }
    brook::StripCatalogue::CreateEmpty(*options.db);
    std::cout << "Created an empty catalogue: " << *options.db << '\n';
    return 0;
}

int Import(const Options& options) {
    if (options.arguments.size() != 1) {
        std::cerr << "brookscan-catalogue: import needs the Access file\n";
        return 2;
    }
    std::filesystem::path access = options.arguments[0];
    std::filesystem::path target = options.db
                                       ? std::filesystem::path(*options.db)
                                       : std::filesystem::path(access).replace_extension(".sqlite");
    auto outcome = brook::AccessImport::Import(
        access, target, options.table.value_or(brook::AccessImport::kCatalogueTable),
        options.table && !options.asCatalogue ? brook::AccessImport::As::PlainTable
                                              : brook::AccessImport::As::Catalogue);
    // The outcome's message is printed either way: to standard error with status 1 on failure, and
    // to standard output otherwise.
    if (!outcome.ok) {
        std::cerr << "brookscan-catalogue: " << brook::PrintableText(outcome.message) << '\n';
        return 1;
    }
    std::cout << brook::PrintableText(outcome.message) << '\n';
    return 0;
}

// Every record of Strips is loaded once for CheckCatalogue. The instruction check is supplied only
// when an engtxt folder exists and is a directory; otherwise readable stays default-constructed.
int Check(Tool& tool) {
    brook::RecordSet all =
        tool.module().catalogue.Run(tool.module().config.gStripDb, "Select * FROM Strips");
    brook::InstructionReadable readable;
    if (auto folder = tool.InstructionFolder(); folder && std::filesystem::is_directory(*folder)) {
        readable = [folder](const std::string& name) {
            return ReadableInside(*folder, name);
        };
    }
    auto problems = brook::CheckCatalogue(all, readable);
    for (const auto& problem : problems) {
        std::cout << brook::PrintableText(problem) << '\n';
    }
    // Warnings do not fail the check: a site may not use the saves they are about.
    auto warnings = brook::CheckChartSaves([&tool](const std::string& query) {
        return tool.module().catalogue.Run(tool.module().config.gStripDb, query);
    });
    for (const auto& warning : warnings) {
        std::cout << brook::PrintableText(warning) << '\n';
    }
    // For example, three warnings give ", 3 warning(s)"; no warnings give an empty suffix.
    std::string warned =
        warnings.empty() ? "" : ", " + std::to_string(warnings.size()) + " warning(s)";
    // Only problems set status 1. Problems and warnings are all printed before the summary line.
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s)" << warned << " in " << tool.display() << '\n';
        return 1;
    }
    std::cout << all.RecordCount() << " strips checked in " << tool.display() << ", no problems"
              << warned << '\n';
    return 0;
}

} // namespace

// init and import are dispatched before the Tool is built, so neither needs the prefix or the
// module. Exceptions from the Tool constructor, including catalogue errors, are caught here as
// well, and every caught exception ends with status 1.
int main(int argc, char** argv) {
    auto options = ParseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    if (options->command == "help") {
        std::cout << kUsage;
        return 0;
    }
    try {
        if (options->command == "init") {
            return Init(*options);
        }
        if (options->command == "import") {
            return Import(*options);
        }
        Tool tool(*options);
        if (options->command == "which") {
            return Which(tool, *options);
        }
        if (options->command == "list") {
            return List(tool, *options);
        }
        if (options->command == "show") {
            return Show(tool, *options);
        }
        if (options->command == "check") {
            return Check(tool);
        }
        std::cerr << "brookscan-catalogue: unknown command \"" << options->command << "\"\n"
                  << kUsage;
        return 2;
    } catch (const brook::CatalogueError& error) {
        std::cerr << "brookscan-catalogue: " << error.what() << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "brookscan-catalogue: " << error.what() << '\n';
        return 1;
    }
}
