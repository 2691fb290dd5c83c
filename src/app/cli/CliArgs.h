#pragma once
// Argument parsing for sortie-cli: options with values, flags, positionals, and the checked
// conversions of numbers and dates. Every failure comes back as a message saying what is wrong.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sortie::cli {

// A command's arguments split into positionals, "--name value" (or "--name=value") options and
// bare flags.
struct ParsedArgs {
    std::vector<std::string> Positional;
    std::map<std::string, std::string> Options;
    std::set<std::string> Flags;

    bool Has(const std::string& flag) const { return Flags.contains(flag); }
    const std::string* Option(const std::string& name) const;
};

// Splits `args`; names are given without the leading dashes. Unknown or repeated options, a
// value missing or given to a flag: nullopt with `error` set.
std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& args,
                                    const std::set<std::string>& valueOptions,
                                    const std::set<std::string>& flags, std::string& error);

// A whole number of plain decimal digits in [minimum, maximum]; `what` names it in the message.
std::optional<int64_t> ParseInteger(const std::string& text, int64_t minimum, int64_t maximum,
                                    const std::string& what, std::string& error);

// A calendar date written YYYY-MM-DD (years 1 to 9999) as ticks of its midnight.
std::optional<int64_t> ParseDate(const std::string& text, std::string& error);

}  // namespace sortie::cli
