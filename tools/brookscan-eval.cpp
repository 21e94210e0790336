// brookscan-eval: evaluates a saved tray bitmap as the module's test cycle does and prints the
// text the module would write to results.txt.

#include "app/BatchOperator.h"
#include "app/Module.h"
#include "platform/BitmapFile.h"
#include "platform/Machine.h"
#include "platform/ProgramStarter.h"
#include "session/PositionSettings.h"
#include "session/ScanWindow.h"
#include "settings/SettingKeys.h"
#include "ui/ChartPainter.h"
#include "vb/VbNumber.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Large enough to read in a support ticket, small enough to attach.
constexpr QSize kChartSize(800, 600);

// Printed to standard output for --help and to standard error, with status 2, when parsing fails.
constexpr const char* kUsage = R"(Usage: brookscan-eval [OPTIONS] IMAGE

Evaluates the tray bitmap IMAGE as the module's test cycle would for one request and prints
exactly the text the module writes to results.txt. The strip set-up, catalogue, settings and
instruction texts come from the prefix ($BROOK_PREFIX, see brookscan --help); nothing there is
changed.

Options:
  --sanitizer N         the sanitizer code of the request (default 1)
  --model M             the scanner model (default 2); models other than 1 read two passes
  --dpi 96|120          the screen resolution, which sizes the picture area (default 96)
  --left NAME           confirm NAME in the Strip Selection window (the left strip)
  --no-left             cancel the Strip Selection window (the default)
  --setting KEY=VALUE   use VALUE for the stored setting KEY for this run only; KEY is one of
                        LR, UD, LR2, UD2, LR3, BLKADJ, LegacyPadFind, PadLine
  --second IMAGE2       the second pass's bitmap (default: IMAGE again)
  --picture OUT.png     save the picture area with its sampling marks
  --chart ROW OUT.png   save the calibration chart of grid row ROW (1 is the top row) as the
                        calibration window plots it: points, curve and this reading; needs
                        no display

Exit status: 0 with the results printed; 1 when the image cannot be read, no white reference
or no pads are found, or no strip fits the request (the module's message goes to standard
error); 2 for wrong options.
)";

// Numeric fields are range-checked while parsing. Settings are kept in the order given, duplicates
// included, and Evaluate saves each in turn, so the last copy of a key is saved last.
struct Options {
    std::int16_t sanitizer = 1;
    std::int16_t model = 2;
    std::int16_t dpi = 96;
    std::optional<std::string> left;
    std::vector<std::pair<std::string, std::string>> settings;
    std::optional<std::string> image;
    std::optional<std::string> second;
    std::optional<std::string> picture;
    std::optional<std::pair<int, std::string>> chart;
};

// This list has to match the usage text and the --setting error message, which name the same keys.
const std::set<std::string> kOverridableSettings = {"LR",  "UD",     "LR2",           "UD2",
                                                    "LR3", "BLKADJ", "LegacyPadFind", "PadLine"};

// A fraction is refused by comparing the number with its floor: "2.5" fails, "3" passes. The
// default bounds fit std::int16_t, so the cast cannot overflow as long as callers pass bounds of
// that size. into changes only on success.
bool ReadWhole(const std::string& text, std::int16_t& into, const char* name, int lowest = 0,
               int highest = 32767) {
    auto number = brook::vb::ParseNumber(text);
    if (!number || *number != std::floor(*number)) {
        std::cerr << "brookscan-eval: " << name << " needs a whole number, not \"" << text
                  << "\"\n";
        return false;
    }
    if (*number < lowest || *number > highest) {
        std::cerr << "brookscan-eval: " << name << " needs a whole number from " << lowest << " to "
                  << highest << ", not " << text << '\n';
        return false;
    }
    into = static_cast<std::int16_t>(*number);
    return true;
}

// The range each overridable setting takes: its scroll bar's for the positions; the black
// adjustment within the brightness a pixel can have; the manual pad line within the rows a
// click may set.
brook::PositionRange SettingRange(const std::string& key) {
    // These bounds are fixed here. Every other key takes the range RangeOf gives for its position
    // setting.
    if (key == "BLKADJ") {
        return {-765, 765};
    }
    if (key == "PadLine") {
        return {0, 200};
    }
    return brook::RangeOf({key, ""});
}

// LegacyPadFind accepts exactly True, False, 1 or 0, with case mattering. Other keys are
// range-checked through ReadWhole into a throwaway number, while the caller stores the original
// text.
bool CheckSettingValue(const std::string& key, const std::string& value) {
    if (key == "LegacyPadFind") {
        if (value == "True" || value == "False" || value == "1" || value == "0") {
            return true;
        }
        std::cerr << "brookscan-eval: LegacyPadFind is True or False, not \"" << value << "\"\n";
        return false;
    }
    brook::PositionRange range = SettingRange(key);
    std::int16_t ignored = 0;
    return ReadWhole(value, ignored, key.c_str(), range.minimum, range.maximum);
}

// Only a regular file is written: a device or a pipe would swallow the picture or stop the
// tool.
bool WritableFile(const std::string& path, const char* option) {
    // A missing path gives not_found and is allowed, since the file will be created. status
    // follows links, so a link to a regular file passes. A failed query reports type none and is
    // refused.
    std::error_code error;
    auto type = std::filesystem::status(path, error).type();
    if (type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular) {
        std::cerr << "brookscan-eval: " << option << " writes a regular file; " << path
                  << " is not one\n";
        return false;
    }
    return true;
}

// --help and -h never reach this function, because main checks for them first.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        static const std::set<std::string> kTakesValue = {"--sanitizer", "--model",  "--dpi",
                                                          "--left",      "--second", "--picture",
                                                          "--chart",     "--setting"};
        // Unknown "--" words are refused before any value is consumed, so a mistyped option cannot
        // swallow the image name.
        if (word.rfind("--", 0) == 0 && word != "--no-left" && kTakesValue.count(word) == 0) {
            std::cerr << "brookscan-eval: unknown option " << word << '\n';
            return std::nullopt;
        }
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "brookscan-eval: " << word << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        std::optional<std::string> value;
        if (word == "--no-left") {
            // --left and --no-left override each other, so the later one wins.
            options.left.reset();
            continue;
        }
        // Any word not starting with "--" is the image, including "-" alone. Values that start
        // with "-" are consumed by next() before this check.
        if (word.rfind("--", 0) != 0) {
            if (options.image) {
                std::cerr << "brookscan-eval: one IMAGE only\n";
                return std::nullopt;
            }
            options.image = word;
            continue;
        }
        if (!(value = next())) {
            return std::nullopt;
        }
        if (word == "--sanitizer") {
            if (!ReadWhole(*value, options.sanitizer, "--sanitizer", 0, 9)) {
                return std::nullopt;
            }
        } else if (word == "--model") {
            if (!ReadWhole(*value, options.model, "--model", 0, 9)) {
                return std::nullopt;
            }
        } else if (word == "--dpi") {
            if (!ReadWhole(*value, options.dpi, "--dpi") ||
                (options.dpi != 96 && options.dpi != 120)) {
                std::cerr << "brookscan-eval: --dpi is 96 or 120\n";
                return std::nullopt;
            }
        } else if (word == "--left") {
            options.left = *value;
        } else if (word == "--second") {
            options.second = *value;
        } else if (word == "--picture") {
            if (!WritableFile(*value, "--picture")) {
                return std::nullopt;
            }
            options.picture = *value;
        } else if (word == "--chart") {
            // --chart consumes two words, the row and then the output file. The row stays
            // one-based here, and SaveChart receives it minus one.
            std::int16_t row = 0;
            if (!ReadWhole(*value, row, "--chart", 1, brook::Form1::kRows)) {
                return std::nullopt;
            }
            std::optional<std::string> out = next();
            if (!out || !WritableFile(*out, "--chart")) {
                return std::nullopt;
            }
            options.chart = std::pair{static_cast<int>(row), *out};
        } else if (word == "--setting") {
            // Without '=', substr takes the whole word as the key, and the npos test then refuses
            // it.
            auto equals = value->find('=');
            std::string key = value->substr(0, equals);
            if (equals == std::string::npos || kOverridableSettings.count(key) == 0) {
                std::cerr
                    << "brookscan-eval: --setting takes KEY=VALUE with KEY one of LR, UD, LR2, "
                       "UD2, LR3, BLKADJ, LegacyPadFind, PadLine\n";
                return std::nullopt;
            }
            if (!CheckSettingValue(key, value->substr(equals + 1))) {
                return std::nullopt;
            }
            options.settings.emplace_back(key, value->substr(equals + 1));
        } else {
            std::cerr << "brookscan-eval: unknown option " << word << '\n';
            return std::nullopt;
        }
    }
    if (!options.image) {
        std::cerr << "brookscan-eval: which IMAGE?\n";
        return std::nullopt;
    }
    return options;
}

// Plays the host: every scan command "scans" the next image into the image file.
class ScanFromFiles : public brook::ProgramStarter {
public:
    ScanFromFiles(std::vector<std::string> images, std::filesystem::path imageFile)
        : images_(std::move(images))
        , imageFile_(std::move(imageFile)) {}

    bool Start(std::string_view commandLine, brook::WindowState) override {
        if (commandLine.size() < 4 || commandLine.substr(commandLine.size() - 4) != "CLDR") {
            return true; // the end-of-scan and return-to-host commands have nothing to do here
        }
        const std::string& image = images_[std::min(next_, images_.size() - 1)];
        last_ = image;
        ++next_;
        // A link, not a copy: a large scan is not written out again on every pass, and the
        // module reads only what it needs of it.
        std::error_code error;
        // The old link is removed first, because create_symlink fails when the name already
        // exists.
        std::filesystem::remove(imageFile_, error);
        std::filesystem::create_symlink(std::filesystem::absolute(image, error), imageFile_, error);
        if (error) {
            // The module would wait for the image for ever; a tool says why it cannot come.
            throw std::runtime_error("cannot put " + image +
                                     " into the scratch folder: " + error.message());
        }
        return true;
    }

    // The user's file the scratch image was last copied from.
    const std::string& LastImage() const { return last_; }

private:
    std::vector<std::string> images_;
    std::filesystem::path imageFile_;
    std::size_t next_ = 0;
    std::string last_;
};

class ScratchFolder {
public:
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the created folder's name.
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brookscan-eval-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a scratch folder");
        }
        path_ = pattern;
    }
    // The whole tree is removed, and any error is ignored.
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The calibration window's chart of a grid row, drawn off screen.
bool SaveChart(brook::Module& module, int row, const std::string& path) {
    brook::ChartPlot plot = module.mainWindow.PlotOfRow(row);
    if (!plot.inUse) {
        std::cerr << "brookscan-eval: row " << row + 1 << " has no pad of the strips read\n";
        return false;
    }
    QImage image =
        brook::ChartPainter::Render(plot, kChartSize, QFont(QStringLiteral("Arial"), 10));
    if (!image.save(QString::fromStdString(path), "PNG")) {
        std::cerr << "brookscan-eval: cannot write " << path << '\n';
        return false;
    }
    return true;
}

int Evaluate(const Options& options) {
    // Both bitmaps are checked before anything is built. The second is skipped when it is not
    // given.
    for (const auto* image : {&options.image, &options.second}) {
        std::error_code error;
        if (*image && !std::filesystem::is_regular_file(**image, error)) {
            std::cerr << "brookscan-eval: " << **image << " is not a file\n";
            return 1;
        }
    }
    ScratchFolder scratch;
    // This is the path the module opens, and the mapped drive below sends it to the scratch
    // folder's testoff.bmp, which ScanFromFiles links. With no --second, the first image serves
    // both passes.
    constexpr const char* kImageFile = "Z:\\testoff.bmp";
    ScanFromFiles programs({*options.image, options.second.value_or(*options.image)},
                           scratch.Path() / "testoff.bmp");
    brook::Machine machine(brook::Prefix::FromProcessEnvironment(), brook::Registry::Mode::DryRun,
                           {.programs = &programs});
    brook::FileSystem& files = machine.files;
    files.MapDrive('Z', scratch.Path());
    brook::BatchOperator person(std::cerr, true);
    person.AnswerStripSelection(options.left);
    // The module reads the image from its scratch copy; the user hears of their own file.
    person.NameAs(kImageFile, [&programs] { return programs.LastImage(); });
    brook::Module module(machine, person);

    brook::StartUpConfig& config = module.config;
    module.startUp.ReadCommandLine("");
    // The work folder keeps the prefix's application folder and becomes the current folder, while
    // Z: receives the module's application-folder files.
    config.gWorkFolder = config.gAppFolder;
    config.gAppFolder = "Z:"; // hand-off files of this run stay in the scratch folder
    config.gImageFile = kImageFile;
    config.gScannerModel = options.model;
    config.gScanner = options.model;
    config.gDPI = options.dpi;
    config.gDelay = 1;
    config.gSkipTimer = true;
    module.choices.gWantBorate = true;
    files.SetCurrentFolder(config.gWorkFolder);
    // Overrides are saved before LoadPositionSettings reads the stored settings. The registry is
    // in dry-run mode, so nothing stays after the run.
    for (const auto& [key, value] : options.settings) {
        module.settings.SaveSetting(brook::keys::kAppName, brook::keys::kSection, key, value);
    }
    brook::LoadPositionSettings(module.form, config.gDPI, module.settings, person);

    brook::ReadingOutcome outcome = module.reading.ReadRequest(options.sanitizer);
    // A hand-back exits with status 1 before any picture is saved.
    if (outcome.NeedsHandBack()) {
        // The module would tell the operator and hand back to the host; a tool just fails.
        std::cerr << outcome.message << '\n';
        return 1;
    }
    // The picture is saved before the results test, so a request that yields no results can still
    // produce its picture.
    if (options.picture) {
        // A reading that was evaluated has cleared the picture at its end; the marks are in
        // what it showed before.
        bool evaluated = outcome.kind != brook::ReadingOutcome::Kind::ImageUnreadable;
        const brook::Bitmap& marked = evaluated ? module.form.Picture1.ContentBeforeLastClear()
                                                : module.form.Picture1.Content();
        if (!brook::SavePngFile(marked, *options.picture)) {
            std::cerr << "brookscan-eval: cannot write " << *options.picture << '\n';
            return 1;
        }
    }
    if (!outcome.HasResults()) {
        return 1;
    }
    // A chart is drawn only once results exist.
    if (options.chart && !SaveChart(module, options.chart->first - 1, options.chart->second)) {
        return 1;
    }
    // The result text is followed by CR LF and flushed before the status returns.
    std::cout << module.form.ResultText << "\r\n" << std::flush;
    return 0;
}

} // namespace

// --help is looked for in every word first, even one that an option would take as its value:
// "--left --help" prints help.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
            std::cout << kUsage;
            return 0;
        }
    }
    auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        // Text is drawn through Qt's fonts, which need an application; never a display. Qt
        // makes itself a runtime folder in the temporary folder where the session has none:
        // one of ours, removed at the end.
        std::optional<ScratchFolder> runtime;
        std::optional<QGuiApplication> application;
        // The Qt application is created only for --chart, after the offscreen platform is set.
        if (options->chart) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
                // runtime is declared before application, so the application is destroyed first
                // and the folder is removed afterwards.
                runtime.emplace();
                qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime->Path().string()));
            }
            application.emplace(argc, argv);
        }
        // Exceptions from Evaluate, such as a scratch link that cannot be made, end here with
        // status 1.
        return Evaluate(*options);
    } catch (const std::exception& error) {
        std::cerr << "brookscan-eval: " << error.what() << '\n';
        return 1;
    }
}
