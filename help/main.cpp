// peloHelp: the game's help browser.
#include "viewer.h"

int main(int argc, char** argv) { return pelo::help::RunHelp(argc, argv); }
