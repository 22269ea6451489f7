// The program sequence of fastmex.
#pragma once

int run_fastmex(int argc, char** argv);
