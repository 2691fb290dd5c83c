/*
 * Passes the command line to Launch, whose status ends the process.
 */
#include "app/sortie/Launch.h"

int main(int argc, char** argv) { return sortie::Launch(argc, argv); }
