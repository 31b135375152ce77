// vek: how much disk work each file causes, from a file-activity log.
#include "analyzer/vek_main.h"
#include "run/standard_streams.h"

int main(int argc, char** argv) { return run_with_standard_streams(argc, argv, VEK_PROGRAM_NAME, vek_main); }
