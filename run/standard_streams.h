// Binding a program's run to the process: its command line and its standard streams.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/output_sink.h"
#include "run/message_stream.h"

using ProgramBody = int (*)(const std::vector<std::string>& words, OutputSink& output, MessageStream& messages);

// Puts standard input, standard output and standard error in binary mode (so no CR is ever added),
// binds them to sinks (standard output buffered, standard error written at once) and runs
// `body` with the words after the program name, its messages naming the program
// `program_name`. Returns the exit status.
int run_with_standard_streams(int argc, char** argv, std::string_view program_name, ProgramBody body);
