/*
 * Turns the process arguments into strings, takes the first as the command and hands the rest to
 * that command's own runner. Results go to `out` and messages to `err`, both passed in, so a
 * caller can capture them without touching the real streams. The runner's return value becomes the
 * exit code unchanged.
 */
#include "app/cli/CliApp.h"

#include <ostream>
#include <string>
#include <vector>

#include "app/cli/LevelCommand.h"
#include "app/cli/StateCommand.h"
#include "app/cli/TerrainCommand.h"

namespace sortie::cli {

namespace {

std::string Usage() {
    return "usage: sortie-cli COMMAND ...\n"
           "\n"
           "Commands (output is JSON on stdout; errors go to stderr with exit code 2):\n"
           "  level N [--campaign C] [--mode M] [--date YYYY-MM-DD] [--clock-seed S]\n"
           "                       the record of level N and the seed of its run\n"
           "  state dump FILE      the progress record in a state file\n"
           "  state new FILE       write a new player's state file\n"
           "  terrain N [--campaign C] [--mode M] [--date YYYY-MM-DD] [--clock-seed S] --png FILE\n"
           "                       level N's generated terrain tiles as a PNG\n"
           "\n"
           "  sortie-cli COMMAND --help   says more about a command\n"
           "  sortie-cli --version        prints the version\n";
}

}  // namespace

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty word, since building a std::string from a null pointer is
        // undefined.
        args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    if (args.empty()) {
        err << Usage();
        return 2;
    }
    const std::string command = args.front();
    // From here on `args` holds just the words after the command, which is what the runners
    // expect.
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        out << Usage();
        return 0;
    }
    // The version is printed when --version stands alone; with further words it falls through to
    // the unknown-command message, while help ignores what follows it.
    if (command == "--version" && args.empty()) {
        out << "sortie-cli " << SORTIE_VERSION << "\n";
        return 0;
    }
    if (command == "level") {
        return RunLevelCommand(args, out, err);
    }
    if (command == "state") {
        return RunStateCommand(args, out, err);
    }
    if (command == "terrain") {
        return RunTerrainCommand(args, out, err);
    }
    err << "sortie-cli: unknown command \"" << command << "\" (sortie-cli --help lists the commands)\n";
    return 2;
}

}  // namespace sortie::cli
