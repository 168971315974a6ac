// Why a report could never be written at a path, in a few words for a message.
#pragma once

#include "report/report_file.h"

// "a folder, not a file", "its folder does not exist", ...
const char* DescribeReportPathProblem(report::PathProblem problem);
