// The merger `vep` as a whole run.
#pragma once

#include <string>
#include <vector>

#include "dos/output_sink.h"
#include "run/message_stream.h"

// The name that the merger's messages start with.
inline constexpr char VEP_PROGRAM_NAME[] = "vep";

// Runs `vep` with the command-line `words` after the program name: the banner, the
// command line with its exclude files, every report in order, the capacity line and the
// combined report on `output`. Returns the exit status. `messages` names the program
// VEP_PROGRAM_NAME.
int vep_main(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages);
