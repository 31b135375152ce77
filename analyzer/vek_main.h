// The analyzer `vek` as a whole run.
#pragma once

#include <string>
#include <vector>

#include "dos/output_sink.h"
#include "run/message_stream.h"

// The name that the analyzer's messages start with.
inline constexpr char VEK_PROGRAM_NAME[] = "vek";

// Runs `vek` with the command-line `words` after the program name: the banner, the
// command line with its exclude files, the log, then the raw listing or the analysis.
// The report and the listing go to `output`, everything else to `messages`. Returns the
// exit status; every stop, exhausted memory included, ends here with its message.
// `messages` names the program VEK_PROGRAM_NAME.
int vek_main(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages);
