#include "report_path_words.h"

#include "record_file_words.h"

const char* DescribeReportPathProblem(report::PathProblem problem) {
    using report::PathProblem;
    switch (problem) {
        case PathProblem::None: return "usable";
        case PathProblem::InvalidName:
            return DescribeRecordFileStatus(RecordFileStatus::InvalidName);
        case PathProblem::NotAFile: return DescribeRecordFileStatus(RecordFileStatus::NotAFile);
        case PathProblem::Folder: return "a folder, not a file";
        case PathProblem::NoFolder: return "its folder does not exist";
    }
    return "unknown";
}
