/*
 * Runs the command-line tool on the standard streams; Run's result is the exit code.
 */
#include <iostream>

#include "app/cli/CliApp.h"

int main(int argc, char** argv) {
    return sortie::cli::Run(argc, argv, std::cout, std::cerr);
}
