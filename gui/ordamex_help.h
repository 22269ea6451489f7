// What --help tells of Ordamex.
#pragma once

// Holds the complete --help answer as one compile-time string, whose adjacent literals the
// compiler joins; each line carries its own line feed, the last one included, so a caller can
// print it unchanged.
inline constexpr char kOrdamexHelp[] =
    "Usage: Ordamex [MODEL-TEXT-FILE]\n"
    "       Ordamex --help | --version\n"
    "\n"
    "The window program of the package: an editor for one linear programming model (title,\n"
    "objective rows and constraints) with a live check, and runs of the six solver programs\n"
    "(tabmex, tabmex2, revmex, revmex2, duomex, goalmex) whose results file it shows.\n"
    "\n"
    "  MODEL-TEXT-FILE  a model text file to open at start, as File > Open opens it\n"
    "  --help           shows this text\n"
    "  --version        shows the version\n"
    "Both answers need no display. Qt's own options (such as -platform) are taken as well.\n";
