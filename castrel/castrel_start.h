// What Castrel's command line asks of its start: a saved matrix to open, the criteria to start
// with, and the window to open beside; and its --help text.
#pragma once

#include <string>
#include <vector>

inline constexpr char kCastrelHelp[] =
    "Usage: Castrel [--criterion NAME]... [--beside LEFT,TOP,WIDTH,HEIGHT]\n"
    "               [--clear-top PIXELS] [FILE]\n"
    "       Castrel --help | --version\n"
    "\n"
    "The pairwise comparisons of the analytic hierarchy process in a window, with the\n"
    "weights and consistency index that goalmex computes for the same answers.\n"
    "\n"
    "  FILE               a saved comparison matrix (.ahp) to open\n"
    "  --criterion NAME   a criterion to start with, by name; given once for each (2 to 15),\n"
    "                     as Ordamex gives one for each objective row of its model\n"
    "  --beside L,T,W,H   opens beside the window whose frame this is (in screen pixels),\n"
    "                     on the side with room\n"
    "  --clear-top N      where there is no room beside it, the top N pixels of that\n"
    "                     window (its menus and toolbar) stay uncovered\n"
    "  --help             shows this text\n"
    "  --version          shows the version\n"
    "A Castrel that Ordamex started comes to the front when it is asked to start it again\n"
    "(Ordamex sends it SIGUSR1).\n";

struct CastrelStart {
  std::string file;                   // empty: a new matrix
  std::vector<std::string> criteria;  // empty: the default three
  bool beside = false;                // `frame` holds the window to open beside
  int frame[4] = {0, 0, 0, 0};        // left, top, width, height
  int clear_top = 0;
};

// Reads the arguments after the program's name (Qt's own options already taken out). False,
// with `error` saying why, for an option that is not known or lacks its value.
bool read_castrel_start(const std::vector<std::string>& arguments, CastrelStart& start,
                        std::string& error);
