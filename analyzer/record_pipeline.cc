// The record steps of the analysis.
#include "analyzer/record_pipeline.h"
