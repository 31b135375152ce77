// vep: the sum of two or more reports of vek.
#include "merger/vep_main.h"
#include "run/standard_streams.h"

int main(int argc, char** argv) { return run_with_standard_streams(argc, argv, VEP_PROGRAM_NAME, vep_main); }
