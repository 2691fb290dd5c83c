/*
 * Splits a command's words into positionals, options and flags, and converts number and date
 * texts. ParseArgs walks the words once and stops at the first it cannot place; the commands then
 * pass the stored strings to ParseInteger and ParseDate. A failure is nullopt plus a message in
 * `error`. Success leaves `error` as it was, so callers must test the result and not the string.
 */
#include "app/cli/CliArgs.h"

#include "engine/time/DateTime.h"

namespace sortie::cli {

namespace {

// Empty text is refused too, so a lone "-" or a missing number does not pass as digits.
bool AllDigits(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A word that looks like an option rather than a value: "--x", or "-x" with a non-digit x.
bool LooksLikeOption(const std::string& text) {
    // "-5" counts as a value, so negative numbers can be given as positionals; "-h" counts as an
    // option, and a single "-" is too short to be one.
    return text.size() >= 2 && text[0] == '-' && (text[1] == '-' || text[1] < '0' || text[1] > '9');
}

}  // namespace

// The pointer refers into the Options map, so it is valid no longer than this ParsedArgs and its
// entry.
const std::string* ParsedArgs::Option(const std::string& name) const {
    auto found = Options.find(name);
    return found == Options.end() ? nullptr : &found->second;
}

std::optional<ParsedArgs> ParseArgs(const std::vector<std::string>& args,
                                    const std::set<std::string>& valueOptions,
                                    const std::set<std::string>& flags, std::string& error) {
    ParsedArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!LooksLikeOption(arg)) {
            parsed.Positional.push_back(arg);
            continue;
        }
        // Words such as "-h" get this far and are refused here, as there are no short options.
        if (arg.rfind("--", 0) != 0) {
            error = "unknown option " + arg + " (options start with --)";
            return std::nullopt;
        }
        // A bare "--" leaves an empty name that is looked up like any other; it does not end the
        // options.
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // The split is at the first '=', so "--png=a=b" gives the value "a=b", and "--png=" gives
        // an empty value rather than a missing one.
        if (size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Flags are looked up before options, so a name listed in both sets would act as a flag.
        // Repeating a flag is harmless because they are kept in a set.
        if (flags.contains(name)) {
            if (inlineValue) {
                error = "option --" + name + " takes no value";
                return std::nullopt;
            }
            parsed.Flags.insert(name);
            continue;
        }
        if (!valueOptions.contains(name)) {
            error = "unknown option --" + name;
            return std::nullopt;
        }
        if (parsed.Options.contains(name)) {
            error = "option --" + name + " is given more than once";
            return std::nullopt;
        }
        // A value in the next word may start with a single dash, as in "--clock-seed -5", but not
        // with two. A value that does start with "--" has to be written inline after '='. Taking
        // the next word also advances `i`, so it is not read again as a positional.
        if (inlineValue) {
            parsed.Options[name] = *inlineValue;
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            parsed.Options[name] = args[++i];
        } else {
            error = "option --" + name + " needs a value";
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<int64_t> ParseInteger(const std::string& text, int64_t minimum, int64_t maximum,
                                    const std::string& what, std::string& error) {
    const std::string range = " from " + std::to_string(minimum) + " to " + std::to_string(maximum);
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    // With a minimum of 0 or more any minus sign is refused, even in "-0". A plus sign, spaces or
    // a decimal point fail the digit test.
    if (!AllDigits(digits) || (negative && minimum >= 0)) {
        error = what + " must be a whole number" + range + ", not \"" + text + "\"";
        return std::nullopt;
    }
    // Accumulate the magnitude in unsigned 64 bits, stopping well before it could wrap.
    uint64_t magnitude = 0;
    constexpr uint64_t kCap = uint64_t{1} << 62;
    for (char c : digits) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
        if (magnitude > kCap) {
            break;
        }
    }
    bool inRange = magnitude <= kCap;
    int64_t value = 0;
    if (inRange) {
        value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
        inRange = value >= minimum && value <= maximum;
    }
    if (!inRange) {
        error = what + " must be" + range + ", not " + text;
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> ParseDate(const std::string& text, std::string& error) {
    const std::string expected = "the date must be a calendar date written YYYY-MM-DD, not \"" + text + "\"";
    // The length is tested first, so the indexing and substr calls after it stay inside the text.
    // "2024-2-30" fails here for having nine characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !AllDigits(text.substr(0, 4)) ||
        !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2))) {
        error = expected;
        return std::nullopt;
    }
    // Each part is now two to four plain digits, so stoi can neither throw nor overflow.
    int year = std::stoi(text.substr(0, 4));
    int month = std::stoi(text.substr(5, 2));
    int day = std::stoi(text.substr(8, 2));
    // Four digits cannot exceed 9999, so 0000 is the one year left to refuse.
    if (year < 1) {
        error = "the date's year must be from 0001 to 9999, not " + text.substr(0, 4);
        return std::nullopt;
    }
    if (month < 1 || month > 12) {
        error = "the date's month must be from 01 to 12, not " + text.substr(5, 2);
        return std::nullopt;
    }
    // The month has to be checked before this call, which needs a real one. For "2023-02-29" it
    // gives 28, and the message says there is no day 29 in 2023-02.
    int lastDay = engine::DaysInMonth(year, month);
    if (day < 1 || day > lastDay) {
        error = "there is no day " + text.substr(8, 2) + " in " + text.substr(0, 7) + " (it has " +
                std::to_string(lastDay) + " days)";
        return std::nullopt;
    }
    return engine::TicksFromDate(year, month, day);
}

}  // namespace sortie::cli
