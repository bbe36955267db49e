/*
 * Turns the command line words into a HostOptions, starting from the default values and
 * overwriting them switch by switch. parse walks the words once from left to right, so a repeated
 * switch keeps its last value, and it stops at the first bad one with a message in error and no
 * options. Small helpers check numbers, sizes and comma lists; paths are stored as given, without
 * opening them.
 */
#include "host/desktop/HostOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/desktop/HostServices.h"

namespace krvhost {

namespace {

// Both bounds are allowed values, and out keeps its old value on failure.
bool readInt(const std::string& text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol stops at the first character it can't use, so end must have reached the terminator:
    // "12a" fails. Empty text would pass that test as 0, hence its own check.
    if (text.empty() || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool readSize(const std::string& text, int& width, int& height) {
    // "640x960" splits at the first x into 640 and 960; "640x960x2" fails because "960x2" is not a
    // whole number.
    const size_t x = text.find('x');
    return x != std::string::npos && readInt(text.substr(0, x), 1, 8192, width) &&
           readInt(text.substr(x + 1), 1, 8192, height);
}

std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size()) {
        // Without another comma the item runs to the end of the text, and start then passes size()
        // and ends the loop. "A,,B" gives A and B, since an empty item has comma equal to start.
        const size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) items.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return items;
}

}  // namespace

std::optional<HostOptions> HostOptions::parse(const std::vector<std::string>& args, std::string& error) {
    HostOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Steps i past the value so that the loop does not read it as a switch; each branch may
        // call it once at most.
        auto value = [&]() -> std::string { return hasValue ? args[++i] : std::string(); };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--quiet") {
            options.echo = false;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--new-player") {
            options.storeDemoAccount = false;
        } else if (arg == "--end-with-script") {
            options.endWithScript = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--check-screens") {
            // The class list is optional: a next word that is not a switch is it.
            options.enforceScreenCheck = true;
            if (hasValue && args[i + 1].rfind("--", 0) != 0) options.checkedScreens = commaList(value());
        } else if (arg == "--check-allow" && hasValue) {
            options.screenCheckAllow = value();
        } else if (!hasValue && arg.rfind("--", 0) == 0) {
            // Switches that work without a value are matched before this, so those below can count
            // on a next word. A --check-allow in last place also ends here.
            error = arg + " needs a value";
            return std::nullopt;
        } else if (arg == "--frames") {
            if (!readInt(value(), 0, 100000000, options.frames)) {
                error = "--frames takes a count";
                return std::nullopt;
            }
        } else if (arg == "--size") {
            if (!readSize(value(), options.width, options.height)) {
                error = "--size takes WIDTHxHEIGHT";
                return std::nullopt;
            }
        } else if (arg == "--max-frame-ms") {
            if (!readInt(value(), 1, 1000000, options.maxFrameMs)) {
                error = "--max-frame-ms takes milliseconds";
                return std::nullopt;
            }
        } else if (arg == "--monkey") {
            // readInt writes to a plain int, so the optional is set only once the seed has passed.
            int seed = 0;
            if (!readInt(value(), 0, 2147483647, seed)) {
                error = "--monkey takes a seed (a number)";
                return std::nullopt;
            }
            options.monkeySeed = seed;
        } else if (arg == "--server") {
            options.serverUrl = value();
        } else if (arg == "--content") {
            options.contentDir = value();
        } else if (arg == "--writable") {
            options.writableDir = value();
        } else if (arg == "--install") {
            options.installDir = value();
        } else if (arg == "--log") {
            options.logFile = value();
        } else if (arg == "--shots") {
            options.shotsDir = value();
        } else if (arg == "--script") {
            options.scriptFile = value();
        } else if (arg == "--store") {
            options.storeAnswer = value();
            // HostServices decides which words are accepted; the message spells them out by hand
            // and has to be kept in step.
            if (!HostServices::isStoreAnswer(options.storeAnswer)) {
                error = "--store takes success, cancel, fail, refuse, late, twice or restart";
                return std::nullopt;
            }
        } else if (arg == "--offer-wall") {
            if (!readInt(value(), 0, 1000000, options.offerWallGems)) {
                error = "--offer-wall takes the gems it ends with";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace krvhost
